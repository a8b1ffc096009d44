#include "dalvo32/Periods.h"

#include <algorithm>

#include "dalvo32/Numbers.h"

namespace dalvo {

namespace {

    int64_t Boundary(int64_t start, int64_t date, int64_t step)
    {
        if (start < date)
            return start + (date - start + step - 1) / step * step;
        return start - (start - date + step - 1) / step * step;
    }

}  // namespace

Period ReadPeriod(const std::string& text)
{
    Period p;
    const int32_t n = ReadInt(text);
    p.start = Today();
    if (n < 2)
        return p;
    p.days = n;
    const size_t comma = text.find(',');
    if (comma != std::string::npos) {
        std::string rest = text.substr(comma + 1);
        if (!rest.empty() && rest[0] == ' ')
            rest.erase(0, 1);
        Day start = 0;
        if (ReadDate(rest, start) == kDateOk)
            p.start = start;
    }
    if (p.days == 7) {
        p.start = MondayOf(p.start);
    } else if (p.days % 30 == 0) {
        int y = 0, m = 0, d = 0;
        DateFromDay(p.start, y, m, d);
        DayFromDate(y, m, 1, p.start);
    }
    return p;
}

Day PeriodDate(Day date, const std::string& periodText)
{
    const Period p = ReadPeriod(periodText);
    if (p.days < 2)
        return date;
    if (p.days < 8)
        return Day(std::max<int64_t>(0, Boundary(p.start, date, p.days)));
    return FromMonthScale(int32_t(Boundary(ToMonthScale(p.start), ToMonthScale(date), p.days)));
}

}  // namespace dalvo
