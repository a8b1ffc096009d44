#pragma once
// The postal-code and town chooser (dialog 176): the entries found, sorted;
// a double click or OK takes the selected one.
#include <QDialog>

class CPostalChoiceState;
class QListWidget;

class CPostalChoiceDlg : public QDialog {
public:
    CPostalChoiceDlg(CPostalChoiceState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CPostalChoiceState& m_state;
    QListWidget* m_list;
};
