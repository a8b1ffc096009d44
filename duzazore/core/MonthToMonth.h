#pragma once
// The allowances and deductions whose entries pass from one month's salary
// to the next until the clerk changes them (days of board, a deduction of
// each month).
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/RubriqueDefs.h"

inline bool IsMonthToMonth(const CRubrique& item)
{
    return (item.GetGenre() == rub::kIndemnite || item.GetGenre() == rub::kDeduction) &&
           (item.GetModes() & rub::kModeReporte) != 0;
}
