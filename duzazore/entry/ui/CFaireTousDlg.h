#pragma once
// "Faire tous les salaires" (dialog 261): month, group and date of the
// salaries to make.
#include <QDialog>

class CFaireTousState;
class QComboBox;
class QLineEdit;

class CFaireTousDlg : public QDialog {
public:
    CFaireTousDlg(CFaireTousState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CFaireTousState& m_state;
    QComboBox* m_periods;
    QComboBox* m_groups;
    QLineEdit* m_date;
};
