#pragma once
// One period of the payroll year (normally a month): its column title, its
// first day, its length in 30/360 days, the month for which it is cumulated
// and the pay markers that the calculation language reads.
#include <cstdint>

#include "duzazore/core/CLangStr.h"
#include "gralm32/Fract64.h"

class CPeriode {
public:
    // Months of "Cumulé pour le mois de": 0 to 11 January to December,
    // 12 and 13 the 13th and 14th month.
    static constexpr int32_t kLastMonth = 13;

    // Stores the month and its bit. A damaged file may give any month: the
    // bit is taken modulo 32 so that it stays defined.
    void SetMonth(int32_t m)
    {
        month = m;
        monthBit = static_cast<int32_t>(uint32_t(1) << (uint32_t(m) & 31u));
    }

    CLangStr title;
    int32_t firstDay = 0;  // day number of the first day
    int16_t length = 0;    // 30/360 days up to the next record's first day
    int32_t month = 0;
    int32_t monthBit = 1;      // 1 << month
    Fract64 holidayRate;       // 100 when the period pays the holidays, else 0
    Fract64 thirteenthRate;    // 100 when it pays the 13th salary, else 0
    int32_t currentMonth = 0;  // "y compris mois courant", only with holidayRate
    int32_t extraFlag = 0;     // kept as stored; nothing here edits it
};
