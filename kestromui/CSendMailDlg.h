#pragma once
// The mail dialog (105): shows a CSendMailState; each support correspondent
// carries the square of its colour.
#include "kestromui/CKestromDialog.h"

class CSendMailState;

class CSendMailDlg : public CKestromDialog {
public:
    explicit CSendMailDlg(CSendMailState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CSendMailState& m_state;
    QLineEdit* m_company;
    QLineEdit* m_contact;
    QLineEdit* m_phone;
    QComboBox* m_correspondents;
};
