/*
 * Checks how a year is cut into pay periods: built from a division and a start day, then moved,
 * extended, shortened, shifted to another year, named, and written to and read from a chunk
 * archive. First days are real calendar days, while lengths count months of 30 days, so January
 * and February both have length 30. The record at index GetPeriodCount() closes the table: its
 * first day is where the last period ends, and it has to stay right through each change. Titles
 * come from the language tables, so the fixture loads these before a table is built.
 */
#include "duzazore/core/CPeriodTable.h"

#include <gtest/gtest.h>

#include <functional>

#include "duzazore/core/DayNumber.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "testsupport/TestRoot.h"

namespace {

int32_t Day(int y, int m, int d)
{
    int32_t day = 0;
    // Only EXPECT works here, since ASSERT needs a function returning void. A wrong date is
    // therefore reported, but the test goes on with whatever day holds.
    EXPECT_EQ(DateToDayNumber(y, m, d, day), 0);
    return day;
}

const Fract64 kFull(100);
const Fract64 kNone;

class PeriodTableTest : public ::testing::Test {
protected:
    void SetUp() override { LangInitModules(); }
    // The language state is shared, and one test loads a second language that must not reach the
    // tests after it.
    void TearDown() override { CLangState::Instance().Reset(); }

    static CPeriodTable Built(int division, int year = 2024)
    {
        CPeriodTable table;
        EXPECT_TRUE(table.ResetPeriods(division, Day(year, 1, 1)));
        return table;
    }

    // Leaves out the closing record. A whole year has to give 360, whatever the division and even
    // after starts were moved.
    static int LengthSum(const CPeriodTable& t)
    {
        int sum = 0;
        for (int i = 0; i < t.GetPeriodCount(); ++i)
            sum += t.GetRecord(i).length;
        return sum;
    }

    static std::string Path(const std::string& name) { return norvale::testing::TestRoot() + "/" + name; }

    static void Write(const std::string& path, const std::function<void(CChunkArchive&)>& body)
    {
        // ASSERT leaves only this helper, not the calling test. The error is asked for after
        // Close, so a failure while closing counts too.
        CChunkArchive ar;
        ASSERT_EQ(ar.Open(path, false), 0);
        body(ar);
        ar.Close();
        ASSERT_EQ(ar.GetError(), 0);
    }

