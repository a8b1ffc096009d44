#pragma once
// The model choice dialog (1653): which model of a file to take.
#include <QDialog>

class CExportModelChoiceState;
class QListWidget;

class CExportModelChoiceDlg : public QDialog {
public:
    CExportModelChoiceDlg(CExportModelChoiceState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CExportModelChoiceState& m_state;
    QListWidget* m_list;
};
