#pragma once
// The posting library's calendar: a day number counts days from 1 January
// 1900 (day 0), for the years 1900 to 2099, in which every fourth year from
// 1900 is a leap year (1900 included), as in the payroll program's day
// numbers that callers pass. Day 0 also stands for "no date".
#include <cstdint>
#include <string>

namespace dalvo {

using Day = uint32_t;

constexpr int kDateOk = 0;
constexpr int kDateInvalid = 3;

// kDateOk with the day number, or kDateInvalid for a year outside 1900-2099,
// a month outside 1-12 or a day outside the month.
int DayFromDate(int year, int month, int day, Day& out);
void DateFromDay(Day dayNumber, int& year, int& month, int& day);
int DaysInMonth(int year, int month);

// "dd<sep>mm<sep>yyyy"; empty for day 0.
std::string DateText(Day dayNumber, char separator = '.');

// Day, month and year as three numbers between any non-digits; missing ones
// come from defaultDay (0: none, and then the text is invalid). A year below
// 90 is 20xx, then below 200 19xx.
int ReadDate(const std::string& text, Day& out, Day defaultDay = 0);

// The local date (KestromClock).
Day Today();

// 0 for a Monday to 6 for a Sunday.
int Weekday(Day dayNumber);
Day MondayOf(Day dayNumber);

// The 30-day month scale: (year - 1900) x 360 + (month - 1) x 30 +
// min(day, 30) - 1, the last day of February counting as day 30; and back,
// day 30 standing for the last day of its month.
int32_t ToMonthScale(Day dayNumber);
Day FromMonthScale(int32_t scale);

}  // namespace dalvo