    // Reads the file into the table; returns the archive's error.
    static int Read(const std::string& path, CPeriodTable& table)
    {
        CChunkArchive ar;
        EXPECT_EQ(ar.Open(path, true), 0);
        table.Serialize(ar);
        // Taken before Close, so the result is the state Serialize left behind.
        const int error = ar.GetError();
        ar.Close();
        return error;
    }
};

TEST_F(PeriodTableTest, TwelveMonthsCloseTheYearOnTheFirstOfJanuary)
{
    const CPeriodTable t = Built(CPeriodTable::kTwelveMonths);
    ASSERT_EQ(t.GetPeriodCount(), 12);
    for (int i = 0; i < 12; ++i) {
        const CPeriode& p = t.GetRecord(i);
        EXPECT_EQ(p.firstDay, Day(2024, i + 1, 1)) << i;
        // Counted as 30 per month plus the difference of the days: 1.1 to 1.2 gives 30, and so
        // does 1.2 to 1.3 in spite of the 29 real days.
        EXPECT_EQ(p.length, 30) << i;
        EXPECT_EQ(p.month, i);
        EXPECT_EQ(p.monthBit, 1 << i);
        // Without a thirteenth period, December carries both the holiday and the thirteenth salary
        // share.
        const bool december = i == 11;
        EXPECT_EQ(p.holidayRate, december ? kFull : kNone) << i;
        EXPECT_EQ(p.currentMonth, december ? 1 : 0) << i;
        EXPECT_EQ(p.thirteenthRate, december ? kFull : kNone) << i;
    }
    EXPECT_EQ(t.GetRecord(12).firstDay, Day(2025, 1, 1));
    // The last day is the one before the next record's start, which for December needs the closing
    // record.
    EXPECT_EQ(t.GetLastDay(11), Day(2024, 12, 31));
    EXPECT_EQ(t.GetLastDay(1), Day(2024, 2, 29));
    EXPECT_EQ(t.GetRecord(0).title.GetText(), "Janvier");
    EXPECT_EQ(t.GetRecord(11).title.GetText(), "D\xE9"
                                               "cembre");
}

TEST_F(PeriodTableTest, ThirteenMonthsPayTheThirteenthSalaryInAPeriodWithoutDays)
{
    const CPeriodTable t = Built(CPeriodTable::kThirteenMonths);
    ASSERT_EQ(t.GetPeriodCount(), 13);
    const CPeriode& december = t.GetRecord(11);
    const CPeriode& thirteenth = t.GetRecord(12);
    EXPECT_EQ(thirteenth.firstDay, Day(2025, 1, 1));
    EXPECT_EQ(thirteenth.firstDay, t.GetRecord(13).firstDay);
    EXPECT_EQ(thirteenth.length, 0);
    // The day before the next start would lie before the period itself, so a period without days
    // answers with its own start.
    EXPECT_EQ(t.GetLastDay(12), thirteenth.firstDay);  // the end equals the start
    EXPECT_EQ(thirteenth.month, 12);
    EXPECT_EQ(thirteenth.thirteenthRate, kFull);
    EXPECT_EQ(thirteenth.holidayRate, kNone);
    EXPECT_EQ(thirteenth.currentMonth, 0);
    EXPECT_EQ(thirteenth.title.GetText(), "13\xE8me mois");
    EXPECT_EQ(december.holidayRate, kFull);
    EXPECT_EQ(december.currentMonth, 1);
    EXPECT_EQ(december.thirteenthRate, kNone);
    EXPECT_EQ(december.length, 30);
    EXPECT_EQ(t.GetRecord(10).holidayRate, kNone);
}

TEST_F(PeriodTableTest, ShortDivisionsCoverTheYearWithNumberedPeriods)
{
    struct Case {
        // A month has two periods of 15 days or three of 10, so February begins at index 2 or 3,
        // and 24 * 15 and 36 * 10 both give 360.
        int division, count, firstOfFebruary;
    } cases[] = {{CPeriodTable::kFifteenDays, 24, 2}, {CPeriodTable::kTenDays, 36, 3}};
    for (const Case& c : cases) {
        const CPeriodTable t = Built(c.division);
        ASSERT_EQ(t.GetPeriodCount(), c.count);
        EXPECT_EQ(LengthSum(t), 360);
        EXPECT_EQ(t.GetRecord(0).firstDay, Day(2024, 1, 1));
        EXPECT_EQ(t.GetRecord(1).firstDay,
                  c.division == CPeriodTable::kFifteenDays ? Day(2024, 1, 16) : Day(2024, 1, 11));
        EXPECT_EQ(t.GetRecord(c.firstOfFebruary).firstDay, Day(2024, 2, 1));
        EXPECT_EQ(t.GetRecord(c.firstOfFebruary - 1).month, 0);
        EXPECT_EQ(t.GetRecord(c.firstOfFebruary).month, 1);
        EXPECT_EQ(t.GetRecord(c.count - 1).month, 11);
        EXPECT_EQ(t.GetRecord(0).title.GetText(), "1");
        EXPECT_EQ(t.GetRecord(c.count - 1).title.GetText(), std::to_string(c.count));
        EXPECT_EQ(t.GetRecord(c.count - 1).holidayRate, kFull);
        EXPECT_EQ(t.GetRecord(c.count - 1).thirteenthRate, kFull);
        EXPECT_EQ(t.GetRecord(c.count - 2).holidayRate, kNone);
        EXPECT_EQ(t.GetRecord(c.count).firstDay, Day(2025, 1, 1));
    }
}

TEST_F(PeriodTableTest, WeeksBelongToTheMonthOfTheirFourthDayAndSumTo360)
{
    const CPeriodTable t = Built(CPeriodTable::kWeekly);
    ASSERT_EQ(t.GetPeriodCount(), 52);
    // The last week takes up the rest of the year: it starts 51 * 7 = 357 days after 1.1, on
    // 23.12, and runs to 31.12. From 23.12 to 1.1 the 30-day count gives 8.
    EXPECT_EQ(LengthSum(t), 360);
    for (int i = 0; i < 52; ++i)
        EXPECT_EQ(t.GetRecord(i).firstDay, Day(2024, 1, 1) + 7 * i);
    EXPECT_EQ(t.GetRecord(0).month, 0);
    EXPECT_EQ(t.GetRecord(3).month, 0);  // 22.1, fourth day 25.1
    EXPECT_EQ(t.GetRecord(4).month, 1);  // 29.1, fourth day 1.2
    EXPECT_EQ(t.GetRecord(4).monthBit, 2);
    EXPECT_EQ(t.GetRecord(51).month, 11);
    EXPECT_EQ(t.GetRecord(51).holidayRate, kFull);
    EXPECT_EQ(t.GetRecord(51).thirteenthRate, kFull);
    EXPECT_EQ(t.GetRecord(51).currentMonth, 1);
    EXPECT_EQ(t.GetRecord(50).holidayRate, kNone);
    EXPECT_EQ(t.GetRecord(52).firstDay, Day(2025, 1, 1));
    EXPECT_EQ(t.GetRecord(9).title.GetText(), "10");
}

TEST_F(PeriodTableTest, UnknownDivisionChangesNothing)
{
    CPeriodTable t = Built(CPeriodTable::kTwelveMonths);
    // Neither call may touch the table before it has checked the division; the start in 2030 below
    // must not be taken either.
    EXPECT_FALSE(t.BuildPeriodTable(5, Day(2024, 1, 1)));
    EXPECT_FALSE(t.ResetPeriods(-1, Day(2030, 1, 1)));
    EXPECT_EQ(t.GetPeriodCount(), 12);
    EXPECT_EQ(t.GetRecord(0).firstDay, Day(2024, 1, 1));
}

TEST_F(PeriodTableTest, ShiftToAnotherYearKeeps30360Days)
{
    CPeriodTable t = Built(CPeriodTable::kTwelveMonths);
    // 29.2.2024 is the last day of its month and so counts as day 30. February's period is then 29
    // long, and in 2025 the same start has to land on 28.2.
    t.MovePeriodStart(2, Day(2024, 2, 29));  // March starts on the last day of February
    t.ShiftPeriodsToYear(2025);
    EXPECT_EQ(t.GetPeriodCount(), 12);
    EXPECT_EQ(t.GetRecord(0).firstDay, Day(2025, 1, 1));
    EXPECT_EQ(t.GetRecord(1).firstDay, Day(2025, 2, 1));
    EXPECT_EQ(t.GetRecord(2).firstDay, Day(2025, 2, 28));
    EXPECT_EQ(t.GetRecord(3).firstDay, Day(2025, 3, 31));  // day 30 of a 360-day month is its last day
    EXPECT_EQ(t.GetRecord(12).firstDay, Day(2026, 1, 1));
    EXPECT_EQ(t.GetRecord(1).length, 29);
    EXPECT_EQ(t.GetRecord(0).title.GetText(), "Janvier");

    t.ShiftPeriodsToYear(2023);  // back over two years
    EXPECT_EQ(t.GetRecord(2).firstDay, Day(2023, 2, 28));
    EXPECT_EQ(t.GetRecord(12).firstDay, Day(2024, 1, 1));
}

TEST_F(PeriodTableTest, PeriodNamesFollowTheLanguage)
{
    CPeriodTable t = Built(CPeriodTable::kTwelveMonths);
    // The first argument wins when it names a period; with -1 the second one is used instead. An
    // index at or past the period count reads as the total, and two negative ones give an empty
    // name.
    EXPECT_EQ(t.GetPeriodName(0, 5), "Janvier");
    EXPECT_EQ(t.GetPeriodName(-1, 2), "Mars");
    EXPECT_EQ(t.GetPeriodName(12, 0), "TOTAL");
    EXPECT_EQ(t.GetPeriodName(54, 0), "TOTAL");
    EXPECT_EQ(t.GetPeriodName(-1, -2), "");

    // Titles are filled in every language that has a table.
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    // Built again because titles are filled while building: the table from above was made before
    // German was loaded.
    t = Built(CPeriodTable::kTwelveMonths);
    ASSERT_TRUE(LangPop(1));
    EXPECT_EQ(t.GetPeriodName(2, 0), "M\xE4rz");
    EXPECT_EQ(t.GetPeriodName(0, 0), "Januar");
}

TEST_F(PeriodTableTest, MovingAStartLengthensThePreviousPeriodAndShortensTheLast)
{
    CPeriodTable t = Built(CPeriodTable::kTwelveMonths);
    EXPECT_EQ(t.MovePeriodStart(2, Day(2024, 3, 15)), Day(2024, 3, 15));
    // From 1.2 to 15.3 is one month and 14 days: 30 + 14 = 44.
    EXPECT_EQ(t.GetRecord(1).length, 44);  // February
    EXPECT_EQ(t.GetRecord(2).length, 30);
    // The periods after the moved one keep their 30 days, so each start moves along by 14.
    for (int m = 4; m <= 12; ++m)
        EXPECT_EQ(t.GetRecord(m - 1).firstDay, Day(2024, m, 15)) << m;
    // The closing record stays on 1.1.2025, so the last period gives up the 14 days: from 15.12 to
    // 1.1 is 16, and 30 + 44 + 9 * 30 + 16 is 360 again.
    EXPECT_EQ(t.GetRecord(11).length, 16);  // December
    EXPECT_EQ(t.GetRecord(12).firstDay, Day(2025, 1, 1));
    EXPECT_EQ(LengthSum(t), 360);
}

TEST_F(PeriodTableTest, MovingTheFirstPeriodMovesTheEndOfTheYear)
{
    CPeriodTable t = Built(CPeriodTable::kTwelveMonths);
    // No earlier period can take up the difference here, so all starts and the closing record move
    // together and the lengths stay.
    t.MovePeriodStart(0, Day(2024, 2, 1));
    EXPECT_EQ(t.GetRecord(12).firstDay, Day(2025, 2, 1));
    EXPECT_EQ(t.GetLastDay(11), Day(2025, 1, 31));
    EXPECT_EQ(t.GetRecord(11).firstDay, Day(2025, 1, 1));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(t.GetRecord(i).length, 30) << i;
}

TEST_F(PeriodTableTest, MovedStartsArePulledIntoTheirBounds)
{
    CPeriodTable t = Built(CPeriodTable::kTwelveMonths);
    // The lower bound is the previous period's start. Reaching it leaves March with length 0,
    // which is allowed.
    EXPECT_EQ(t.MovePeriodStart(3, Day(2024, 1, 10)), Day(2024, 3, 1));  // not before March's start
    EXPECT_EQ(t.GetRecord(2).length, 0);
    EXPECT_EQ(t.GetRecord(4).firstDay, Day(2024, 4, 1));                // later periods kept their lengths
    // The upper bound is the next start as it stands now: the move before pulled May back to 1.4,
    // so April cannot go further than that.
    EXPECT_EQ(t.MovePeriodStart(3, Day(2024, 9, 1)), Day(2024, 4, 1));  // not after May's start
    EXPECT_EQ(t.MovePeriodStart(0, Day(1999, 6, 1)), CPeriodTable::kEarliestStart);
    EXPECT_EQ(t.GetRecord(0).firstDay, Day(2000, 1, 1));
    EXPECT_EQ(t.GetRecord(12).firstDay, Day(2001, 1, 1));

    // A day of the same 30/360 count is stored but moves nothing else.
    t = Built(CPeriodTable::kTwelveMonths);
    t.MovePeriodStart(2, Day(2024, 3, 30));
    // 30.3 and 31.3 both count as day 30, so the difference is 0 and April's period stays on 30.4,
    // 30 days after 30.3.
    t.MovePeriodStart(2, Day(2024, 3, 31));
    EXPECT_EQ(t.GetRecord(2).firstDay, Day(2024, 3, 31));
    EXPECT_EQ(t.GetRecord(3).firstDay, Day(2024, 4, 30));
}

TEST_F(PeriodTableTest, PeriodsAreAddedUpTo52AndRemovedDownTo10)
{
    CPeriodTable weekly = Built(CPeriodTable::kWeekly);
    EXPECT_FALSE(weekly.CanAddPeriod());
    EXPECT_FALSE(weekly.AddPeriod());
    EXPECT_EQ(weekly.GetPeriodCount(), 52);

    CPeriodTable t = Built(CPeriodTable::kTwelveMonths);
    // The new period is put in at the closing day with length 0, so the year's total does not
    // change, and the closing record moves up to index 13.
    ASSERT_TRUE(t.AddPeriod());
    ASSERT_EQ(t.GetPeriodCount(), 13);
    EXPECT_EQ(t.GetRecord(12).title.GetText(), "13");
    EXPECT_EQ(t.GetRecord(12).length, 0);
    EXPECT_EQ(t.GetRecord(12).firstDay, Day(2025, 1, 1));
    EXPECT_EQ(t.GetRecord(13).firstDay, Day(2025, 1, 1));
    EXPECT_EQ(t.GetRecord(13).month, 13);
    ASSERT_TRUE(t.AddPeriod());
    EXPECT_EQ(t.GetRecord(14).month, 13);  // no month past "14ème"

    t = Built(CPeriodTable::kTwelveMonths);
    // A start off the first of January shows that removing periods keeps the year's own end,
    // 15.1.2025, and does not fall back to the calendar year.
    t.MovePeriodStart(0, Day(2024, 1, 15));
    ASSERT_TRUE(t.RemovePeriod());
    ASSERT_TRUE(t.RemovePeriod());
    EXPECT_EQ(t.GetPeriodCount(), 10);
    EXPECT_FALSE(t.CanRemovePeriod());
    EXPECT_FALSE(t.RemovePeriod());
    EXPECT_EQ(t.GetPeriodCount(), 10);
    EXPECT_EQ(t.GetRecord(10).firstDay, Day(2025, 1, 15));
    // The period that becomes the last takes over the removed ones: 30 + 30 + 30 = 90.
    EXPECT_EQ(t.GetRecord(9).length, 90);
    EXPECT_EQ(LengthSum(t), 360);
}

TEST_F(PeriodTableTest, SperRoundTripRestoresLengthsBitsAndTheClosingRecord)
{
    CPeriodTable written = Built(CPeriodTable::kThirteenMonths);
    // Makes the lengths uneven, so that a reader merely filling in 30 for each period would be
    // noticed.
    written.MovePeriodStart(4, Day(2024, 5, 20));
    written.GetRecord(3).extraFlag = 1;
    written.GetRecord(3).title.SetText("Avr.", 0, 1);
    const std::string path = Path("sper.bin");
    Write(path, [&](CChunkArchive& ar) { written.Serialize(ar); });

    // Read into a table of another division and year, so that a value not restored from the file
    // shows up as a difference.
    CPeriodTable read = Built(CPeriodTable::kWeekly, 2030);
    ASSERT_EQ(Read(path, read), 0);
    ASSERT_EQ(read.GetPeriodCount(), 13);
    for (int i = 0; i <= 13; ++i) {
        const CPeriode& a = written.GetRecord(i);
        const CPeriode& b = read.GetRecord(i);
        EXPECT_EQ(a.firstDay, b.firstDay) << i;
        // Of the closing record only the first day is compared; it holds no period of its own.
        if (i == 13)
            break;
        EXPECT_EQ(a.length, b.length) << i;
        EXPECT_EQ(a.month, b.month) << i;
        EXPECT_EQ(a.monthBit, b.monthBit) << i;
        EXPECT_EQ(a.holidayRate, b.holidayRate) << i;
        EXPECT_EQ(a.thirteenthRate, b.thirteenthRate) << i;
        EXPECT_EQ(a.currentMonth, b.currentMonth) << i;
        EXPECT_EQ(a.extraFlag, b.extraFlag) << i;
        EXPECT_TRUE(a.title.IsEqual(b.title)) << i;
    }
    EXPECT_EQ(read.GetRecord(3).title.GetText(0, 1), "Avr.");
}

TEST_F(PeriodTableTest, SperWithABadCountOrDayIsDamageAndAnAbsentChunkKeepsTheTable)
{
    const std::string bad = Path("bad.bin");
    Write(bad, [](CChunkArchive& ar) {
        ar.BeginChunk("SPER", 1);
        // More than the 52 periods a table can hold. The chunk ends after the count, and the
        // refusal has to leave the old periods and the closing record as they were.
        int16_t count = 60;
        ar.XferShort(count);
        ar.EndChunk();
    });
    CPeriodTable t = Built(CPeriodTable::kTwelveMonths);
    EXPECT_EQ(Read(bad, t), CChunkArchive::kErrFile);
    EXPECT_EQ(t.GetPeriodCount(), 12);
    EXPECT_EQ(t.GetRecord(12).firstDay, Day(2025, 1, 1));

    // A first day outside the calendar is damage too; it does not stay.
    const std::string outside = Path("outside.bin");
    CPeriodTable damaged = Built(CPeriodTable::kTwelveMonths);
    damaged.GetRecord(5).firstDay = 0x7FFFFFF0;
    Write(outside, [&](CChunkArchive& ar) { damaged.Serialize(ar); });
    EXPECT_EQ(Read(outside, t), CChunkArchive::kErrFile);
    EXPECT_EQ(t.GetRecord(4).firstDay, Day(2024, 5, 1));
    // Unlike the bad count, this error leaves a changed table: the damaged day is cleared to 0.
    // The next check therefore starts from a newly built one.
    EXPECT_EQ(t.GetRecord(5).firstDay, 0);

    t = Built(CPeriodTable::kTwelveMonths);
    const std::string other = Path("other.bin");
    Write(other, [](CChunkArchive& ar) {
        // A file without the periods' chunk is no error; the reader leaves the table it was given
        // as it is.
        ar.BeginChunk("SJFR", 2);
        ar.EndChunk();
    });
    EXPECT_EQ(Read(other, t), 0);
    EXPECT_EQ(t.GetPeriodCount(), 12);
    EXPECT_EQ(t.GetRecord(0).firstDay, Day(2024, 1, 1));
}

}  // namespace
