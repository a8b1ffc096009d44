#include "duzazore/core/DayNumber.h"

#include "kestrom/KestromClock.h"

namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int32_t kDaysPer4Years = 4 * 365 + 1;

int MonthLength(int year, int month)
{
    return month == 2 && year % 4 == 0 ? 29 : kMonthDays[month - 1];
}

}  // namespace

int64_t FloorDiv(int64_t a, int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int64_t FloorMod(int64_t a, int64_t b)
{
    return a - FloorDiv(a, b) * b;
}

int DayOfWeek(int64_t dayNumber)
{
    return int(FloorMod(dayNumber - 1, 7)) + 1;
}

int DaysInMonth(int year, int monthIndex, int& days)
{
    if (monthIndex < 0 || monthIndex > 11)
        return kDateImpossible;
    days = MonthLength(year, monthIndex + 1);
    return 0;
}

void DayNumberToDate(int32_t dayNumber, int& year, int& month, int& day)
{
    const int64_t block = FloorDiv(dayNumber, kDaysPer4Years);
    int rest = static_cast<int>(dayNumber - block * kDaysPer4Years);
    year = static_cast<int>(1900 + 4 * block);
    // The first year of each 4-year block is the leap year.
    if (rest >= 366) {
        rest -= 366;
        year += 1 + rest / 365;
        rest %= 365;
    }
    month = 1;
    while (month < 12 && rest >= MonthLength(year, month)) {
        rest -= MonthLength(year, month);
        ++month;
    }
    day = rest + 1;
}

int DateToDayNumber(int year, int month, int day, int32_t& out)
{
    if (year < 1900 || year > 2099 || month < 1 || month > 12)
        return kDateImpossible;
    if (day < 1 || day > MonthLength(year, month))
        return kDateImpossible;
    const int y = year - 1900;
    int32_t n = y * 365 + (y + 3) / 4;
    for (int m = 1; m < month; ++m)
        n += MonthLength(year, m);
    out = n + day - 1;
    return 0;
}

int32_t DayNumberToDays360(int32_t dayNumber)
{
    int year, month, day;
    DayNumberToDate(dayNumber, year, month, day);
    if (day == 31 || (month == 2 && day == MonthLength(year, 2)))
        day = 30;
    const int64_t count = (static_cast<int64_t>(year) - 1900) * 360 + (month - 1) * 30 + (day - 1);
    return static_cast<int32_t>(static_cast<uint32_t>(count));
}

int32_t Days360ToDayNumber(int32_t days360)
{
    const int64_t yearIndex = FloorDiv(days360, 360);
    const int rest = static_cast<int>(days360 - yearIndex * 360);
    const int year = static_cast<int>(1900 + yearIndex);
    const int month = rest / 30 + 1;
    int day = rest % 30 + 1;
    const int length = MonthLength(year, month);
    if (day == 30 || day > length)
        day = length;
    int64_t n = yearIndex * 365 + FloorDiv(yearIndex + 3, 4);
    for (int m = 1; m < month; ++m)
        n += MonthLength(year, m);
    // Far outside the calendar the count wraps instead of overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(n + day - 1));
}

void GetTodayDayNumber(int32_t& out)
{
    const LocalTime local = KestromClock::Now();
    int32_t day = 0;
    DateToDayNumber(local.year, local.month, local.day, day);
    out = day;
}

void GetTimeOfDaySeconds(int32_t& out)
{
    const LocalTime local = KestromClock::Now();
    out = local.hour * 3600 + local.minute * 60 + local.second;
}
