/*
 * Checks how the entries waiting in a slot are sorted, gathered by grouping rules and handed over
 * as a series. A test writes its lines through the fixture, sets sort keys or rules where it needs
 * them, and compares the slot's grouped list with the expected lines as text. The lines handed
 * over are objects apart from the entries written: the entries stay where they are, and those
 * taken are marked with the series number, so both sides are looked at.
 */
#include <gtest/gtest.h>

#include "dalvo32/CPostingEngine.h"
#include "dalvo32/tests/EngineFixture.h"

namespace {

using namespace dalvo;
using namespace dalvo::testing;

const Day kJan31 = D(31, 1, 2024);

class CPostingEngineHandOverTest : public EngineTest {
protected:
    // Sorts and hands slot 0 over into series 1.
    const std::vector<std::unique_ptr<CPostingEntry>>& HandOver(int32_t series = 1)
    {
        // The reference returned points into the slot itself, so a second hand-over changes the
        // list an earlier call gave back.
        engine.Sort();
        engine.HandOver(0, series);
        return engine.Slot(0).grouped;
    }

    void Rule(int i, const std::string& period, const std::string& debit, const std::string& credit,
              const std::string& piece, const std::string& labelPattern, const std::string& label)
    {
        // A failed assertion here leaves this helper but not the calling test, which then goes on
        // without the rule.
        ASSERT_TRUE(
            engine.Grouping().SetRule(i, CGroupingRule{period, debit, credit, piece, labelPattern, label}));
    }

