#pragma once
// The language choice (template 134).
#include <QDialog>

class CLanguageState;
class QComboBox;

class CLanguageDlg : public QDialog {
public:
    explicit CLanguageDlg(CLanguageState& state, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

private:
    CLanguageState& m_state;
    QComboBox* m_list;
};
