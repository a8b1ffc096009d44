// The year's turn in the program's window: a year made month by month to
// December, Fichier > Nouvelle année (with and without the previous year's
// data kept), then "Fait tous les salaires du mois" for January, a save and
// an open, and January's payment. The new year starts with no salary.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "duzazore/app/CNewYearState.h"
#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CDuzazoreView.h"
#include "duzazore/app/ui/CGeneralTableModel.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/CNewYearDlg.h"
#include "duzazore/app/ui/tests/JanuaryPayroll.h"
#include "duzazore/app/ui/tests/ModelFileTest.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/app/CGeneralTable.h"
#include "duzazore/entry/CFaireTousState.h"
#include "duzazore/exchange/CDTAList.h"
#include "duzazore/exchange/CDTAObject.h"
#include "duzazore/exchange/PaymentCollection.h"
#include "duzazore/shell/CAppProfile.h"
#include "kestrom/KestromClock.h"
#include "testsupport/TestRoot.h"

namespace {

constexpr int kNewYear = 32829;
constexpr int kAllSalaries = 32823;
constexpr int kOldYearStaysOpen = 40213;

int32_t Day(int year, int month, int day)
{
    int32_t number = 0;
    DateToDayNumber(year, month, day, number);
    return number;
}

// The employees the payment of a period would pay, over every payer
// account.
size_t PaidEmployees(CDuzazoreDoc& doc, int period)
{
    std::vector<std::string> entries;
    CDTADef& def = *doc.GetPaymentDefs();
    SummarizePayerAccounts(doc, entries, def, period, -1);
    std::set<int> paid;
    for (const std::string& entry : entries) {
        CPayerData payer;
        CDTAList list;
        CollectPayments(doc, entry, payer, def, list, period, -1, false);
        for (int i = 0; i < list.GetCount(true); ++i)
            paid.insert(list.GetAt(i).employee);
    }
    return paid.size();
}

class NewYearSalariesTest : public ModelFileTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        m_folder = norvale::testing::TestRoot() + "/annee " + std::to_string(++s_count) + "/";
        std::filesystem::create_directories(m_folder);
        ASSERT_TRUE(CAppProfile::WriteString(CAppProfile::kSettings, "WorkingDir", m_folder));
        KestromClock::Set([] { return LocalTime{2028, 1, 20, 9, 0, 0}; });
    }
    void TearDown() override
    {
        m_app.ExitInstance();
        KestromClock::Set({});
        ModelFileTest::TearDown();
    }
    // 2027 of the model, Rochat and Zbinden paid to banks, every month made
    // by the month command; January's nets kept.
    std::string YearMadeToDecember()
    {
        CDuzazoreDoc doc;
        EXPECT_TRUE(doc.LoadFile(platform::ProgramFolder() + "/MODELE6.SAL6"));
        doc.SetYear(2027);
        doc.GetPeriods().ShiftPeriodsToYear(2027);
        januarypay::FillJanuary(doc, false);
        // The 13th in December: December's net is not January's.
        for (int e = 0; e < 2; ++e) {
            CValueSet& employee = *doc.GetEmployee(e);
            employee.SetValue(Fract64(12), januarypay::Field(doc, "Période du 13e salaire"), -1, 0);
            employee.SetValue(Fract64(2), rub::SpecialFieldId(rub::kSpecialSex), -1, 0);
        }
        for (int period = 1; period < 12; ++period)
            EXPECT_EQ(doc.MakeMonthSalaries(period, -1, Day(2027, period + 1, 25), {}), 2) << period;
        CGeneralTable table;
        table.Compute(doc);
        for (int e = 0; e < 2; ++e) {
            m_january2027[e] = table.GetText(e, 0);
            m_december2027[e] = table.GetText(e, 11);
        }
        const std::string path = m_folder + "Salaires 2027.sal6";
        EXPECT_TRUE(doc.SaveFile(path));
        return path;
    }

    CDuzazoreApp m_app;
    std::string m_folder;
    std::string m_january2027[2];
    std::string m_december2027[2];
    static inline int s_count = 0;
};

TEST_P(NewYearSalariesTest, TheNewYearStartsWithNoSalaryAndTheMonthCommandMakesJanuary)
{
    const bool keep = GetParam();
    ASSERT_TRUE(m_app.InitInstance({YearMadeToDecember()}));
    CMainFrame* main = m_app.MainFrame();
    platform::ScriptedUi script;
    script.ExpectDialog(CNewYearState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        CNewYearDlg window(dynamic_cast<CNewYearState&>(s));
        window.show();
        window.findChild<QCheckBox*>("901")->setChecked(keep);
        window.findChild<QPushButton*>("1")->click();
    });
    script.ExpectMessage(kOldYearStaysOpen, platform::kOk);
    Scripted(script, [&] { ASSERT_TRUE(main->Execute(kNewYear)); });
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    ASSERT_EQ(doc.GetYear(), 2028);
    ASSERT_EQ(doc.GetEmployeeCount(), 2);
    // Made and saved at once, the new year still asks to be saved.
    EXPECT_TRUE(doc.IsModified());

    // No salary in any month: the table's cells, its count and TOTAL empty.
    const CGeneralTable& shown = main->ActiveFrame()->GetDuzazoreView()->Model().Table();
    for (int period = 0; period < 12; ++period) {
        EXPECT_EQ(shown.GetSalaryCount(period), 0) << period;
        for (int e = 0; e < 2; ++e) {
            EXPECT_FALSE(doc.GetEmployee(e)->HasSalary(period)) << e << " " << period;
            EXPECT_EQ(shown.GetText(e, period), "") << e << " " << period;
        }
    }
    EXPECT_EQ(shown.GetSalaryTotal(), 0);
    EXPECT_EQ(PaidEmployees(doc, 0), 0u);

    script.ExpectDialog(CFaireTousState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& choice = dynamic_cast<CFaireTousState&>(s);
        choice.ChoosePeriod(0);
        choice.OnOK(choice.DateText());
    });
    Scripted(script, [&] { ASSERT_TRUE(main->Execute(kAllSalaries)); });
    for (int e = 0; e < 2; ++e)
        EXPECT_TRUE(doc.GetEmployee(e)->HasSalary(0)) << e;
    EXPECT_EQ(PaidEmployees(doc, 0), 2u);

    // Saved and opened again: January holds the new nets, the same salaries
    // as January 2027 (no 13th in them), every later month nothing.
    ASSERT_TRUE(doc.SaveFile(doc.GetPathName()));
    CDuzazoreDoc reopened;
    ASSERT_TRUE(reopened.LoadFile(doc.GetPathName()));
    CGeneralTable table;
    table.Compute(reopened);
    EXPECT_EQ(table.GetSalaryCount(0), 2);
    for (int e = 0; e < 2; ++e) {
        EXPECT_EQ(table.GetText(e, 0), m_january2027[e]) << e;
        EXPECT_NE(table.GetText(e, 0), m_december2027[e]) << e;
        for (int period = 1; period < 12; ++period)
            EXPECT_EQ(table.GetText(e, period), "") << e << " " << period;
    }
    EXPECT_EQ(PaidEmployees(reopened, 0), 2u);
    doc.SetModifiedFlag(0);
}

INSTANTIATE_TEST_SUITE_P(KeepOrNot, NewYearSalariesTest, ::testing::Bool());

}  // namespace
