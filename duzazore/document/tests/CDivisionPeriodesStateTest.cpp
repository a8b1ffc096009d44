// The period dialog's rules on a copy of the document's table.
#include "duzazore/document/CDivisionPeriodesState.h"

#include <gtest/gtest.h>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "testsupport/TestRoot.h"

namespace {

// A date that DateToDayNumber does not convert leaves the 0 set here, so an expected value built
// from a wrong date would be day number 0 and not a leftover value.
int32_t Day(int year, int month, int day)
{
    int32_t out = 0;
    DateToDayNumber(year, month, day, out);
    return out;
}

class CDivisionPeriodesStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        m_doc.SetYear(2024);
        // Starting the twelve months on the year's first day puts period k on the first of month k
        // + 1, which the expected dates below count on: period 2 is March.
        m_doc.GetPeriods().ResetPeriods(CPeriodTable::kTwelveMonths, m_doc.GetYearFirstDay());
    }
    void TearDown() override { CLangState::Instance().Reset(); }

    // Shows period k and types its start.
    static void MoveStart(CDivisionPeriodesState& state, int k, const char* date)
    {
        // Select also saves the edits it is given into the period shown until now. Handing back
        // Shown() unchanged keeps that save from altering anything, and LeaveStart then acts on
        // period k.
        state.Select(k, state.Shown());
        ASSERT_TRUE(state.LeaveStart(date));
    }

    CDuzazoreDoc m_doc;
};

TEST_F(CDivisionPeriodesStateTest, AMovedStartShiftsTheLaterPeriodsAndTheLastAbsorbsIt)
{
    CDivisionPeriodesState state(m_doc);
    EXPECT_EQ(state.LineText(2), "01.03.2024  Mars");
    MoveStart(state, 2, "15.3.2024");
    const CPeriodTable& table = state.Table();
    EXPECT_EQ(table.GetRecord(1).length, 44);
    // The 14 days by which March moved are passed on to each later start: April, k = 3, goes from
    // the 1st to the 15th. The year's end stays put, so December loses those days.
    for (int k = 3; k < 12; ++k)
        EXPECT_EQ(table.GetRecord(k).firstDay, Day(2024, k + 1, 15)) << k;
    EXPECT_EQ(table.GetRecord(11).length, 16);
    EXPECT_EQ(table.GetLastDay(11), Day(2024, 12, 31));
    EXPECT_EQ(state.DayText(table.GetLastDay(1)), "14.03.2024");
    // The document keeps its table until OK.
    EXPECT_EQ(m_doc.GetPeriods().GetRecord(2).firstDay, Day(2024, 3, 1));
    // A typed start beyond the next period's is pulled back to it.
    MoveStart(state, 5, "1.1.2025");
    // After the first move June starts on 15 June and July on 15 July. The typed date lies past
    // July's start, so June is set to 15 July, the same day as its neighbour.
    EXPECT_EQ(table.GetRecord(5).firstDay, Day(2024, 7, 15));
}

TEST_F(CDivisionPeriodesStateTest, MovingTheFirstStartMovesTheYearEnd)
{
    CDivisionPeriodesState state(m_doc);
    MoveStart(state, 0, "1.2.2024");
    // Here the last period does not absorb the move: the end follows the start by a month, from 31
    // December 2024 to 31 January 2025.
    EXPECT_EQ(state.Table().GetLastDay(11), Day(2025, 1, 31));
    EXPECT_EQ(state.SpinMinimum(), Day(2024, 2, 1) - 20);
}

TEST_F(CDivisionPeriodesStateTest, ThirteenMonthsEndOnTheirStartWithTheThirteenthSalary)
{
    CDivisionPeriodesState state(m_doc);
    state.ChooseDivision(CPeriodTable::kThirteenMonths);
    ASSERT_EQ(state.Table().GetPeriodCount(), 13);
    state.Select(12, state.Shown());
    EXPECT_EQ(state.Table().GetRecord(12).firstDay, Day(2025, 1, 1));
    // The thirteenth period is one day long and lies just after the year: its first and last day
    // are both 1 January 2025.
    EXPECT_EQ(state.Table().GetLastDay(12), Day(2025, 1, 1));
    const CDivisionPeriodesState::Edits shown = state.Shown();
    EXPECT_TRUE(shown.thirteenth);
    EXPECT_FALSE(shown.holidays);
    // The controls' answers are saved when another period is shown.
    CDivisionPeriodesState::Edits edits = shown;
    edits.title = "";
    edits.holidays = true;
    edits.currentMonth = true;
    edits.month = 13;
    // The edits belong to period 12, the one shown until this call, and are stored there, not in
    // period 0, which is only shown next.
    state.Select(0, edits);
    const CPeriode& thirteenth = state.Table().GetRecord(12);
    EXPECT_EQ(thirteenth.title.GetText(), "13\xE8me mois");  // an empty edit keeps the title
    // The yes or no of the holidays box is stored as a rate: ticked gives 100.
    EXPECT_EQ(thirteenth.holidayRate, Fract64(100));
    EXPECT_EQ(thirteenth.currentMonth, 1);
    // The month is kept as a bit at its own number, so month 13 gives 8192.
    EXPECT_EQ(thirteenth.monthBit, 1 << 13);
}

TEST_F(CDivisionPeriodesStateTest, PeriodsAreAddedUpTo52AndRemovedDownTo10)
{
    CDivisionPeriodesState state(m_doc);
    state.ChooseDivision(CPeriodTable::kWeekly);
    EXPECT_FALSE(state.CanAdd());
    EXPECT_TRUE(state.CanRemove());
    state.ChooseDivision(CPeriodTable::kTwelveMonths);
    state.Remove(state.Shown());
    state.Remove(state.Shown());
    EXPECT_EQ(state.Table().GetPeriodCount(), 10);
    // Twelve less two leaves ten periods, and the selection falls on the last, index 9. Adding one
    // then shows the new period, index 10, titled with its number counted from one.
    EXPECT_EQ(state.Pending(), 9);
    EXPECT_FALSE(state.CanRemove());
    state.Add(state.Shown());
    EXPECT_EQ(state.Pending(), 10);
    EXPECT_EQ(state.Shown().title, "11");
    EXPECT_EQ(state.DivisionCount(), CPeriodTable::kDivisionCount);
}

TEST_F(CDivisionPeriodesStateTest, TheSuiteModeOffersTheMonthlyDivisionsOnly)
{
    const std::string path = norvale::testing::TestRoot() + "/suite.sal6";
    ASSERT_TRUE(m_doc.SaveFile(path));
    CDocumentContext::Get().suiteMode = true;
    CDuzazoreDoc suite;
    const bool loaded = suite.LoadFile(path);
    // The flag is put back before the load is asserted, so a failed load cannot leave it set for
    // later tests. The state built afterwards still offers two divisions: the document remembers
    // the mode it was loaded in.
    CDocumentContext::Get().suiteMode = false;
    ASSERT_TRUE(loaded);
    CDivisionPeriodesState state(suite);
    EXPECT_EQ(state.DivisionCount(), 2);
    state.ChooseDivision(CPeriodTable::kWeekly);  // not offered: nothing changes
    EXPECT_EQ(state.Table().GetPeriodCount(), 12);
}

}  // namespace
