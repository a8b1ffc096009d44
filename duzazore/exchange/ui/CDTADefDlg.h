#pragma once
// The payment definition dialog (240): the name, the two options and a
// button per calculation, grouped by payer, bank file, postal file, payee
// and amount.
#include <QDialog>

class CDTADefState;
class QCheckBox;
class QLineEdit;

class CDTADefDlg : public QDialog {
public:
    CDTADefDlg(CDTADefState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CDTADefState& m_state;
    QLineEdit* m_name;
    QCheckBox* m_regroup;
    QCheckBox* m_salaryPayment;
};
