// The grouping criteria's period and sort dialogs, run from the rows.
#include <gtest/gtest.h>

#include "dalvo32/CGroupPeriodState.h"
#include "dalvo32/CGroupingState.h"
#include "dalvo32/CSortState.h"
#include "dalvo32/tests/EngineFixture.h"
#include "kestrom/KestromClock.h"
#include "testsupport/TestUi.h"

namespace dalvo::testing {
namespace {

    using norvale::testing::TestUi;

    class PeriodSortTest : public EngineTest {
    protected:
        void SetUp() override
        {
            EngineTest::SetUp();
            KestromClock::Set([] { return LocalTime{2024, 1, 31, 10, 0, 0}; });
        }
        void TearDown() override
        {
            KestromClock::Set({});
            EngineTest::TearDown();
        }
    };

    TEST_F(PeriodSortTest, PeriodDialogStartsFromTheRowsPeriod)
    {
        CGroupingState grouping(engine);
        const struct {
            const char* period;
            int days;
            Day start;
        } cases[] = {{"1 jour", 1, D(31, 1, 2024)},
                     {"14 jours, 03.01.2024", 14, D(3, 1, 2024)},
                     {", 03.01.2024", 1, D(31, 1, 2024)}};
        for (const auto& c : cases) {
            grouping.rows[0].period = c.period;
            TestUi().ExpectDialog(CGroupPeriodState::kTemplate, platform::kCancel,
                                  [&](platform::DialogState& s) {
                                      auto& period = dynamic_cast<CGroupPeriodState&>(s);
                                      EXPECT_EQ(period.days, c.days) << c.period;
                                      EXPECT_EQ(period.start, c.start) << c.period;
                                  });
            grouping.DefinePeriod();
            EXPECT_EQ(grouping.rows[0].period, c.period);
        }
        grouping.rows[0].period = "14 jours, 03.01.2024";
        TestUi().ExpectDialog(CGroupPeriodState::kTemplate, platform::kOk, [](platform::DialogState& s) {
            auto& period = dynamic_cast<CGroupPeriodState&>(s);
            EXPECT_EQ(period.ReadDays("400"), 360);
            EXPECT_EQ(period.ReadDays("x"), 1);
            EXPECT_FALSE(period.MonthNote());
            period.ReadDays("7");
            EXPECT_EQ(period.ReadStart("nonsense"), D(3, 1, 2024));
            EXPECT_EQ(period.ReadStart("31.01.2024"), D(31, 1, 2024));
            EXPECT_EQ(period.WeekdayText(), "Mercredi");
        });
        grouping.DefinePeriod();
        EXPECT_EQ(grouping.rows[0].period, "7 jours, 29.01.2024");
    }

    TEST_F(PeriodSortTest, SortKeysChangeOnlyOnOk)
    {
        engine.Grouping().SetSortKeys(kSortDate, kSortNone, kSortNone);
        CGroupingState grouping(engine);
        TestUi().ExpectDialog(CSortState::kTemplate, platform::kCancel, [](platform::DialogState& s) {
            auto& sort = dynamic_cast<CSortState&>(s);
            EXPECT_EQ(sort.keys[0], kSortDate);
            sort.keys[1] = kSortAmount;
        });
        grouping.DefineSort();
        EXPECT_EQ(engine.Grouping().SortKey(1), kSortNone);
        TestUi().ExpectDialog(CSortState::kTemplate, platform::kOk, [](platform::DialogState& s) {
            dynamic_cast<CSortState&>(s).keys = {kSortPiece, kSortAmount, kSortKey2};
        });
        grouping.DefineSort();
        EXPECT_EQ(engine.Grouping().SortKey(0), kSortPiece);
        EXPECT_EQ(engine.Grouping().SortKey(2), kSortKey2);
    }

}  // namespace
}  // namespace dalvo::testing
