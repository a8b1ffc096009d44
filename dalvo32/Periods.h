#pragma once
// Grouping periods: a number of days n, optionally followed by "," and the
// start date of the first period. Periods of 8 days or more run on the 30-day
// month scale.
#include <string>

#include "dalvo32/DayNumbers.h"

namespace dalvo {

struct Period {
    int days = 1;
    Day start = 0;
};

// The leading number and the start: today when there is no "," or the date
// after it does not read; n below 2 gives 1 day from today. A 7-day period
// starts on its Monday, a multiple of 30 days on the first of its month.
Period ReadPeriod(const std::string& text);

// The closing date of the period that holds date: from the start, stepping by
// the period towards the date, the first boundary on or after it (start
// before the date) or on or before it (start after). The date itself for a
// period below 2 days.
Day PeriodDate(Day date, const std::string& periodText);

}  // namespace dalvo
