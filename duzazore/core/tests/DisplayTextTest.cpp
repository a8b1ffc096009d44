// Built-in number texts, mnemonic marks, dates by aspect and the clamped
// display of date fields.
#include <gtest/gtest.h>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/DateDisplay.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/SpecialFields.h"
#include "platform/Cp1252.h"

namespace {

Fract64 Dec(int64_t mantissa, int decimals)
{
    return Fract64(Int64(mantissa), decimals);
}

int32_t Day(int y, int m, int d)
{
    int32_t out = 0;
    DateToDayNumber(y, m, d, out);
    return out;
}

}  // namespace

TEST(DisplayText, Fract64ToTextModes)
{
    struct Case {
        Fract64 value;
        int mode, decimals;
        bool percent, plus;
        const char* text;
    };
    const Case cases[] = {
        {Dec(12345, 1), 1, 0, false, false, "1'234.50"},   {Fract64(12), 0, 2, false, false, "12.  "},
        {Fract64(12), 2, 2, false, false, "12.00"},        {Dec(15, 1), 0, 0, false, false, "1.5"},
        {Fract64(1234), 0, 0, false, false, "1234"},       {Dec(12345, 1), 4, 0, false, false, "1234.50"},
        {Dec(1, 0), 3, 0, false, false, "1.000"},          {Dec(-25, 1), 1, 0, false, false, "-2.50"},
        {Dec(25, 1), 1, 0, false, true, "+2.50"},          {Dec(65, 1), 0, 5, true, false, "6.5 %"},
        {Dec(1234567, 7), 1, 0, false, false, "0.123457"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fract64ToText(c.value, c.mode, c.decimals, c.percent, c.plus), c.text) << c.text;
    }
    EXPECT_EQ(Fract64ToText(Fract64::NaN(), 1, 2, false, false), "");
}

TEST(DisplayText, StripMnemonics)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {{"&Fichier &Ouvrir", "Fichier Ouvrir"},
                          {"A && B", "A & B"},
                          {"A & B", "A & B"},
                          {"Fin&", "Fin"},
                          {"&&&x", "&x"}};
    for (const Case& c : cases) {
        std::string text = c.in;
        StripMnemonics(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(DisplayText, DatesByAspect)
{
    LangInitModules();
    CDateAspect aspect;
    EXPECT_EQ(FormatDateByAspect(Day(2024, 3, 5), aspect, -1), "5.3.2024");
    EXPECT_EQ(FormatDateByAspect(0, aspect, -1), "");
    aspect.part1 = CDateAspect::kDay2;
    aspect.separator1 = ' ';
    aspect.part2 = CDateAspect::kMonthName;
    aspect.separator2 = 0;
    aspect.part3 = CDateAspect::kYear2;
    EXPECT_EQ(FormatDateByAspect(Day(2024, 8, 5), aspect, 0), platform::Utf8ToCp1252("05 août24"));
    aspect.part2 = CDateAspect::kMonthShort;
    aspect.separator2 = '-';
    aspect.part3 = 9;  // no such part
    EXPECT_EQ(FormatDateByAspect(Day(2024, 2, 29), aspect, 0), platform::Utf8ToCp1252("29 FÉV-"));
    CLangState::Instance().Reset();
}

namespace {

class DateDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(periods.ResetPeriods(CPeriodTable::kTwelveMonths, Day(2024, 1, 1)));
        range.periods = &periods;
        range.year = 2024;
    }
    CPeriodTable periods;
    DateDisplayRange range;
    CDateAspect aspect;  // clamp mode
};

}  // namespace

TEST_F(DateDisplayTest, RangeOfThePeriodQuarterOrYear)
{
    aspect.limit = CDateAspect::kCheck;
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 3, 10), 2, aspect, 0, range), Day(2024, 3, 10));
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 4, 1), 2, aspect, 0, range), 0);
    aspect.quarterly = 1;
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 1, 2), 2, aspect, 0, range), Day(2024, 1, 2));
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 12, 31), 10, aspect, 0, range), Day(2024, 12, 31));
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 9, 30), 10, aspect, 0, range), 0);
    aspect.quarterly = 0;
    aspect.yearly = 1;
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 9, 30), 10, aspect, 0, range), Day(2024, 9, 30));
    EXPECT_EQ(ClampDisplayedDate(Day(2023, 12, 31), 10, aspect, 0, range), 0);

    // Clamp mode moves a date into the range; the period's bounds show the range's.
    aspect.yearly = 0;
    aspect.limit = CDateAspect::kClamp;
    EXPECT_EQ(ClampDisplayedDate(Day(2023, 5, 1), 4, aspect, 0, range), Day(2024, 5, 1));
    EXPECT_EQ(ClampDisplayedDate(Day(2025, 5, 1), 4, aspect, 0, range), Day(2024, 5, 31));
    EXPECT_EQ(ClampDisplayedDate(0, 4, aspect, 0, range), 0);
    EXPECT_EQ(ClampDisplayedDate(0, 4, aspect, 18, range), Day(2024, 5, 1));
    EXPECT_EQ(ClampDisplayedDate(0, 4, aspect, 19, range), Day(2024, 5, 31));
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 5, 9), 4, aspect, 11, range), Day(2024, 5, 1));
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 5, 9), 4, aspect, 12, range), Day(2024, 5, 31));
    aspect.limit = CDateAspect::kNoLimit;
    EXPECT_EQ(ClampDisplayedDate(Day(2020, 5, 9), 4, aspect, 12, range), Day(2020, 5, 9));
}

TEST_F(DateDisplayTest, APeriodWithoutDaysShowsThePayrollYear)
{
    // The 13th salary of a 13-month division has no days: its range is the year.
    ASSERT_TRUE(periods.ResetPeriods(CPeriodTable::kThirteenMonths, Day(2024, 1, 1)));
    ASSERT_LT(periods.GetRecord(13).firstDay - 1, periods.GetRecord(12).firstDay);
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 6, 15), 12, aspect, rub::kSpecialPeriodStart, range),
              Day(2024, 1, 1));
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 6, 15), 12, aspect, rub::kSpecialPeriodEnd, range),
              Day(2024, 12, 31));
    EXPECT_EQ(ClampDisplayedDate(0, 12, aspect, rub::kSpecialExitDate, range), Day(2024, 12, 31));
    aspect.limit = CDateAspect::kCheck;
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 6, 15), 12, aspect, 0, range), Day(2024, 6, 15));
    EXPECT_EQ(ClampDisplayedDate(Day(2025, 6, 15), 12, aspect, 0, range), 0);
}

TEST_F(DateDisplayTest, NarrowedToThePrintDays)
{
    range.allPeriodsPrinted = false;
    range.firstPrintDay = Day(2024, 5, 10);
    range.lastPrintDay = Day(2024, 5, 20);
    aspect.limit = CDateAspect::kCheck;
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 5, 5), 4, aspect, 0, range), 0);
    // An entry date before the printed days is moved to their start (check
    // turns to clamp), an exit date after them to their end.
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 5, 5), 4, aspect, 18, range), Day(2024, 5, 10));
    EXPECT_EQ(ClampDisplayedDate(Day(2024, 5, 25), 4, aspect, 19, range), Day(2024, 5, 20));
    EXPECT_EQ(FormatDateClamped(Day(2024, 5, 25), 4, aspect, 19, range, 0), "20.5.2024");
}
