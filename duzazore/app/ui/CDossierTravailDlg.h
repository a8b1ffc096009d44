#pragma once
// The window of dialog 260 "Dossier de travail" over its state.
#include <QDialog>

class CDossierTravailState;
class QLineEdit;

class CDossierTravailDlg : public QDialog {
public:
    explicit CDossierTravailDlg(CDossierTravailState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    void Browse(int button);

    CDossierTravailState& m_state;
    QLineEdit* m_working;
    QLineEdit* m_backup;
};
