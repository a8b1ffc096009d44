/*
 * Checks a table of at most 127 holidays: adding, removing, sorting by day and storing inside a
 * chunk. Day and Holiday build the entries, and WriteSjfr and ReadSjfr send a table through a
 * CChunkArchive file with the same sequence of calls, since Serialize serves both directions. An
 * amount follows the table in the chunk, and its value after reading shows whether the table took
 * exactly its own bytes. The language state is shared by the whole process, so the fixture sets it
 * up before each test and resets it afterwards.
 */
#include "duzazore/core/CHolidayTable.h"

#include <gtest/gtest.h>

#include <functional>

#include "duzazore/core/DayNumber.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "gralm32/Fract64.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

int32_t Day(int y, int m, int d)
{
    // DateToDayNumber returns 0 on success. Day numbers of successive dates differ by 1, which the
    // tests use for their date arithmetic.
    int32_t day = 0;
    EXPECT_EQ(DateToDayNumber(y, m, d, day), 0);
    return day;
}

CJourFerie Holiday(const std::string& name, int32_t day, int32_t paid)
{
    CJourFerie h;
    h.name = name;
    h.day = day;
    h.paidByDefault = paid;
    return h;
}

class HolidayTableTest : public ::testing::Test {
protected:
    void SetUp() override { LangInitModules(); }
    void TearDown() override { CLangState::Instance().Reset(); }

    static std::string Path(const std::string& name) { return norvale::testing::TestRoot() + "/" + name; }

    // The holidays inside an "SJFR" chunk, followed by a field of the rest
    // of that chunk, so that a reader that takes too much or too little shows.
    static void WriteSjfr(const std::string& path, CHolidayTable& table)
    {
        CChunkArchive ar;
        ASSERT_EQ(ar.Open(path, false), 0);
        ar.BeginChunk("SJFR", 2);
        table.Serialize(ar);
        Fract64 amount(12345, 2);
        ar.XferFract64(amount);
        ar.EndChunk();
        ar.Close();
        ASSERT_EQ(ar.GetError(), 0);
    }

    // Returns the archive's error; amount is the field after the holidays.
    static int ReadSjfr(const std::string& path, CHolidayTable& table, Fract64* amount = nullptr)
    {
        CChunkArchive ar;
        EXPECT_EQ(ar.Open(path, true), 0);
        ar.BeginChunk("SJFR", 2);
        table.Serialize(ar);
        Fract64 after;
        ar.XferFract64(after);
        ar.EndChunk();
        if (amount)
            *amount = after;
        // The error is fetched before Close, so it tells how the reading went.
        const int error = ar.GetError();
        ar.Close();
        return error;
    }
};

TEST_F(HolidayTableTest, NewHolidaysFallOnSuccessiveDaysFromTheFirstOfJanuary)
{
    CHolidayTable t;
    // AddHoliday uses the day after lastDayUsed and writes that day back. Starting one day before
    // 1 January, the first call gives 1 January and the second 2 January.
    int32_t lastDayUsed = Day(2024, 1, 1) - 1;
    EXPECT_EQ(t.AddHoliday(lastDayUsed), 0);
    EXPECT_EQ(t.AddHoliday(lastDayUsed), 1);
    ASSERT_EQ(t.GetCount(), 2);
    EXPECT_EQ(t.Get(0).name, "nouveau");
    EXPECT_EQ(t.Get(0).day, Day(2024, 1, 1));
    EXPECT_EQ(t.Get(0).paidByDefault, 1);
    EXPECT_EQ(t.Get(1).name, "nouveau");
    EXPECT_EQ(t.Get(1).day, Day(2024, 1, 2));
    EXPECT_EQ(lastDayUsed, Day(2024, 1, 2));

    // After a typed date the next one follows that date.
    lastDayUsed = Day(2024, 8, 1);
    EXPECT_EQ(t.AddHoliday(lastDayUsed), 2);
    EXPECT_EQ(t.Get(2).day, Day(2024, 8, 2));
}

TEST_F(HolidayTableTest, RemovingMovesLaterHolidaysDownAndSortingKeepsEqualDaysInOrder)
{
    CHolidayTable t;
    ASSERT_TRUE(t.Append(Holiday("Noel", Day(2024, 12, 25), 1)));
    ASSERT_TRUE(t.Append(Holiday("Nouvel an", Day(2024, 1, 1), 1)));
    ASSERT_TRUE(t.Append(Holiday("x", Day(2024, 5, 1), 0)));
    ASSERT_TRUE(t.Append(Holiday("Fete A", Day(2024, 8, 1), 1)));
    ASSERT_TRUE(t.Append(Holiday("Fete B", Day(2024, 8, 1), 0)));

    // Index 2 is "x"; both entries behind it move down by one. That leaves four, so index 4 in the
    // next call is just past the end.
    EXPECT_TRUE(t.RemoveHoliday(2));
    EXPECT_FALSE(t.RemoveHoliday(4));
    EXPECT_FALSE(t.RemoveHoliday(-1));
    ASSERT_EQ(t.GetCount(), 4);
    EXPECT_EQ(t.Get(2).name, "Fete A");
    EXPECT_EQ(t.Get(3).name, "Fete B");

    t.SortByDay();
    // The two entries of 1 August must keep the order in which they were added, A before B; an
    // unstable sort could swap them.
    const char* expected[] = {"Nouvel an", "Fete A", "Fete B", "Noel"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.Get(i).name, expected[i]) << i;
}

