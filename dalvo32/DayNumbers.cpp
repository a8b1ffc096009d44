#include "dalvo32/DayNumbers.h"

#include <algorithm>
#include <cstdio>

#include "kestrom/KestromClock.h"

namespace dalvo {

namespace {

    constexpr int kFirstYear = 1900;
    constexpr int kLastYear = 2099;
    constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

    bool IsLeap(int year)
    {
        return (year - kFirstYear) % 4 == 0;
    }

    Day YearStart(int year)
    {
        const int years = year - kFirstYear;
        return Day(years * 365 + (years + 3) / 4);
    }

}  // namespace

int DaysInMonth(int year, int month)
{
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kLengths[month - 1];
}

int DayFromDate(int year, int month, int day, Day& out)
{
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return kDateInvalid;
    out = YearStart(year) + Day(kDaysBefore[month - 1] + (month > 2 && IsLeap(year) ? 1 : 0) + day - 1);
    return kDateOk;
}

void DateFromDay(Day dayNumber, int& year, int& month, int& day)
{
    year = kFirstYear + int(dayNumber / 1461) * 4;
    Day rest = dayNumber % 1461;
    // The first year of each four is the leap year.
    if (rest >= 366) {
        rest -= 366;
        year += 1 + int(rest / 365);
        rest %= 365;
    }
    month = 1;
    while (month < 12 && rest >= Day(DaysInMonth(year, month))) {
        rest -= Day(DaysInMonth(year, month));
        ++month;
    }
    day = int(rest) + 1;
}

std::string DateText(Day dayNumber, char separator)
{
    if (dayNumber == 0)
        return std::string();
    int y = 0, m = 0, d = 0;
    DateFromDay(dayNumber, y, m, d);
    char buffer[32];
    snprintf(buffer, sizeof buffer, "%02d%c%02d%c%04d", d, separator, m, separator, y);
    return buffer;
}

int ReadDate(const std::string& text, Day& out, Day defaultDay)
{
    int parts[3] = {0, 0, 0};
    int count = 0;
    for (size_t i = 0; i < text.size() && count < 3;) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        int value = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            value = std::min(value * 10 + (text[i] - '0'), 100000);
        parts[count++] = value;
    }
    if (count < 3) {
        if (defaultDay == 0)
            return kDateInvalid;
        int fallback[3];
        DateFromDay(defaultDay, fallback[2], fallback[1], fallback[0]);
        for (int i = count; i < 3; ++i)
            parts[i] = fallback[i];
    }
    int year = parts[2];
    if (year < 90)
        year += 2000;
    if (year < 200)
        year += 1900;
    return DayFromDate(year, parts[1], parts[0], out);
}

Day Today()
{
    const LocalTime now = KestromClock::Now();
    Day day = 0;
    DayFromDate(now.year, now.month, now.day, day);
    return day;
}

int Weekday(Day dayNumber)
{
    return int((uint64_t(dayNumber) + 6) % 7);
}

Day MondayOf(Day dayNumber)
{
    const Day back = Day(Weekday(dayNumber));
    return dayNumber >= back ? dayNumber - back : 0;
}

int32_t ToMonthScale(Day dayNumber)
{
    int y = 0, m = 0, d = 0;
    DateFromDay(dayNumber, y, m, d);
    if (m == 2 && d == DaysInMonth(y, m))
        d = 30;
    return (y - kFirstYear) * 360 + (m - 1) * 30 + std::min(d, 30) - 1;
}

Day FromMonthScale(int32_t scale)
{
    scale = std::clamp(scale, 0, (kLastYear - kFirstYear + 1) * 360 - 1);
    const int year = kFirstYear + scale / 360;
    const int month = scale % 360 / 30 + 1;
    int day = scale % 30 + 1;
    if (day == 30 || day > DaysInMonth(year, month))
        day = DaysInMonth(year, month);
    Day out = 0;
    DayFromDate(year, month, day, out);
    return out;
}

}  // namespace dalvo
