#pragma once
// The salary payment dialog (173): definition, payer account, period,
// group, processing date, the employees that cannot be paid and why; OK
// collects the orders of the account chosen.
#include <QDialog>

class CPaiementState;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CPaiementDlg : public QDialog {
public:
    CPaiementDlg(CPaiementState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    void FillDefinitions();
    void FillAccounts();
    void UpdateStates();

    CPaiementState& m_state;
    QComboBox* m_definitions;
    QPushButton* m_configure;
    QComboBox* m_accounts;
    QLabel* m_payer;
    QListWidget* m_missing;
    QComboBox* m_periods;
    QComboBox* m_groups;
    QLineEdit* m_date;
    QCheckBox* m_redo;
    QPushButton* m_ok;
    QPushButton* m_waitingFiles;
};
