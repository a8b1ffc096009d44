#include "duzazore/core/Formatting.h"

#include <gtest/gtest.h>

#include "duzazore/core/DayNumber.h"

namespace {

CValueFormat Defaults()
{
    CValueFormat f;
    InitValueFormat(f);
    return f;
}

Fract64 F(int64_t mantissa, int decimals)
{
    return Fract64(mantissa, decimals);
}

TEST(FormattingTest, FormatFract64Examples)
{
    struct Case {
        Fract64 value;
        void (*change)(CValueFormat&);
        bool showPlus;
        const char* text;
    } cases[] = {
        {F(12345, 1), nullptr, false, "1'234.50"},
        {F(-5, 1), nullptr, false, "-0.50"},
        {F(1210, 2), [](CValueFormat& f) { f.minDecimals = 0; }, false, "12.1"},
        {F(12, 0), [](CValueFormat& f) { f.minDecimals = 0; }, false, "12"},
        {F(0, 2),
         [](CValueFormat& f) {
             f.zeroInteger = '-';
             f.zeroFraction = '-';
         },
         false, "-.--"},
        {F(-450, 0),
         [](CValueFormat& f) {
             f.negativePrefix = '(';
             f.negativeSuffix = ')';
         },
         false, "(450.00)"},
        {F(0, 2), nullptr, false, "0.00"},
        {F(0, 2), [](CValueFormat& f) { f.blankWhenZero = 1; }, false, ""},
        {F(1, 2), [](CValueFormat& f) { f.blankWhenZero = 1; }, false, "0.01"},
        {F(5, 3), nullptr, false, "0.01"},  // 0.005: half away from zero
        {F(-5, 3), nullptr, false, "-0.01"},
        {F(12449, 4), nullptr, false, "1.24"},
        {F(123456, 0),
         [](CValueFormat& f) {
             f.maxDecimals = 0;
             f.minDecimals = 0;
         },
         false, "123456"},
        {F(1234567891, 3), nullptr, false, "1'234'567.89"},
        {F(5, 1), [](CValueFormat& f) { f.zeroInteger = '-'; }, false, "-.50"},
        {F(5, 1), nullptr, true, "+0.50"},
        {F(0, 2), nullptr, true, "0.00"},  // no plus for zero
        {F(5, 1), [](CValueFormat& f) { f.positivePrefix = 0; }, true, "+0.50"},
        {F(5, 1),
         [](CValueFormat& f) {
             f.positivePrefix = 0;
             f.positiveSuffix = 'C';
         },
         true, "0.50C"},
        {F(5, 1), [](CValueFormat& f) { f.positivePrefix = ' '; }, false, " 0.50"},
        {F(12, 0), [](CValueFormat& f) { f.zeroFraction = '-'; }, false, "12.--"},
        {F(12, 0),
         [](CValueFormat& f) {
             f.zeroFraction = 0;
             f.minDecimals = 0;
         },
         false, "12"},
        {F(12, 0), [](CValueFormat& f) { f.zeroFraction = 0; }, false, "12.00"},
        {F(-12, 0),
         [](CValueFormat& f) {
             f.zeroFraction = 0;
             f.minDecimals = 0;
             f.negativePrefix = '(';
             f.negativeSuffix = ')';
         },
         false, "(12)"},
        {F(1250, 2),
         [](CValueFormat& f) {
             f.zeroFraction = 0;
             f.minDecimals = 0;
         },
         false, "12.5"},
        {F(-1050, 2),
         [](CValueFormat& f) {
             f.minDecimals = 0;
             f.negativeSuffix = '-';
             f.negativePrefix = 0;
         },
         false, "10.50-"},  // a suffix stops the trimming
        {F(12345678, 2),
         [](CValueFormat& f) {
             f.decimalSeparator = ',';
             f.thousandsSeparator = ' ';
         },
         false, "123 456,78"},
        {F(1234567, 0), [](CValueFormat& f) { f.thousandsSeparator = 0; }, false, "1234567.00"},
        {F(1, 0),
         [](CValueFormat& f) {
             f.maxDecimals = 6;
             f.minDecimals = 6;
         },
         false, "1.000000"},
        {F(576460752303423487LL, 0),
         [](CValueFormat& f) {
             f.maxDecimals = 14;
             f.minDecimals = 0;
             f.thousandsSeparator = 0;
         },
         false, "576460752303423487"},
        {F(2, 0),
         [](CValueFormat& f) {
             f.maxDecimals = 30000;
             f.minDecimals = -5;
         },
         false, "2"},
        // Damaged formats: the removed zero fraction takes the separator
        // actually written with it, never a suffix or thousands separator
        // of the same byte.
        {F(12, 0),
         [](CValueFormat& f) {
             f.decimalSeparator = '\xB7';  // never written: not a 7-bit character
             f.positiveSuffix = '\xB7';
             f.zeroFraction = 0;
             f.minDecimals = 0;
         },
         false, "12\xB7"},
        {F(1234, 0),
         [](CValueFormat& f) {
             f.decimalSeparator = ',';
             f.thousandsSeparator = ',';
             f.zeroFraction = 0;
             f.minDecimals = 0;
         },
         false, "1,234"},
        {F(-5, 0),
         [](CValueFormat& f) {
             f.negativePrefix = '.';
             f.negativeSuffix = '.';
             f.zeroFraction = 0;
             f.minDecimals = 0;
         },
         false, ".5."},
    };
    for (const Case& c : cases) {
        CValueFormat f = Defaults();
        if (c.change != nullptr)
            c.change(f);
        EXPECT_EQ(FormatFract64(&f, c.value, c.showPlus), c.text) << c.text;
    }
    EXPECT_EQ(FormatFract64(nullptr, F(12345, 1)), "1'234.50");
}

TEST(FormattingTest, ParseFract64)
{
    struct Case {
        const char* text;
        int result;
        Fract64 value;
    } cases[] = {
        {"  *+1'234.50", 0, F(123450, 2)},
        {"12x", 1, F(12, 0)},
        {"abc", 2, F(0, 0)},
        {"", 2, F(0, 0)},
        {"-0.5", 0, F(-5, 1)},
        {"1'234'567.891", 0, F(1234567891, 3)},
        {"12 ", 1, F(12, 0)},
        {"1.2.3", 1, F(12, 1)},
        {"0.12345678901234567", 0, F(12345678901234LL, 14)},
    };
    for (const Case& c : cases) {
        Fract64 v = F(99, 0);
        EXPECT_EQ(ParseFract64(nullptr, c.text, v), c.result) << c.text;
        EXPECT_EQ(v, c.value) << c.text << " gave " << FormatFract64(nullptr, v);
    }
    // A number beyond the range of a value reads as empty.
    Fract64 big;
    EXPECT_EQ(ParseFract64(nullptr, "123456789012345678901234", big), 0);
    EXPECT_NE(big.IsNaN(), 0);
    CValueFormat f = Defaults();
    f.negativePrefix = '(';
    f.negativeSuffix = ')';
    f.decimalSeparator = ',';
    Fract64 v;
    EXPECT_EQ(ParseFract64(&f, "(12,5)", v), 0);
    EXPECT_EQ(v, F(-125, 1));
    // What is written reads back.
    for (int64_t m : {0LL, 1LL, -1LL, 99LL, 123456789LL, -98765432LL}) {
        Fract64 back;
        EXPECT_EQ(ParseFract64(&f, FormatFract64(&f, F(m, 2)).c_str(), back), 0);
        EXPECT_EQ(back, F(m, 2)) << m;
    }
}

TEST(FormattingTest, Integers)
{
    EXPECT_EQ(IntToString(0, 0), "0");
    EXPECT_EQ(IntToString(-42, 0), "-42");
    EXPECT_EQ(IntToString(7, 3), "007");
    EXPECT_EQ(IntToString(12345, 2), "45");
    std::string s = "n=";
    AppendInt(s, 5, 2);
    EXPECT_EQ(s, "n=05");
    char buf[16];
    char* cursor = buf;
    WriteIntDigits(cursor, 123, 0);
    EXPECT_EQ(cursor, buf + 3);
    EXPECT_STREQ(buf, "123");

    struct Case {
        const char* text;
        int value;
        int consumed;
    } cases[] = {
        {"12'345", 12345, 6}, {"* +-17x", -17, 6}, {"abc", 0, 0}, {"  8", 8, 3}, {"'5", 0, 0}, {"5'", 5, 1},
    };
    for (const Case& c : cases) {
        const char* p = c.text;
        int v = -1;
        ParseIntAt(p, v);
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(p - c.text, c.consumed) << c.text;
    }
    EXPECT_EQ(StringToInt("-3'000"), -3000);
}

TEST(FormattingTest, HoursAndQuarters)
{
    struct Case {
        const char* text;
        int minutes;
    } cases[] = {{"1:30", 90}, {"1.5", 90},   {"1:5", 110}, {"-1:30", -90}, {" +2", 120},
                 {"0.25", 15}, {"1.333", 80}, {"", 0},      {"1:30.5", 120}};
    for (const Case& c : cases)
        EXPECT_EQ(HoursTextToMinutes(c.text), c.minutes) << c.text;

    std::string q;
    FormatQuarters(q, 7);
    EXPECT_EQ(q, "1.75");
    q.clear();
    FormatQuarters(q, 8);
    EXPECT_EQ(q, "2.00");
    EXPECT_EQ(ParseQuarters("1.75"), 7);
    EXPECT_EQ(ParseQuarters("2,5"), 10);
    EXPECT_EQ(ParseQuarters("2.3"), 9);
    EXPECT_EQ(ParseQuarters("2.1"), 8);
    EXPECT_EQ(ParseQuarters("3"), 12);
}

int32_t Day(int y, int m, int d)
{
    int32_t n = 0;
    EXPECT_EQ(DateToDayNumber(y, m, d, n), 0);
    return n;
}

TEST(FormattingTest, FormatDayNumber)
{
    CValueFormat f = Defaults();
    EXPECT_EQ(FormatDayNumber(&f, 0), "");
    EXPECT_EQ(FormatDayNumber(&f, Day(2024, 3, 1)), "01.03.2024");
    EXPECT_EQ(FormatDayNumber(&f, 59), "29.02.1900");
    f.dayDigits = 1;
    f.monthDigits = 1;
    f.yearDigits = 2;
    EXPECT_EQ(FormatDayNumber(&f, Day(2024, 3, 1)), "1.3.24");
    EXPECT_EQ(FormatDayNumber(&f, Day(2024, 12, 15)), "15.12.24");
    f.yearDigits = 0;
    f.dateSeparator = '/';
    EXPECT_EQ(FormatDayNumber(&f, Day(1905, 1, 2)), "2/1/1905");
    f.dateSeparator = 0;
    f.dayDigits = f.monthDigits = 2;
    f.yearDigits = 4;
    EXPECT_EQ(FormatDayNumber(&f, Day(2024, 3, 1)), "01032024");
}

TEST(FormattingTest, ParseDateText)
{
    CDateContext c{};
    InitValueFormat(c);
    c.lastDate = Day(2024, 3, 3);
    struct Case {
        const char* text;
        int pivot;
        int result;
        int32_t date;
    } cases[] = {
        {"15", 1950, 0, Day(2024, 3, 15)},
        {"", 1950, 0, Day(2024, 3, 3)},
        {"1.1.49", 1950, 0, Day(2049, 1, 1)},
        {"1.1.50", 1950, 0, Day(1950, 1, 1)},
        {"1.1.1930", 1950, 0, Day(1930, 1, 1)},
        {"5/6/7", 1920, 0, Day(2007, 6, 5)},
        {"5/6/21", 1920, 0, Day(1921, 6, 5)},
        {"1.1.199", 1950, 0, Day(2099, 1, 1)},
        {"12 4", 1950, 0, Day(2024, 4, 12)},
        {"31.12.2099", 1950, 0, Day(2099, 12, 31)},
        {"1.1.2100", 1950, kDateImpossible, 0},
        {"29.2.2023", 1950, kDateImpossible, 0},
        {"32.1.2024", 1950, kDateImpossible, 0},
        {"29.2.00", 1950, 0, Day(2000, 2, 29)},
        {"1.1.200", 1950, kDateImpossible, 0},  // a year of 200 or more is taken as typed
        // Digits wrap like a 32-bit integer: a negative year, raised by whole centuries.
        {"1.1.2147485549", 1950, 0, Day(1953, 1, 1)},
    };
    for (const Case& k : cases) {
        CDateContext ctx = c;
        int32_t out = -7;
        EXPECT_EQ(ParseDateText(&ctx, k.text, out, k.pivot), k.result) << k.text;
        if (k.result == 0) {
            EXPECT_EQ(out, k.date) << k.text;
            EXPECT_EQ(ctx.lastDate, k.date) << k.text;
        } else {
            EXPECT_EQ(out, -7) << k.text;
            EXPECT_EQ(ctx.lastDate, c.lastDate) << k.text;
        }
    }
    // The limits of the context; the next partial entry completes from the last date.
    c.lowerLimit = Day(2024, 1, 1);
    c.upperLimit = Day(2024, 12, 31);
    int32_t out = 0;
    EXPECT_EQ(ParseDateText(&c, "31.12.2023", out, 1950), kDateOutOfLimits);
    EXPECT_EQ(ParseDateText(&c, "1.1.2025", out, 1950), kDateOutOfLimits);
    EXPECT_EQ(ParseDateText(&c, "10.7", out, 1950), 0);
    EXPECT_EQ(ParseDateText(&c, "11", out, 1950), 0);
    EXPECT_EQ(out, Day(2024, 7, 11));
    // Without a context the reference is today.
    int32_t today = 0;
    GetTodayDayNumber(today);
    EXPECT_EQ(ParseDateText(nullptr, "", out, 1950), 0);
    EXPECT_EQ(out, today);
}

}  // namespace
