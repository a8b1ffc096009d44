#include "duzazore/document/ProposedDay.h"

#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDuzazoreDoc.h"

int32_t ProposedDay(const CDuzazoreDoc& doc)
{
    int32_t today = 0;
    GetTodayDayNumber(today);
    if (today >= doc.GetYearFirstDay() && today <= doc.GetYearLastDay())
        return today;
    const int32_t periodLast = doc.GetCurrentPeriodLastDay();
    return periodLast != 0 ? periodLast : doc.GetYearLastDay();
}
