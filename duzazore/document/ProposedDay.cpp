/*
 * Picks default dates from the document's year, periods and holidays; the ProposedDay without a
 * date only looks up today and passes it on.
 */
#include "duzazore/document/ProposedDay.h"

#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDuzazoreDoc.h"

int32_t ProposedDay(const CDuzazoreDoc& doc)
{
    int32_t today = 0;
    GetTodayDayNumber(today);
    return ProposedDay(doc, today);
}

int32_t ProposedDay(const CDuzazoreDoc& doc, int32_t today)
{
    if (today >= doc.GetYearFirstDay() && today <= doc.GetYearLastDay())
        return today;
    const int32_t periodLast = doc.GetCurrentPeriodLastDay();
    // A last day of 0 counts as no current period.
    return periodLast != 0 ? periodLast : doc.GetYearLastDay();
}

int32_t ProposedPayDay(const CDuzazoreDoc& doc, int period)
{
    const int32_t first = doc.GetPeriodFirstDay(period);
    const int32_t last = doc.GetPeriodLastDay(period);
    constexpr int kSaturday = 6;
    // Searches backwards; a period whose last day is 0 skips the loop and answers 0.
    for (int32_t day = last; day >= first && day > 0; --day) {
        if (DayOfWeek(day) < kSaturday && doc.GetHolidays().FindInRange(0, day, day) < 0)
            return day;
    }
    return last;
}
