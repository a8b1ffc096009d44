#pragma once
// The passwords dialog (134): the consultation, modification and complete-mode
// passwords, masked. A level that has a password shows only that it has one.
#include <QDialog>

class CMotsDePasseState;

class CMotsDePasseDlg : public QDialog {
public:
    CMotsDePasseDlg(CMotsDePasseState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CMotsDePasseState& m_state;
};
