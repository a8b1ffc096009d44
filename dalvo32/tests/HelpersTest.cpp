#include <gtest/gtest.h>

#include "dalvo32/DayNumbers.h"
#include "dalvo32/Numbers.h"
#include "dalvo32/Paths.h"
#include "dalvo32/Periods.h"
#include "dalvo32/TextCompare.h"
#include "dalvo32/WildcardMatch.h"
#include "dalvo32/WrittenLines.h"
#include "kestrom/KestromClock.h"

namespace {

using namespace dalvo;

Day D(int d, int m, int y)
{
    Day out = 0;
    EXPECT_EQ(DayFromDate(y, m, d, out), kDateOk) << d << "." << m << "." << y;
    return out;
}

TEST(HelpersTest, CompareFoldsByFlags)
{
    const std::string emile = "\xC9mile";  // Émile
    EXPECT_NE(Compare(emile, "emile", 0), 0);
    EXPECT_EQ(Compare(emile, "emile", kFoldUpper), 0);
    EXPECT_NE(Compare(emile, "emile", kFoldNone), 0);
    EXPECT_NE(Compare(emile, "emile", kFoldUpper | kFoldNone), 0);
    EXPECT_EQ(Compare("\xE9t\xE9", "ETE", kFoldUpper), 0);
    EXPECT_EQ(Compare("\xE9t\xE9", "\xC9T\xC9", kFoldUpper | kFoldNone), 0);
    EXPECT_EQ(Compare("\xF8", "O", kFoldUpper), 0);  // ø has an upper plain form
    EXPECT_NE(Compare("\xF8", "o", 0), 0);           // but no lower one
    EXPECT_EQ(Compare("ab\x01z", "ab\x01y", 0), 0);  // a control character ends a folded text
    EXPECT_LT(Compare("a", "\xE0", kFoldNone), 0);   // bytes compare unsigned
    EXPECT_LT(Compare("ab", "abc", 0), 0);
    EXPECT_GT(Compare("b", "a", 0), 0);
}

// A source line with the mark and date, the amount and the codes given.
std::string SourceLine(const std::string& markAndDate, const std::string& amount,
                       const std::string& codes = "")
{
    return markAndDate + "\t5000\t1020\tS\tSalaires\t" + amount + "\t\t\t\t\t0\t7\t12\t0" + codes;
}

// What the writer writes reads as written; any other form of a field is
// refused, since a parse would read it as something else.
TEST(HelpersTest, WrittenLinesAreThoseTheWriterWrites)
{
    for (const Amount a : {Amount(0), Amount(1), Amount(-1), Amount(150000), Amount(-99999999),
                           Amount(123456789012345), Amount(-1234567890123456789), INT64_MAX, INT64_MIN}) {
        EXPECT_TRUE(IsWrittenSourceLine(SourceLine("v-3 29.02.2024", WriteAmount(a)), 3)) << WriteAmount(a);
        EXPECT_TRUE(IsWrittenSourceLine(SourceLine("a31.12.2099", "(" + WriteAmount(a) + ")"), 3));
    }
    for (const char* amount : {"6&000.00", "1'00.00", "'100.00", "01.00", "1.0", "1.500", "1.000001", "-0.00",
                               "100", ".50", "1,000.00", "", "(1.00", "92'233'720'368'547.75808"})
        EXPECT_FALSE(IsWrittenSourceLine(SourceLine("v-1 31.01.2024", amount), 3)) << amount;
    for (const char* mark : {"v-0 31.01.2024", "v-4 31.01.2024", "v-01 31.01.2024", "v-1 31.11.2024",
                             "v-1 31.00.2024", "v-1 31.01.3024", "v-1 ", "v-131.01.2024", "v 31.01.2024",
                             "v-\xCD"
                             "3 31.01.2024",
                             "3v- 31.01.2024", "29.02.2023", "1.1.2024", "a 31.01.2024"})
        EXPECT_FALSE(IsWrittenSourceLine(SourceLine(mark, "1.00"), 3)) << mark;
    EXPECT_TRUE(IsWrittenSourceLine(SourceLine("31.01.2024", "1.00", "\t-5\t32767"), 3));
    for (const char* codes : {"\t", "\t05", "\t32768", "\tx", "\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11"})
        EXPECT_FALSE(IsWrittenSourceLine(SourceLine("31.01.2024", "1.00", codes), 3)) << codes;
}

TEST(HelpersTest, MatchPatterns)
{
    struct Case {
        const char* pattern;
        const char* text;
        int flags;
        bool match;
    };
    const Case cases[] = {
        {"10*", "1020", 0, true},
        {"[!0-9]*", "1020", 0, false},
        {"*loyer*", "LOYER JANVIER", kFoldUpper | kFoldNone, true},
        {"*loyer*", "LOYER JANVIER", 0, false},
        {"1?2?", "1020", 0, true},
        {"1?2", "1020", 0, false},
        {"[9-0]0*", "1020", 0, true},  // a range in either order
        {"[^a-z]*", "1020", 0, true},
        {"[\\]]", "]", 0, true},  // an escaped member
        {"[a-]", "a", 0, false},  // dangling "-"
        {"[ab", "a", 0, false},   // not closed
        {"[]", "", 0, false},     // empty set
        {"*", "", 0, true},
        {"", "", 0, true},
        {"ca*",
         "\xC7"
         "ai",
         kFoldNone, false},
        {"Ca*",
         "\xC7"
         "ai",
         kFoldNone, true},  // accents removed, case kept
        {"CA*",
         "\xE7"
         "ai",
         kFoldUpper | kFoldNone, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Match(c.pattern, c.text, c.flags), c.match) << c.pattern << " ~ " << c.text;
}

TEST(HelpersTest, MatchTakesTimeProportionalToPatternAndText)
{
    // Backtracking on every "*" would try the 250 letters for each of the
    // ten stars; the table search answers at once.
    EXPECT_FALSE(Match("*a*a*a*a*a*a*a*a*a*a*b", std::string(250, 'a')));
    EXPECT_TRUE(Match("*a*a*a*a*a*a*a*a*a*a*b", std::string(250, 'a') + "b"));
    // Both are cut to 259 characters.
    EXPECT_TRUE(Match("a*", std::string(300, 'a') + "b"));
}

TEST(HelpersTest, Integers)
{
    const std::string text = "  -42x";
    const char* cursor = text.data();
    int32_t value = 0;
    EXPECT_TRUE(ReadInt(cursor, text.data() + text.size(), value));
    EXPECT_EQ(value, -42);
    EXPECT_EQ(*cursor, 'x');
    EXPECT_EQ(ReadInt("2147483647"), 2147483647);
    EXPECT_EQ(ReadInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(ReadInt("2147483648"), 0);  // beyond 32 bits: unreadable
    EXPECT_EQ(ReadInt("abc"), 0);
    EXPECT_EQ(WriteInt(-7, 3), "-007");
    EXPECT_EQ(WriteInt(1234, 0), "1234");
}

TEST(HelpersTest, Amounts)
{
    struct Case {
        const char* text;
        Amount value;
        bool digit;
    };
    const Case cases[] = {
        {"-1'234.5", -123450000, true},
        {"6'000.  ", 600000000, true},
        {"1'234.567891", 123456789, true},
        {"  12", 1200000, true},
        {".5", 50000, true},
        {"abc", 0, false},
        {"", 0, false},
        {"-", 0, false},
        {"92233720368547.75807", INT64_MAX, true},
        {"-92233720368547.75808", INT64_MIN, true},
    };
    for (const Case& c : cases) {
        const ReadAmountResult r = ReadAmount(c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.digit, c.digit) << c.text;
        EXPECT_FALSE(r.overflow) << c.text;
    }
    EXPECT_TRUE(ReadAmount("92233720368547.75808").overflow);
    EXPECT_TRUE(ReadAmount("99999999999999999999").overflow);

    EXPECT_EQ(WriteAmount(100000), "1.00");
    EXPECT_EQ(WriteAmount(123456789012), "1'234'567.89012");
    EXPECT_EQ(WriteAmount(123450000), "1'234.50");
    EXPECT_EQ(WriteAmount(1), "0.00001");
    EXPECT_EQ(WriteAmount(-1), "-0.00001");
    EXPECT_EQ(WriteAmount(-50000), "-0.50");
    EXPECT_EQ(WriteAmount(0), "0.00");
    EXPECT_EQ(WriteAmount(12345678), "123.45678");
    EXPECT_EQ(WriteAmount(INT64_MIN), "-92'233'720'368'547.75808");
    EXPECT_FALSE(AddAmounts(INT64_MAX, 1));
    EXPECT_EQ(AddAmounts(5, -7), -2);
}

TEST(HelpersTest, DayNumbersFollowTheCalendarWith1900ALeapYear)
{
    EXPECT_EQ(D(1, 1, 1900), 0u);
    EXPECT_EQ(D(29, 2, 1900), 59u);
    EXPECT_EQ(D(1, 3, 1900), 60u);
    EXPECT_EQ(D(1, 1, 2024), 45291u);
    EXPECT_EQ(Weekday(D(1, 1, 2024)), 0);  // a Monday
    EXPECT_EQ(Weekday(D(31, 1, 2024)), 2);
    for (Day day : {0u, 59u, 60u, 365u, 366u, 45291u, 45350u, 73049u}) {
        int y = 0, m = 0, d = 0;
        DateFromDay(day, y, m, d);
        EXPECT_EQ(D(d, m, y), day);
    }
    Day out = 0;
    EXPECT_EQ(DayFromDate(2023, 2, 29, out), kDateInvalid);
    EXPECT_EQ(DayFromDate(2100, 1, 1, out), kDateInvalid);
    EXPECT_EQ(DayFromDate(1899, 12, 31, out), kDateInvalid);
    EXPECT_EQ(DateText(0), "");
    EXPECT_EQ(DateText(D(5, 3, 2024)), "05.03.2024");
    EXPECT_EQ(DateText(D(5, 3, 2024), '-'), "05-03-2024");
}

TEST(HelpersTest, ReadDate)
{
    struct Case {
        const char* text;
        Day defaultDay;
        int result;
        Day day;
    };
    const Case cases[] = {
        {"1.2.3", 0, kDateOk, D(1, 2, 2003)},
        {"31.2.2004", 0, kDateInvalid, 0},
        {"31.2.2024", 0, kDateInvalid, 0},
        {"15.06", D(1, 1, 1999), kDateOk, D(15, 6, 1999)},
        {"15.06", 0, kDateInvalid, 0},
        {"5.5.95", 0, kDateOk, D(5, 5, 1995)},
        {"31/01/2024", 0, kDateOk, D(31, 1, 2024)},
        {"x", D(2, 2, 2002), kDateOk, D(2, 2, 2002)},
        {"1.1.99999999999", 0, kDateInvalid, 0},
    };
    for (const Case& c : cases) {
        Day day = 0;
        EXPECT_EQ(ReadDate(c.text, day, c.defaultDay), c.result) << c.text;
        if (c.result == kDateOk) {
            EXPECT_EQ(day, c.day) << c.text;
        }
    }
}

TEST(HelpersTest, MonthScale)
{
    EXPECT_EQ(ToMonthScale(D(1, 1, 1900)), 0);
    EXPECT_EQ(ToMonthScale(D(31, 1, 2024)), 124 * 360 + 29);
    EXPECT_EQ(ToMonthScale(D(29, 2, 2024)), 124 * 360 + 30 + 29);  // last day of February: day 30
    EXPECT_EQ(ToMonthScale(D(28, 2, 2023)), 123 * 360 + 30 + 29);
    EXPECT_EQ(FromMonthScale(124 * 360 + 30 + 29), D(29, 2, 2024));
    EXPECT_EQ(FromMonthScale(123 * 360 + 29), D(31, 1, 2023));
    EXPECT_EQ(FromMonthScale(123 * 360 + 3 * 30 + 29), D(30, 4, 2023));
}

TEST(HelpersTest, PeriodDates)
{
    KestromClock::Set([] { return LocalTime{2024, 3, 14, 10, 0, 0}; });
    struct Case {
        const char* period;
        Day date;
        Day expected;
    };
    const Case cases[] = {
        {"30, 15.03.2003", D(20, 4, 2003), D(1, 5, 2003)},  // start moved to 01.03.2003
        {"30, 15.03.2003", D(1, 3, 2003), D(1, 3, 2003)},
        {"30, 15.03.2003", D(10, 2, 2003), D(1, 2, 2003)},  // before the start: on or before
        {"1", D(20, 4, 2003), D(20, 4, 2003)},
        {"", D(20, 4, 2003), D(20, 4, 2003)},
        {"5,01.01.2024", D(3, 1, 2024), D(6, 1, 2024)},
        {"7, 03.01.2024", D(10, 1, 2024), D(15, 1, 2024)},  // start moved to Monday 01.01.2024
        {"7", D(20, 3, 2024), D(25, 3, 2024)},              // from today's Monday, 11.03.2024
        {"7, not a date", D(20, 3, 2024), D(25, 3, 2024)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeriodDate(c.date, c.period), c.expected) << c.period << " " << DateText(c.date);
    KestromClock::Set({});
}

TEST(HelpersTest, Paths)
{
    EXPECT_EQ(RelativePath("C:\\data\\x\\compta.cre", "C:\\data\\sal.ecs"), "x\\compta.cre");
    EXPECT_EQ(RelativePath("C:\\data\\x\\compta.cre", "D:\\other\\sal.ecs"), "C:\\data\\x\\compta.cre");
    EXPECT_EQ(RelativePath("/d/x/compta.cre", "/d/sal.ecs"), "x/compta.cre");
    EXPECT_EQ(RelativePath("/d/x/compta.cre", "/o/sal.ecs"), "../d/x/compta.cre");
    EXPECT_EQ(RelativePath("/D/X/Compta.cre", "/d/x/y/sal.ecs"), "../Compta.cre");
    EXPECT_EQ(AbsolutePath("x/compta.cre", "/d/sal.ecs"), "/d/x/compta.cre");
    EXPECT_EQ(AbsolutePath("../d/x/compta.cre", "/o/sal.ecs"), "/d/x/compta.cre");
    EXPECT_EQ(AbsolutePath("..\\Compta.cre", "/d/x/y/sal.ecs"), "/d/x/Compta.cre");
    EXPECT_EQ(AbsolutePath("C:\\data\\compta.cre", "/d/sal.ecs"), "C:\\data\\compta.cre");
    EXPECT_EQ(AbsolutePath("/e/compta.cre", "/d/sal.ecs"), "/e/compta.cre");
    EXPECT_EQ(PathBeside("S:\\Paie\\sal (x).ecs", "/d/sal.ecs"), "/d/sal (x).ecs");
    EXPECT_EQ(PathBeside("\\\\srv\\paie\\sal (x).ecs", "/d/sal.ecs"), "/d/sal (x).ecs");
    EXPECT_EQ(PathBeside("S:sal (x).ecs", "/d/sal.ecs"), "/d/sal (x).ecs");
    // Names written on another system: '\\' separates folders and never
    // stays in a name; a name leading out of the base file's folder is the
    // file of its name there.
    EXPECT_EQ(AbsolutePath("..\\outside\\sal (x).ecs", "/d/f/sal.ecs"), "/d/outside/sal (x).ecs");
    EXPECT_EQ(AbsolutePath("a\\.\\b\\..\\c.cre", "/d/sal.ecs"), "/d/a/c.cre");
    EXPECT_EQ(AbsolutePath("../../../c.cre", "/d/sal.ecs"), "/c.cre");
    EXPECT_EQ(PathBeside("../e/sal (x).ecs", "/d/f/sal.ecs"), "/d/f/sal (x).ecs");
    EXPECT_EQ(PathBeside("..\\outside\\sal (x).ecs", "/d/f/sal.ecs"), "/d/f/sal (x).ecs");
    EXPECT_EQ(PathBeside("/e/sal (x).ecs", "/d/f/sal.ecs"), "/d/f/sal (x).ecs");
    EXPECT_EQ(PathBeside("sub\\sal (x).ecs", "/d/f/sal.ecs"), "/d/f/sub/sal (x).ecs");
    EXPECT_EQ(PathBeside("//srv/paie/sal (x).ecs", "/d/sal.ecs"), "/d/sal (x).ecs");
    for (const char* foreign : {"S:Compta 2024.cre", "s:/Compta 2024.cre", "S:\\Compta 2024.cre",
                                "S:", "\\\\srv\\c\\Compta.cre", "//srv/c/Compta.cre", "\\c\\Compta.cre"}) {
        EXPECT_TRUE(ForeignPath(foreign)) << foreign;
        EXPECT_EQ(AbsolutePath(foreign, "/d/sal.ecs"), foreign);
    }
    EXPECT_FALSE(ForeignPath("/c/Compta.cre"));
    EXPECT_FALSE(ForeignPath("c\\Compta.cre"));
    EXPECT_EQ(SetExtension("/d/x.y/Compta 2024.cre", ".crp"), "/d/x.y/Compta 2024.crp");
    EXPECT_EQ(SetExtension("/d/x.y/Compta", "crp"), "/d/x.y/Compta.crp");
    EXPECT_EQ(FolderOf("/d/x/"), "/d/");
    EXPECT_EQ(FileNamePart("C:\\a\\b.ecs"), "b.ecs");
    EXPECT_TRUE(SameFileName("/x/Sal.ECS", "C:\\y\\sal.ecs"));
    EXPECT_EQ(ShiftYear("/d/compta 2003.cre", 0), "/d/compta 2004.cre");
    EXPECT_EQ(ShiftYear("/d/compta03.cre", 0), "/d/compta04.cre");
    EXPECT_EQ(ShiftYear("/d/compta 2003.cre", -1), "/d/compta 2002.cre");
    EXPECT_EQ(ShiftYear("/d/compta99.cre", 0), "/d/compt100.cre");  // stays within eight
    EXPECT_EQ(ShiftYear("/d/c0.cre", -1), "/d/c0.cre");
    EXPECT_EQ(ShiftYear("/d/compta.cre", 0), "/d/compta.cre");
}

}  // namespace
