#pragma once
// The salary posting dialog (174): posting date with its spin buttons,
// month, group and piece number.
#include <QDialog>

class CComptaDuzazoreState;
class QComboBox;
class QLineEdit;

class CComptaDuzazoreDlg : public QDialog {
public:
    CComptaDuzazoreDlg(CComptaDuzazoreState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CComptaDuzazoreState& m_state;
    QLineEdit* m_date;
    QComboBox* m_periods;
    QComboBox* m_groups;
    QLineEdit* m_piece;
};
