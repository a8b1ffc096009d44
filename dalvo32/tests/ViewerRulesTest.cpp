// The rules of the viewer, the grouping criteria and the posting dialog's
// hand-over between them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "dalvo32/CGroupingState.h"
#include "dalvo32/CPostingState.h"
#include "dalvo32/CViewEntriesState.h"
#include "dalvo32/tests/EngineFixture.h"
#include "kestrom/KestromClock.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace dalvo::testing {
namespace {

    using norvale::testing::TestUi;

    class ViewerRulesTest : public EngineTest {
    protected:
        void TearDown() override
        {
            KestromClock::Set({});
            EngineTest::TearDown();
        }
    };

    TEST_F(ViewerRulesTest, SeriesAndDatesStayWithinTheirBounds)
    {
        ASSERT_EQ(Write(D(10, 1, 2024), "5000", "1020", "10"), 0);
        ASSERT_EQ(Write(D(20, 1, 2024), "5000", "1020", "20"), 0);
        CViewEntriesState view(engine);
        view.highest = 5;
        const struct {
            const char* typed;
            int32_t kept;
        } cases[] = {{"0", 1}, {"a", 1}, {"3", 3}, {"6", 5}};
        for (const auto& c : cases)
            EXPECT_EQ(view.ReadFirst(c.typed), c.kept) << c.typed;
        // A first series above the last raises the last, and the other way round.
        view.first = view.last = 2;
        view.ReadFirst("4");
        EXPECT_EQ(view.last, 4);
        view.ReadLast("1");
        EXPECT_EQ(view.first, 1);

        EXPECT_EQ(view.lowDate, D(10, 1, 2024));
        EXPECT_EQ(view.highDate, D(20, 1, 2024));
        EXPECT_EQ(view.ReadFirstDate("01.01.2024"), D(10, 1, 2024));
        EXPECT_EQ(view.ReadFirstDate("nonsense"), D(10, 1, 2024));
        EXPECT_EQ(view.ReadLastDate("15.01.2024"), D(15, 1, 2024));
        EXPECT_EQ(view.ReadFirstDate("18.01.2024"), D(18, 1, 2024));
        EXPECT_EQ(view.lastDate, D(18, 1, 2024));
    }

    TEST_F(ViewerRulesTest, ExportHoldsTheEntryLinesOfEverySeries)
    {
        ASSERT_EQ(Write(D(10, 1, 2024), "5000", "1020", "10"), 0);
        ASSERT_EQ(Write(D(20, 1, 2024), "5700", "2270", "20"), 0);
        CViewEntriesState view(engine);
        const std::string path = norvale::testing::TestRoot() + "/export.txt";
        const mode_t umaskBefore = umask(022);
        ASSERT_TRUE(view.Export(path));
        umask(umaskBefore);
        // The entries name employees and their pay: as private as a payroll file.
        struct stat st { };
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(norvale::testing::ReadFileBytes(path),
                  "10.01.2024\t5000\t1020\tS-1\tSalaires\t10.00\t\t\t\t\r\n"
                  "20.01.2024\t5700\t2270\tS-1\tSalaires\t20.00\t\t\t\t\r\n");
        EXPECT_FALSE(view.Export(norvale::testing::TestRoot() + "/nowhere/export.txt"));
        EXPECT_FALSE(view.ColumnUsed(7));
        EXPECT_TRUE(view.ColumnUsed(4));
    }

    TEST_F(ViewerRulesTest, GroupingRowsAreWrittenBackExactly)
    {
        CGroupingState empty(engine);
        ASSERT_EQ(empty.rows.size(), 1u);
        EXPECT_EQ(empty.rows[0].period, "1 jour");
        EXPECT_FALSE(empty.CanDelete());
        for (int i = 0; i < 49; ++i)
            empty.Add();
        EXPECT_EQ(empty.rows.size(), 50u);
        EXPECT_FALSE(empty.CanAdd());
        empty.Add();
        EXPECT_EQ(empty.rows.size(), 50u);

        CGroupingState three(engine);
        three.rows = {{"1 jour", "5000", "", "", "Sal* > Salaires"},
                      {"1 jour", "5700", "", "", "AVS"},
                      {"1 jour", "6000", "", "", ""}};
        three.current = 0;
        three.Delete();
        EXPECT_EQ(three.current, 1);
        three.MoveUp();
        three.Store();
        CGroupingRule rule;
        EXPECT_EQ(engine.Grouping().Count(), 2);
        ASSERT_TRUE(engine.Grouping().GetRule(0, rule));
        EXPECT_EQ(rule.debit, "6000");
        ASSERT_TRUE(engine.Grouping().GetRule(1, rule));
        EXPECT_EQ(rule.debit, "5700");
        EXPECT_EQ(rule.labelPattern, "AVS");
        EXPECT_EQ(rule.label, "");
        const auto split = CGroupingState::SplitLabel("Sal* > Salaires > mois");
        EXPECT_EQ(split[0], "Sal*");
        EXPECT_EQ(split[1], "Salaires > mois");
    }

    TEST_F(ViewerRulesTest, PeriodChoicesStartOnTheirFirstDay)
    {
        // A Wednesday.
        KestromClock::Set([] { return LocalTime{2024, 1, 31, 10, 0, 0}; });
        CGroupingState grouping(engine);
        const char* expected[] = {"1 jour", "7 jours, 29.01.2024", "30 jours, 01.01.2024"};
        for (int choice = 0; choice < 3; ++choice) {
            grouping.ChoosePeriod(choice);
            EXPECT_EQ(grouping.rows[0].period, expected[choice]) << choice;
        }
        EXPECT_EQ(CGroupingState::Normalised("7, 31.01.2024"), "7 jours, 29.01.2024");
        EXPECT_EQ(CGroupingState::Normalised("0"), "1 jour");
    }

    TEST_F(ViewerRulesTest, PostingDialogAlternatesGroupingAndViewer)
    {
        ASSERT_EQ(Write(D(10, 1, 2024), "5000", "1020", "10"), 0);
        engine.Sort();
        CPostingState posting(engine);
        posting.kind = kPayrollKind;
        posting.date = D(31, 1, 2024);
        for (int round = 0; round < 3; ++round) {
            TestUi().ExpectDialog(CGroupingState::kTemplate, CGroupingState::kViewAnswer);
            TestUi().ExpectDialog(CViewEntriesState::kTemplate, CViewEntriesState::kGroupingsAnswer,
                                  [](platform::DialogState& s) {
                                      auto& view = dynamic_cast<CViewEntriesState&>(s);
                                      EXPECT_EQ(view.tab, 1);
                                      EXPECT_EQ(view.engine.DisplayRows(view.Filter()).size(), 2u);
                                  });
        }
        TestUi().ExpectDialog(CGroupingState::kTemplate, platform::kOk);
        CPostingState::Step step = CPostingState::Step::Grouping;
        int runs = 0;
        while (step != CPostingState::Step::None && runs < 10) {
            step = posting.Run(step);
            ++runs;
        }
        EXPECT_EQ(runs, 7);
        EXPECT_TRUE(TestUi().Verify());
        TestUi().ExpectDialog(CViewEntriesState::kTemplate, platform::kOk, [](platform::DialogState& s) {
            EXPECT_EQ(dynamic_cast<CViewEntriesState&>(s).tab, 0);
        });
        EXPECT_EQ(posting.Run(CPostingState::Step::Viewer), CPostingState::Step::None);
    }

}  // namespace
}  // namespace dalvo::testing
