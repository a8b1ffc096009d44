// The definitions commands hand a dialog's copy back only after OK on a
// writable document.
#include "duzazore/document/CDefinitionCommands.h"

#include <gtest/gtest.h>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDivisionPeriodesState.h"
#include "duzazore/document/CJoursFeriesState.h"
#include "duzazore/document/CSuppressionEmployeState.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "platform/UiService.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

class CDefinitionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        docbuild::AddSpecialItems(m_doc);
        m_doc.SetYear(2024);
        m_doc.GetPeriods().ResetPeriods(CPeriodTable::kTwelveMonths, m_doc.GetYearFirstDay());
        m_doc.SetModifiedFlag(0);
    }
    void TearDown() override { CLangState::Instance().Reset(); }

    CDuzazoreDoc m_doc;
};

TEST_F(CDefinitionCommandsTest, PeriodsMovedToAnotherYearMoveTheDocumentsYear)
{
    m_doc.SelectEmployeePeriod(-1, 12 - 1);
    TestUi().ExpectDialog(CDivisionPeriodesState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CDivisionPeriodesState&>(s);
        state.ChooseDivision(CPeriodTable::kThirteenMonths);
        state.Remove(state.Shown());  // down to 12 periods
        state.Remove(state.Shown());  // and 11
        state.Select(0, state.Shown());
        ASSERT_TRUE(state.LeaveStart("1.1.2025"));
        state.Accept(state.Shown());
    });
    CDefinitionCommands(m_doc).OnPeriods();
    EXPECT_EQ(m_doc.GetPeriodCount(), 11);
    EXPECT_EQ(m_doc.GetYear(), 2025);
    int32_t first = 0;
    DateToDayNumber(2025, 1, 1, first);
    EXPECT_EQ(m_doc.GetYearFirstDay(), first);
    EXPECT_EQ(m_doc.GetCurrentPeriod(), 10);  // the last period left
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(CDefinitionCommandsTest, NothingChangesWithoutOkOrOnAReadOnlyDocument)
{
    const auto addHoliday = [](platform::DialogState& s) {
        auto& state = dynamic_cast<CJoursFeriesState&>(s);
        state.Init();
        state.Accept("F\xEAte nationale", true);
    };
    TestUi().ExpectDialog(CJoursFeriesState::kTemplate, platform::kCancel, addHoliday);
    CDefinitionCommands(m_doc).OnHolidays();
    m_doc.SetReadOnly(true);
    TestUi().ExpectDialog(CJoursFeriesState::kTemplate, platform::kOk, addHoliday);
    CDefinitionCommands(m_doc).OnHolidays();
    EXPECT_EQ(m_doc.GetHolidays().GetCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
    m_doc.SetReadOnly(false);
    TestUi().ExpectDialog(CJoursFeriesState::kTemplate, platform::kOk, addHoliday);
    CDefinitionCommands(m_doc).OnHolidays();
    ASSERT_EQ(m_doc.GetHolidays().GetCount(), 1);
    EXPECT_EQ(m_doc.GetHolidays().Get(0).name, "F\xEAte nationale");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetAutosaveCountdown(), 20);
}

TEST_F(CDefinitionCommandsTest, AnEmployeeWithSalariesIsNotDeleted)
{
    CValueSet* paid = docbuild::AddEmployee(m_doc, 1, "Muller", "Anne");
    docbuild::AddEmployee(m_doc, 2, "Favre", "Luc");
    paid->SetValue(Fract64(5000), docbuild::Special(rub::kSpecialSalaryShown), 6, 0);
    m_doc.SelectEmployeePeriod(m_doc.GetEmployeeIndex(paid), 0);
    TestUi().ExpectMessage(CDefinitionCommands::kMsgHasSalaries);
    CDefinitionCommands(m_doc).OnDeleteEmployee();
    EXPECT_EQ(m_doc.GetEmployeeCount(), 2);

    m_doc.SelectEmployeePeriod(1 - m_doc.GetEmployeeIndex(paid), 0);
    std::string asked;
    const auto name = [&asked](platform::DialogState& s) {
        asked = dynamic_cast<CSuppressionEmployeState&>(s).m_name;
    };
    TestUi().ExpectDialog(CSuppressionEmployeState::kTemplate, platform::kCancel, name);
    CDefinitionCommands(m_doc).OnDeleteEmployee();
    EXPECT_EQ(asked, "FAVRE Luc");
    EXPECT_EQ(m_doc.GetEmployeeCount(), 2);
    TestUi().ExpectDialog(CSuppressionEmployeState::kTemplate, platform::kOk);
    CDefinitionCommands(m_doc).OnDeleteEmployee();
    ASSERT_EQ(m_doc.GetEmployeeCount(), 1);
    EXPECT_EQ(m_doc.GetEmployee(0), paid);
    EXPECT_TRUE(m_doc.IsModified());
}

}  // namespace
