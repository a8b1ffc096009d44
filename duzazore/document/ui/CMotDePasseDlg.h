#pragma once
// The password prompt (dialog 135): one masked entry, OK and Annuler.
#include <QDialog>

class CMotDePasseState;

class CMotDePasseDlg : public QDialog {
public:
    CMotDePasseDlg(CMotDePasseState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CMotDePasseState& m_state;
};
