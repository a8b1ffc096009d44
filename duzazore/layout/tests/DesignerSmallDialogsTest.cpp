// The designer's small dialogs as tables: the presentation kind, the
// period cumul, the employee cumul and the grid steps.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "duzazore/layout/CCumulEmployesState.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGrilleState.h"
#include "duzazore/layout/CPeriodeCumulState.h"
#include "duzazore/layout/CPresTypeState.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

TEST(DesignerSmallDialogsTest, KindAndPeriodOfAPresentation)
{
    struct Case {
        int32_t kind;
        int32_t period;
        int kindButton;
        int periodButton;
    };
    const Case cases[] = {
        {CGraList::kUndefined, CGraList::kMonth, CPresTypeState::kEmployeeList, CPresTypeState::kMonth},
        {CGraList::kEmployeeList, CGraList::kYear, CPresTypeState::kEmployeeList, CPresTypeState::kYear},
        {CGraList::kCompany, CGraList::kQuarter, CPresTypeState::kCompany, CPresTypeState::kQuarter},
        {CGraList::kCompanyToo, CGraList::kMonth, CPresTypeState::kCompany, CPresTypeState::kMonth},
        {CGraList::kEachEmployee, CGraList::kMonth, CPresTypeState::kEachEmployee, CPresTypeState::kMonth},
        {7, CGraList::kMonth, 0, CPresTypeState::kMonth},
    };
    for (const Case& c : cases) {
        const CPresTypeState state(c.kind, c.period);
        EXPECT_EQ(state.KindButton(), c.kindButton) << c.kind;
        EXPECT_EQ(state.PeriodButton(), c.periodButton) << c.kind;
        EXPECT_EQ(state.Period(), c.period) << c.kind;
    }
    // Without a kind button the kind stays.
    EXPECT_EQ(CPresTypeState(7, CGraList::kMonth).Kind(), 7);
    EXPECT_EQ(CPresTypeState(CGraList::kCompanyToo, CGraList::kMonth).Kind(), CGraList::kCompany);
}

TEST(DesignerSmallDialogsTest, AnUndefinedKindIsAskedForOnce)
{
    CGraList list;
    list.SetKindAndPeriod(CGraList::kUndefined, CGraList::kMonth);
    TestUi().ExpectDialog(CPresTypeState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CPresTypeState&>(s);
        EXPECT_EQ(state.KindButton(), CPresTypeState::kEmployeeList);
        state.SetPeriodButton(CPresTypeState::kYear);
    });
    CPresTypeState::CheckKind(list);
    EXPECT_EQ(list.GetKind(), CGraList::kEmployeeList);
    EXPECT_EQ(list.GetPeriodKind(), CGraList::kYear);
    // A kind set: nothing asked.
    CPresTypeState::CheckKind(list);
}

TEST(DesignerSmallDialogsTest, PeriodCumulBothWays)
{
    for (const int32_t value : {0, -1, -2, -3, 1, 0x1000, 0x2000, 0x3FFF, 0x0A5})
        EXPECT_EQ(CPeriodeCumulState(value).Value(), value) << value;
    CPeriodeCumulState state(-1);
    EXPECT_FALSE(state.MonthsEnabled());
    state.SetMonth(12, true);  // the 13th month
    EXPECT_TRUE(state.MonthsEnabled());
    EXPECT_EQ(state.Value(), 0x1000);
    state.SetMonth(12, false);
    EXPECT_EQ(state.Value(), 0);  // no month: the current month
    EXPECT_TRUE(CPeriodeCumulState(0x2001).MonthTicked(13));
}

TEST(DesignerSmallDialogsTest, EmployeeCumulIsTheButtonsPosition)
{
    for (int32_t value = 0; value < CCumulEmployesState::kButtons; ++value)
        EXPECT_EQ(CCumulEmployesState(value).Value(), value);
    EXPECT_EQ(CCumulEmployesState(9).Value(), 0);
}

TEST(DesignerSmallDialogsTest, GridStepsInUnitsOrMillimetres)
{
    CGrilleState state(11, 8, false, true);
    EXPECT_EQ(state.Text(state.StepX()), "11");
    state.SetMillimetres(true, {"11", "8"});
    EXPECT_EQ(state.Text(state.StepX()), "2.75");
    EXPECT_EQ(state.Text(state.StepY()), "2.00");
    // What is shown is converted: 3.5 mm typed before switching back.
    state.SetMillimetres(false, {"3.5", "2.00"});
    EXPECT_EQ(state.StepX(), 14);
    EXPECT_EQ(state.Text(state.StepX()), "14");
    state.Accept({"x", "20"});
    EXPECT_EQ(state.StepX(), 0);
    EXPECT_EQ(state.StepY(), 20);
    EXPECT_TRUE(state.Magnetic());
}

}  // namespace
