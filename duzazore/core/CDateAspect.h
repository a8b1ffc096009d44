#pragma once
// The date format of a displayed or printed date, as presentation objects
// keep it: three part codes with two separators, what to do with a date
// outside the period shown, and the year and quarter scope of the
// presentation (filled when it is evaluated).
#include <cstdint>

struct CDateAspect {
    // Part codes: 0 day, 1 day with two digits, 2 month, 3 month with two
    // digits, 4 month name, 5 short month name, 6 two-digit year, 7 year.
    enum Part : int32_t {
        kDay = 0,
        kDay2 = 1,
        kMonth = 2,
        kMonth2 = 3,
        kMonthName = 4,
        kMonthShort = 5,
        kYear2 = 6,
        kYear4 = 7,
    };
    // A date outside the range shown: none, moved into it, or left alone.
    enum Limit : int32_t {
        kCheck = 0,
        kClamp = 1,
        kNoLimit = 2,
    };

    int32_t part1 = kDay;
    int32_t separator1 = '.';  // a character; 0 = none
    int32_t part2 = kMonth;
    int32_t separator2 = '.';
    int32_t part3 = kYear4;
    int32_t limit = kClamp;
    int32_t yearly = 0;     // the range shown is the year
    int32_t quarterly = 0;  // the quarter of the period (wins over the year)
};
