#include "duzazore/core/DateDisplay.h"

#include <algorithm>

#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/SpecialFields.h"

namespace {

int32_t DayOf(int year, int month, int day)
{
    int32_t out = 0;
    DateToDayNumber(year, month, day, out);
    return out;
}

int32_t LastDayOfMonth(int year, int month)
{
    return month == 12 ? DayOf(year, 12, 31) : DayOf(year, month + 1, 1) - 1;
}

}  // namespace

int32_t ClampDisplayedDate(int32_t d, int period, CDateAspect aspect, int specialId,
                           const DateDisplayRange& range)
{
    // 1. The range: the quarter or the year of the presentation, else the period.
    int32_t start = DayOf(range.year, 1, 1);
    int32_t end = DayOf(range.year, 12, 31);
    const CPeriodTable* periods = range.periods;
    const bool knownPeriod = periods && period >= 0 && period < periods->GetPeriodCount();
    if (aspect.quarterly && knownPeriod) {
        // October and later, the 13th and 14th month included, lie in the fourth quarter.
        const int quarter = std::clamp(periods->GetRecord(period).month / 3, 0, 3);
        start = DayOf(range.year, quarter * 3 + 1, 1);
        end = LastDayOfMonth(range.year, quarter * 3 + 3);
    } else if (!aspect.yearly && knownPeriod) {
        start = periods->GetRecord(period).firstDay;
        end = periods->GetRecord(period + 1).firstDay - 1;
        if (end < start) {
            // A period without days (a 13th salary) stands for the payroll
            // year: one 360-day year from the first period's first day.
            start = periods->GetRecord(0).firstDay;
            end = Days360ToDayNumber(DayNumberToDays360(start) + 360) - 1;
        }
    }

    // 2. Narrowed to the days being printed.
    if (!range.allPeriodsPrinted) {
        const bool narrowStart = start < range.firstPrintDay;
        const bool narrowEnd = end > range.lastPrintDay;
        if (narrowStart)
            start = range.firstPrintDay;
        if (narrowEnd)
            end = range.lastPrintDay;
        if (aspect.limit == CDateAspect::kCheck && ((narrowStart && specialId == rub::kSpecialEntryDate) ||
                                                    (narrowEnd && specialId == rub::kSpecialExitDate)))
            aspect.limit = CDateAspect::kClamp;
    }

    // 3.
    if (aspect.limit == CDateAspect::kCheck) {
        if (d < start || d > end)
            d = 0;
    } else if (aspect.limit == CDateAspect::kClamp) {
        if (d != 0)
            d = std::clamp(d, start, std::max(start, end));
        else if (specialId == rub::kSpecialEntryDate)
            d = start;
        else if (specialId == rub::kSpecialExitDate)
            d = end;
        if (specialId == rub::kSpecialPeriodStart)
            d = start;
        else if (specialId == rub::kSpecialPeriodEnd)
            d = end;
    }
    return d;
}

std::string FormatDateClamped(int32_t d, int period, const CDateAspect& aspect, int specialId,
                              const DateDisplayRange& range, int language)
{
    return FormatDateByAspect(ClampDisplayedDate(d, period, aspect, specialId, range), aspect, language);
}