    static std::string Text(const CPostingEntry& e)
    {
        return DateText(e.date) + " " + e.debit + "/" + e.credit + " " + e.amountText + " " + e.label;
    }
};

TEST_F(CPostingEngineHandOverTest, SortKeysOrderWithinEachSeries)
{
    Write(kJan31, "5700", "2270", "1", 0, "b");
    Write(kJan31, "5000", "1020", "2", 0, "a");
    Write(kJan31, "5000", "1020", "3", 0, "c");
    engine.Sort();
    EXPECT_EQ(engine.Sorted()[0]->label, "b");  // keys 0 0 0: written order
    // Debit decides first and amount second: the two 5000 lines come before 5700, and 2 stands
    // before 3, which gives a, c, b.
    engine.Grouping().SetSortKeys(kSortDebit, kSortAmount, 0);
    engine.Sort();
    EXPECT_EQ(engine.Sorted()[0]->label, "a");
    EXPECT_EQ(engine.Sorted()[1]->label, "c");
    engine.Grouping().SetSortKeys(kSortLabel, 0, 0);
    const_cast<CPostingEntry&>(Entry(0)).series = 0;  // an earlier series goes first whatever its keys
    engine.Sort();
    EXPECT_EQ(engine.Sorted()[0]->label, "b");
    EXPECT_EQ(engine.Sorted()[1]->label, "a");
}

TEST_F(CPostingEngineHandOverTest, LinesWithoutRuleStayOneLineEach)
{
    // The payroll's lines of one account pair for two employees.
    Write(kJan31, "5000", "1020", "6'000.  ", 0, "Salaire Dupont");
    Write(kJan31, "5000", "1020", "5'000.  ", 0, "Salaire Martin");
    const auto& grouped = HandOver();
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(Text(*grouped[0]), "31.01.2024 5000/1020 6'000.00 Salaire Dupont");
    EXPECT_EQ(Text(*grouped[1]), "31.01.2024 5000/1020 5'000.00 Salaire Martin");
    EXPECT_EQ(grouped[0]->series, 1);
    EXPECT_EQ(grouped[0]->transferredSeries, 1);
    // The line handed over has a unique number of its own; the entry it came from just gets the
    // series mark.
    EXPECT_NE(grouped[0]->uniqueNumber, Entry(0).uniqueNumber);
    EXPECT_EQ(Entry(0).transferredSeries, 1);
}

TEST_F(CPostingEngineHandOverTest, RuleGathersLinesOfTheSameAccounts)
{
    Rule(0, "30, 15.03.2003", "50*", "1020", "", "", "Salaires");
    engine.SetKind(kPayrollKind);
    // With the payroll kind and this posting date set, the lines go out dated 20.01.2024 instead
    // of their own 31.01.2024, whether a rule gathered them or not.
    engine.SetPostingDate(D(20, 1, 2024));
    Write(kJan31, "5000", "1020", "6'000.  ", 0, "Salaire Dupont");
    Write(kJan31, "5000", "1020", "5'000.  ", 0, "Salaire Martin");
    Write(kJan31, "5700", "2270", "318.  ", 0, "AVS");
    Write(kJan31, "5000", "1020", "0", 0, "Nothing");  // no amount, no line
    const auto& grouped = HandOver();
    ASSERT_EQ(grouped.size(), 2u);
    // The gathering copy takes the place of the last line it gathered.
    EXPECT_EQ(Text(*grouped[0]), "20.01.2024 5000/1020 11'000.00 Salaires");
    EXPECT_EQ(Text(*grouped[1]), "20.01.2024 5700/2270 318.00 AVS");
    EXPECT_EQ(grouped[0]->periodDate, D(1, 2, 2024));
    EXPECT_EQ(grouped[0]->rule, 0);
    EXPECT_EQ(grouped[1]->rule, kNoRule);
    EXPECT_EQ(Entry(3).transferredSeries, 1);
}

TEST_F(CPostingEngineHandOverTest, OneSidedRuleAddsACounterpartLine)
{
    // The dots leave the debit side open, so the rule takes lines by their credit 1020 alone;
    // 5700/2270 does not match and passes unchanged.
    Rule(0, "1", "...", "1020", "P", "", "Paiement salaires");
    Write(kJan31, "5000", "1020", "600", 0, "Dupont");
    Write(kJan31, "5000", "1020", "400", 0, "Martin");
    Write(kJan31, "5700", "2270", "30", 0, "AVS");
    const auto& grouped = HandOver();
    // The debit side is dropped from each line and gathered in one line.
    ASSERT_EQ(grouped.size(), 4u);
    EXPECT_EQ(Text(*grouped[0]), "31.01.2024 .../1020 600.00 Dupont");
    EXPECT_EQ(Text(*grouped[1]), "31.01.2024 .../1020 400.00 Martin");
    // The counterpart carries the debit account the two lines lost and their sum, 600 + 400, with
    // the piece and label of the rule.
    EXPECT_EQ(Text(*grouped[2]), "31.01.2024 5000/... 1'000.00 Paiement salaires");
    EXPECT_EQ(grouped[2]->piece, "P");
    EXPECT_EQ(grouped[2]->counterpartState, kHandedToRun);
    EXPECT_EQ(Text(*grouped[3]), "31.01.2024 5700/2270 30.00 AVS");
}

TEST_F(CPostingEngineHandOverTest, NeighboursAreMerged)
{
    // A line with the two accounts exchanged counts against its neighbour: 100.00 - 30.00 leaves
    // 70.00 on 1000/2000. Equal accounts add up, 1 + 2 = 3.00. The labels agree within each pair;
    // lines with different labels stay apart, as the two salaries above do.
    Write(kJan31, "1000", "2000", "100.00", 0, "x");
    Write(kJan31, "2000", "1000", "30.00", 0, "x");
    Write(kJan31, "5000", "1020", "1", 0, "y");
    Write(kJan31, "5000", "1020", "2", 0, "y");
    const auto& grouped = HandOver();
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(Text(*grouped[0]), "31.01.2024 1000/2000 70.00 x");
    EXPECT_EQ(Text(*grouped[1]), "31.01.2024 5000/1020 3.00 y");
}

TEST_F(CPostingEngineHandOverTest, NegativeAmountsChangeSides)
{
    Write(kJan31, "1000", "2000", "-50.00", 0, "x");
    const auto& grouped = HandOver();
    ASSERT_EQ(grouped.size(), 1u);
    // The sign is expressed by exchanging debit and credit, and the text shows the amount in
    // parentheses.
    EXPECT_EQ(Text(*grouped[0]), "31.01.2024 2000/1000 (50.00) x");
}

TEST_F(CPostingEngineHandOverTest, AutomaticMultipleEntryGoesOutAsSimpleLines)
{
    Write(kJan31, "5000", "", "60.00", 0, "a");
    Write(kJan31, "5700", "", "40.00", 0, "b");
    // This line closes the group, 60.00 + 40.00 against 100.00, and gives its account 1020 to both
    // others, so two lines go out instead of three.
    Write(kJan31, "", "1020", "100.00", 0, "c");
    const auto& grouped = HandOver();
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(grouped[0]->fullDebit, "5000");
    EXPECT_EQ(grouped[0]->fullCredit, "1020");
    EXPECT_EQ(grouped[1]->fullDebit, "5700");
    EXPECT_EQ(grouped[1]->fullCredit, "1020");
    EXPECT_EQ(Entry(2).transferredSeries, 1);  // the closing line is only marked
}

TEST_F(CPostingEngineHandOverTest, EarlierSeriesStayAndAnnulledEntriesAreLeft)
{
    Write(kJan31, "5000", "1020", "1", 0, "first");
    // The first series is handed over before the next lines are written; the second hand-over must
    // add to the list and leave series 1 as it was.
    HandOver(1);
    Write(kJan31, "5700", "2270", "2", 0, "second");
    Write(kJan31, "5700", "2270", "3", 0, "annulled");
    const_cast<CPostingEntry&>(Entry(2)).annulled = 1;
    const auto& grouped = HandOver(2);
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(grouped[0]->label, "first");
    EXPECT_EQ(grouped[0]->transferredSeries, 1);
    EXPECT_EQ(grouped[1]->label, "second");
    EXPECT_EQ(grouped[1]->transferredSeries, 2);
    EXPECT_EQ(Entry(2).transferredSeries, 0);
}

TEST_F(CPostingEngineHandOverTest, RuleAccessors)
{
    CGroupingRule rule;
    EXPECT_FALSE(engine.Grouping().GetRule(0, rule));
    Rule(2, "7", "10*", "", "", "*loyer*", "Loyers");
    // The count is the highest index set plus one, so rule 2 alone gives 3, with 0 and 1 left
    // empty.
    EXPECT_EQ(engine.Grouping().Count(), 3);
    ASSERT_TRUE(engine.Grouping().GetRule(2, rule));
    EXPECT_EQ(rule.label, "Loyers");
    EXPECT_FALSE(engine.Grouping().SetRule(50, rule));
    // Setting a rule at a lower index drops those after it: the count falls from 3 to 1.
    EXPECT_TRUE(engine.Grouping().SetRule(0, rule));
    EXPECT_EQ(engine.Grouping().Count(), 1);
    // Keys outside the valid range, here 9 and -1, are stored as 0.
    engine.Grouping().SetSortKeys(1, 9, -1);
    EXPECT_EQ(engine.Grouping().SortKey(0), 1);
    EXPECT_EQ(engine.Grouping().SortKey(1), 0);
    EXPECT_EQ(engine.Grouping().SortKey(2), 0);
    // The label pattern of a gathering rule ignores case and accents.
    CPostingEntry e;
    // The credit pattern of the rule is empty and puts no condition on the entry, whose credit is
    // not set; the debit must fit 10*, which 1020 does and 2020 does not.
    e.fullDebit = "1020";
    e.label = "LOYER JANVIER";
    EXPECT_TRUE(rule.GroupsEntry(e));
    e.fullDebit = "2020";
    EXPECT_FALSE(rule.GroupsEntry(e));
}

}  // namespace
