#include "duzazore/core/DayNumber.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

int32_t Day(int y, int m, int d)
{
    int32_t n = -1;
    EXPECT_EQ(DateToDayNumber(y, m, d, n), 0) << d << "." << m << "." << y;
    return n;
}

TEST(DayNumberTest, KnownDays)
{
    struct Case {
        int32_t number;
        int y, m, d;
    } cases[] = {
        {0, 1900, 1, 1},     {58, 1900, 2, 28},     {59, 1900, 2, 29},  {60, 1900, 3, 1},
        {365, 1900, 12, 31}, {366, 1901, 1, 1},     {1461, 1904, 1, 1}, {36524, 1999, 12, 31},
        {45351, 2024, 3, 1}, {73049, 2099, 12, 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Day(c.y, c.m, c.d), c.number);
        int y, m, d;
        DayNumberToDate(c.number, y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.number;
    }
}

TEST(DayNumberTest, EveryDayRoundTrips)
{
    int32_t expected = 0;
    for (int y = 1900; y <= 2099; ++y) {
        for (int m = 1; m <= 12; ++m) {
            int days = 0;
            ASSERT_EQ(DaysInMonth(y, m - 1, days), 0);
            for (int d = 1; d <= days; ++d, ++expected) {
                int32_t n = -1;
                ASSERT_EQ(DateToDayNumber(y, m, d, n), 0);
                ASSERT_EQ(n, expected);
                int yy, mm, dd;
                DayNumberToDate(n, yy, mm, dd);
                ASSERT_EQ(yy * 10000 + mm * 100 + dd, y * 10000 + m * 100 + d);
            }
        }
    }
}

TEST(DayNumberTest, ImpossibleDates)
{
    int32_t n = 0;
    EXPECT_EQ(DateToDayNumber(2100, 1, 1, n), kDateImpossible);
    EXPECT_EQ(DateToDayNumber(1899, 12, 31, n), kDateImpossible);
    EXPECT_EQ(DateToDayNumber(2023, 2, 29, n), kDateImpossible);
    EXPECT_EQ(DateToDayNumber(2024, 13, 1, n), kDateImpossible);
    EXPECT_EQ(DateToDayNumber(2024, 4, 31, n), kDateImpossible);
    EXPECT_EQ(DateToDayNumber(2024, 4, 0, n), kDateImpossible);
    int days = 0;
    EXPECT_EQ(DaysInMonth(124, 1, days), 0);  // year given as year - 1900
    EXPECT_EQ(days, 29);
    EXPECT_EQ(DaysInMonth(2023, 1, days), 0);
    EXPECT_EQ(days, 28);
    EXPECT_EQ(DaysInMonth(2023, 12, days), kDateImpossible);
    EXPECT_EQ(DaysInMonth(2023, -1, days), kDateImpossible);
}

TEST(DayNumberTest, Days360)
{
    struct Case {
        int y, m, d;
        int32_t count;
    } cases[] = {
        {1900, 1, 1, 0},
        {1900, 1, 31, 29},  // day 31 counts as 30
        {1900, 2, 29, 59},  // last day of February counts as 30
        {2023, 2, 28, 123 * 360 + 59},
        {2024, 2, 28, 124 * 360 + 57},  // not the last day in a leap year
        {2024, 2, 29, 124 * 360 + 59},
        {2024, 12, 31, 124 * 360 + 359},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayNumberToDays360(Day(c.y, c.m, c.d)), c.count) << c.d << "." << c.m << "." << c.y;
    }
    // Day 30 of a 360-day month is the real last day of that month.
    EXPECT_EQ(Days360ToDayNumber(123 * 360 + 59), Day(2023, 2, 28));
    EXPECT_EQ(Days360ToDayNumber(124 * 360 + 59), Day(2024, 2, 29));
    EXPECT_EQ(Days360ToDayNumber(124 * 360 + 29), Day(2024, 1, 31));
    EXPECT_EQ(Days360ToDayNumber(124 * 360 + 119), Day(2024, 4, 30));
    EXPECT_EQ(Days360ToDayNumber(123 * 360 + 58), Day(2023, 2, 28));  // 29 February 2023 does not exist
    EXPECT_EQ(Days360ToDayNumber(124 * 360 + 14), Day(2024, 1, 15));
    // Moving a date by whole 360-day years keeps its place in the month.
    for (int32_t n = 0; n < 73050; n += 7) {
        const int32_t c = DayNumberToDays360(n);
        ASSERT_EQ(DayNumberToDays360(Days360ToDayNumber(c)), c) << n;
    }
}

TEST(DayNumberTest, NumbersOutsideTheCalendar)
{
    int y, m, d;
    DayNumberToDate(-1, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991231);
    // Stored numbers from a damaged file: no overflow, a date far away.
    for (int32_t n : {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1}) {
        DayNumberToDate(n, y, m, d);
        EXPECT_TRUE(m >= 1 && m <= 12 && d >= 1 && d <= 31) << n;
        DayNumberToDays360(n);
        Days360ToDayNumber(n);
    }
}

TEST(DayNumberTest, TodayIsInRange)
{
    int32_t today = -1, seconds = -1;
    GetTodayDayNumber(today);
    GetTimeOfDaySeconds(seconds);
    EXPECT_GT(today, 45000);
    EXPECT_GE(seconds, 0);
    EXPECT_LT(seconds, 86400);
}

}  // namespace
