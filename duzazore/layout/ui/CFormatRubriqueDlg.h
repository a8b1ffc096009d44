#pragma once
// Dialog 164 "Format de la rubrique": the number part (decimals with their
// spin buttons, separators, zeros, negatives), the hours, and what a field
// shows instead of its value.
#include <QDialog>

#include "duzazore/layout/CFormatRubriqueState.h"

class CMySpinCtrl;
class QComboBox;
class QGroupBox;
class QLineEdit;

class CFormatRubriqueDlg : public QDialog {
public:
    CFormatRubriqueDlg(CFormatRubriqueState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    QGroupBox* NumberGroup();
    QGroupBox* HoursGroup();
    QGroupBox* BoxGroup(int title, std::initializer_list<int> boxes);
    QComboBox* Combo(int id, int items, int* value);
    void RewriteHourFormats();
    void UpdateControls();

    CFormatRubriqueState& m_state;
    QLineEdit* m_decimals[2];
    CMySpinCtrl* m_spins[2] = {};
};
