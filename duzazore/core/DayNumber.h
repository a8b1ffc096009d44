#pragma once
// The payroll program's own calendar. A day number is a signed 32-bit count
// of days, day 0 being 1 January 1900, valid for the years 1900 to 2099, in
// which every year divisible by 4 is a leap year, 1900 included (29 February
// 1900 is day 59). Stored documents hold day numbers, so the calendar stays
// exactly so.
//
// The 30/360 count: (year - 1900) x 360 + (month - 1) x 30 + (day - 1), day 31
// and the last day of February counting as 30.
#include <cstdint>

// Message numbers of date errors (callers show them).
inline constexpr int kDateImpossible = 41009;   // "Date impossible"
inline constexpr int kDateOutOfLimits = 41010;  // "Date en dehors des limites."

// Division and remainder rounded toward minus infinity (b > 0).
int64_t FloorDiv(int64_t a, int64_t b);
int64_t FloorMod(int64_t a, int64_t b);
// Day of the week of a day number, 1 Monday to 7 Sunday.
int DayOfWeek(int64_t dayNumber);
// Days of the month (index 0 to 11) of the year (absolute or year - 1900):
// 0, or kDateImpossible for a month index out of range.
int DaysInMonth(int year, int monthIndex, int& days);
// Year, month 1 to 12 and day 1 to 31 of a day number.
void DayNumberToDate(int32_t dayNumber, int& year, int& month, int& day);
// 0, or kDateImpossible when the year lies outside 1900 to 2099, the month
// outside 1 to 12 or the day outside the month (out is then not valid).
int DateToDayNumber(int year, int month, int day, int32_t& out);
int32_t DayNumberToDays360(int32_t dayNumber);
// Day 30 of a 360-day month becomes the real last day of that month.
int32_t Days360ToDayNumber(int32_t days360);
// Day number of the local date (KestromClock, which tests fix).
void GetTodayDayNumber(int32_t& out);
// Seconds since local midnight.
void GetTimeOfDaySeconds(int32_t& out);