TEST_F(HolidayTableTest, SjfrRoundTripKeepsNamesDaysAndValues)
{
    CHolidayTable written;
    written.Append(Holiday("Nouvel an", Day(2024, 1, 1), 1));
    // The name holds a single byte above 0x7F, which has to come back unchanged. The escape ends
    // before the t, as that is no hexadecimal digit.
    written.Append(Holiday("F\xEAte nationale", Day(2024, 8, 1), 0));
    written.Append(Holiday("", Day(2024, 12, 25), 1));
    const std::string path = Path("sjfr.bin");
    WriteSjfr(path, written);

    CHolidayTable read;
    // Four old entries against three stored ones: a reader that overwrote in place without
    // shortening the table would leave a count of 4.
    read.Append(Holiday("old", 5, 0));
    read.Append(Holiday("old", 6, 0));
    read.Append(Holiday("old", 7, 0));
    read.Append(Holiday("old", 8, 0));
    Fract64 after;
    ASSERT_EQ(ReadSjfr(path, read, &after), 0);
    EXPECT_EQ(after, Fract64(12345, 2));
    ASSERT_EQ(read.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.Get(i).name, written.Get(i).name) << i;
        EXPECT_EQ(read.Get(i).day, written.Get(i).day) << i;
        EXPECT_EQ(read.Get(i).paidByDefault, written.Get(i).paidByDefault) << i;
    }
}

TEST_F(HolidayTableTest, The128thHolidayIsRefusedAndTheStored127StayIntact)
{
    CHolidayTable t;
    int32_t lastDayUsed = Day(2024, 1, 1) - 1;
    // The count is stored as one signed byte, so 127 is the largest that reads back as itself.
    for (int i = 0; i < CHolidayTable::kMaxHolidays; ++i)
        ASSERT_EQ(t.AddHoliday(lastDayUsed), i);
    t.Get(126).name = "dernier";

    // The expected message is announced before the call that brings it up. Two additions are
    // refused below, yet only one box may appear.
    norvale::testing::TestUi().ExpectMessage(int(CHolidayTable::kTableFullMessage));
    const int32_t before = lastDayUsed;
    EXPECT_EQ(t.AddHoliday(lastDayUsed), -1);
    // A refused addition must not move the date on, or the next holiday added would skip a day.
    EXPECT_EQ(lastDayUsed, before);
    EXPECT_FALSE(t.Append(Holiday("encore", Day(2024, 12, 31), 1)));
    EXPECT_EQ(t.GetCount(), 127);
    const auto boxes = norvale::testing::TestUi().Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("127"), std::string::npos);

    const std::string path = Path("full.bin");
    WriteSjfr(path, t);
    CHolidayTable read;
    Fract64 after;
    ASSERT_EQ(ReadSjfr(path, read, &after), 0);
    EXPECT_EQ(after, Fract64(12345, 2));
    ASSERT_EQ(read.GetCount(), 127);
    EXPECT_EQ(read.Get(0).day, Day(2024, 1, 1));
    EXPECT_EQ(read.Get(126).name, "dernier");
    // The entries run day by day from 1 January, so the last lies 126 days later, on 6 May in the
    // leap year 2024.
    EXPECT_EQ(read.Get(126).day, Day(2024, 1, 1) + 126);
}

TEST_F(HolidayTableTest, NegativeStoredCountIsDamage)
{
    const std::string path = Path("negative.bin");
    {
        CChunkArchive ar;
        ASSERT_EQ(ar.Open(path, false), 0);
        ar.BeginChunk("SJFR", 2);
        int32_t count = 0x80;  // reads back as -128
        // The chunk ends right after the count: neither holidays nor the amount follow.
        ar.XferIntAsByte(count);
        ar.EndChunk();
        ar.Close();
    }
    CHolidayTable t;
    t.Append(Holiday("kept", Day(2024, 1, 1), 1));
    EXPECT_EQ(ReadSjfr(path, t), CChunkArchive::kErrFile);
    // The count has to be checked before the table is emptied; otherwise a damaged file would cost
    // the user the entries already there.
    ASSERT_EQ(t.GetCount(), 1);
    EXPECT_EQ(t.Get(0).name, "kept");
}

}  // namespace
