#pragma once
// Dialog 136 "Choix de la période de cumul": the five choices and the
// fourteen month boxes of "&Somme des mois suivants :".
#include <QDialog>

#include <array>

#include "duzazore/layout/CPeriodeCumulState.h"

class QButtonGroup;
class QCheckBox;

class CPeriodeCumulDlg : public QDialog {
public:
    CPeriodeCumulDlg(CPeriodeCumulState& state, QWidget* parent = nullptr);

private:
    void Show();

    CPeriodeCumulState& m_state;
    QButtonGroup* m_choices;
    std::array<QCheckBox*, CPeriodeCumulState::kMonthCount> m_months{};
};
