#pragma once
// Dialog 170 "Division des périodes": the list of the periods and the
// fields of the one selected.
#include <QDialog>

#include "duzazore/document/CDivisionPeriodesState.h"

class CMySpinCtrl;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDivisionPeriodesDlg : public QDialog {
public:
    CDivisionPeriodesDlg(CDivisionPeriodesState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CDivisionPeriodesState::Edits Edits() const;
    // The list of the periods, the one shown selected.
    void Refill();
    void ShowPending();
    void UpdateButtons();
    void OnSelect(int row);
    void OnStart();
    void OnDivision(int index);
    void OnAdd();
    void OnRemove();

    CDivisionPeriodesState& m_state;
    QListWidget* m_list;
    QLineEdit* m_title;
    QLineEdit* m_start;
    QLineEdit* m_end;
    QLineEdit* m_length;
    QComboBox* m_month;
    QComboBox* m_division;
    QCheckBox* m_holidays;
    QCheckBox* m_thirteenth;
    QCheckBox* m_currentMonth;
    CMySpinCtrl* m_spin;
    QPushButton* m_add;
    QPushButton* m_remove;
};
