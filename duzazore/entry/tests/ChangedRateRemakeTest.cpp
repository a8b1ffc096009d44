// A company value changed after the month's salaries were made: the clerk
// sets the AANP rate from 0 to 1.2 % in January 2028 through the company's
// coefficients once January's five salaries are made, one of them blocked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CModelSource.h"
#include "duzazore/document/CSalaryChangeReport.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;

constexpr int kRateJanuary = 0;
constexpr int kMsgRemakeMonths = 47305;
constexpr int kMsgNoBirthDate = 41341;

// Five monthly salaries of 1,000, 1,500, 2,000, 2,000 and 2,500 (9,000.00),
// no pension fund: each pays its salary less AVS 5.3 % and AC 1.1 %,
// 9,000 x 93.6 % = 8,424.00 in all. At 1.2 % the AANP takes 12.00, 18.00,
// 24.00, 24.00 and 30.00 more (108.00): 8,316.00. With the first salary
// blocked it keeps its 936.00, and the month pays 8,424.00 - 96.00 =
// 8,328.00.
class ChangedRateRemakeTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        CModelSource source;
        ASSERT_TRUE(source.ReadFolder(platform::ProgramFolder() + "/resources/salaires/model") &&
                    source.Build(doc))
            << testing::PrintToString(source.GetErrors());
        doc.SetAccess(0, 1, true);
        doc.SetYear(2028);
        int32_t newYear = 0;
        ASSERT_EQ(DateToDayNumber(2028, 1, 1, newYear), 0);
        doc.GetPeriods().ResetPeriods(CPeriodTable::kTwelveMonths, newYear);
        doc.EnsureUngroupedGroup();
        int number = 0;
        for (const int salary : {1000, 1500, 2000, 2000, 2500}) {
            CValueSet* employee = docbuild::AddEmployee(doc, ++number, "Employe", std::to_string(salary));
            employee->SetValue(Fract64(salary), Field("SALMENSD"), -1, 0);
            employees.push_back(employee);
        }
        doc.GetCompany()->SetValue(Fract64(0), Field("TAUXLAAE"), -1, 0);
        int32_t payday = 0;
        ASSERT_EQ(DateToDayNumber(2028, 1, 25, payday), 0);
        ASSERT_EQ(doc.MakeMonthSalaries(kRateJanuary, -1, payday), 5);
        employees[0]->SetValue(Fract64(1), SpecialFieldId(kSpecialSalaryLock), kRateJanuary, 0);
        doc.SetCurrentEmployeePeriod(0, kRateJanuary);
    }
    FieldId Field(const char* ident) const
    {
        return MakeFieldId(doc.GetRubriqueTable()->FindById(ident)->GetNumero(), kValeur);
    }
    Fract64 MonthPaid() const
    {
        Fract64 total(0);
        for (const CValueSet* employee : employees) {
            Fract64 paid;
            employee->GetValue(paid, Field("XHBO4TKI"), kRateJanuary, 0);
            total = total + paid;
        }
        return total;
    }
    // Entreprise > Coefficients: the AANP rate typed 1.2, OK; the question
    // after it answered.
    void SetTheRate(int answer)
    {
        auto& ui = norvale::testing::TestUi();
        ui.ExpectDialog(CDataSheet::kTemplate, platform::kOk, [this](platform::DialogState& s) {
            auto& sheet = dynamic_cast<CDataSheet&>(s);
            sheet.GetCurrentSet()->SetValue(Fract64(12, 1), Field("TAUXLAAE"), -1, 0);
            EXPECT_TRUE(sheet.OnOK());
        });
        ui.ExpectMessage(kMsgRemakeMonths, answer);
        CDataFormCommands(doc, nullptr, false).OnCompanyForm(CDataFormCommands::kCoefficients);
        EXPECT_TRUE(ui.Verify());
    }

    CDuzazoreDoc doc;
    std::vector<CValueSet*> employees;
};

TEST_F(ChangedRateRemakeTest, TheMonthsMadeWithTheOldRateAreNamedAndMadeAgain)
{
    ASSERT_EQ(MonthPaid(), Fract64(842400, 2));
    ASSERT_FALSE(doc.GetPeriodName(kRateJanuary).empty());
    const CValueSet before(*doc.GetCompany());
    doc.GetCompany()->SetValue(Fract64(12, 1), Field("TAUXLAAE"), -1, 0);
    EXPECT_EQ(doc.MonthsMadeWithOldValues(before, *doc.GetCompany()), std::vector<int>{kRateJanuary});
    // A value as it was names no month.
    EXPECT_TRUE(doc.MonthsMadeWithOldValues(*doc.GetCompany(), *doc.GetCompany()).empty());
    doc.GetCompany()->SetValue(Fract64(0), Field("TAUXLAAE"), -1, 0);

    // The four salaries made again show in one window, each under its row.
    std::vector<CSalaryChangeReport::Changes> shown;
    CSalaryChangeReport::Instance().SetViewer(
        [&](const CSalaryChangeReport::Changes& c) { shown.push_back(c); });
    SetTheRate(platform::kYes);
    CSalaryChangeReport::Instance().Reset();
    ASSERT_EQ(shown.size(), 1u);
    const std::string caption = CSalaryChangeReport::Caption(shown[0]);
    EXPECT_EQ(caption.rfind("Les changements suivants ont \xE9t\xE9 apport\xE9s aux salaires refaits", 0), 0u)
        << caption;
    const std::vector<CSalaryChangeReport::Row> rows = CSalaryChangeReport::Rows(shown[0].text);
    std::vector<std::string> named;
    for (const CSalaryChangeReport::Row& row : rows) {
        if (row.columns[2].empty() && row.columns[3].empty())
            named.push_back(row.columns[1]);
    }
    const std::string january = ", " + doc.GetPeriodName(kRateJanuary);
    EXPECT_EQ(named, (std::vector<std::string>{"EMPLOYE 1500" + january, "EMPLOYE 2000" + january,
                                               "EMPLOYE 2000" + january, "EMPLOYE 2500" + january}));
    const std::vector<platform::MessageBoxRequest> boxes = norvale::testing::TestUi().Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.find(doc.GetPeriodName(kRateJanuary)), std::string::npos)
        << boxes.back().text;
    EXPECT_NE(boxes.back().text.find("EMPLOYE 1000 (" + doc.GetPeriodName(kRateJanuary) + ")"),
              std::string::npos)
        << boxes.back().text;
    EXPECT_EQ(MonthPaid(), Fract64(832800, 2));
    EXPECT_TRUE(employees[0]->IsSalaryStale(kRateJanuary));
    for (size_t i = 1; i < employees.size(); ++i)
        EXPECT_FALSE(employees[i]->IsSalaryStale(kRateJanuary)) << i;
}

// A raise typed in the employee's data opened from July, once July to
// December are made: 1,500 becomes 1,600, and each of the six salaries pays
// 1,600 x 93.6 % = 1,497.60 instead of 1,404.00. The six salaries made again
// show in one window, as after a changed rate.
TEST_F(ChangedRateRemakeTest, ARaiseFromJulyShowsTheSalariesMadeAgainInOneWindow)
{
    constexpr int kJuly = 6;
    int32_t payday = 0;
    ASSERT_EQ(DateToDayNumber(2028, 7, 25, payday), 0);
    for (int period = kJuly; period < 12; ++period)
        ASSERT_EQ(doc.MakeMonthSalaries(period, -1, payday), 5);
    CValueSet& raised = *employees[1];
    const auto paid = [&](int period) {
        Fract64 value;
        raised.GetValue(value, Field("XHBO4TKI"), period, 0);
        return value;
    };
    ASSERT_EQ(paid(kJuly), Fract64(1404));
    doc.SetCurrentEmployeePeriod(doc.GetEmployeeIndex(&raised), kJuly);
    std::vector<CSalaryChangeReport::Changes> shown;
    CSalaryChangeReport::Instance().SetViewer(
        [&](const CSalaryChangeReport::Changes& c) { shown.push_back(c); });
    auto& ui = norvale::testing::TestUi();
    ui.ExpectDialog(CEmplDataChoiceState::kTemplate, platform::kOk);
    ui.ExpectDialog(CDataSheet::kTemplate, platform::kOk, [this, &ui](platform::DialogState& s) {
        auto& sheet = dynamic_cast<CDataSheet&>(s);
        sheet.GetCurrentSet()->SetValue(Fract64(1), SpecialFieldId(kSpecialSex), -1, 0);
        sheet.GetCurrentSet()->SetValue(Fract64(1600), Field("SALMENSD"), -1, 0);
        // Kept without a birth date, as the other salaries were made.
        ui.ExpectMessage(kMsgNoBirthDate, platform::kYes);
        EXPECT_TRUE(sheet.OnOK());
    });
    CDataFormCommands(doc, nullptr, false).OnEmployeeData(false);
    EXPECT_TRUE(ui.Verify());
    CSalaryChangeReport::Instance().Reset();
    ASSERT_EQ(shown.size(), 1u);
    std::vector<std::string> named;
    for (const CSalaryChangeReport::Row& row : CSalaryChangeReport::Rows(shown[0].text)) {
        if (row.columns[2].empty() && row.columns[3].empty())
            named.push_back(row.columns[1]);
    }
    std::vector<std::string> expected;
    for (int period = kJuly; period < 12; ++period) {
        expected.push_back("EMPLOYE 1500, " + doc.GetPeriodName(period));
        EXPECT_EQ(paid(period), Fract64(149760, 2)) << period;
    }
    EXPECT_EQ(named, expected);
    EXPECT_EQ(paid(kRateJanuary), Fract64(1404));
}

// "Non": the salaries stay as they were made, each marked for the payment
// to warn; a salary made again through its form loses the mark.
TEST_F(ChangedRateRemakeTest, SalariesLeftAsTheyWereAreMarkedUntilMadeAgain)
{
    SetTheRate(platform::kNo);
    EXPECT_EQ(MonthPaid(), Fract64(842400, 2));
    for (const CValueSet* employee : employees)
        EXPECT_TRUE(employee->IsSalaryStale(kRateJanuary));
    employees[1]->InvalidatePeriod(kRateJanuary, 0, false);
    EXPECT_FALSE(employees[1]->IsSalaryStale(kRateJanuary));
    employees[0]->InvalidatePeriod(kRateJanuary, 0, true);
    EXPECT_TRUE(employees[0]->IsSalaryStale(kRateJanuary));  // blocked: not made again
}

// A paid salary stays as the bank paid it, as a blocked one does: the
// question names both, and "Oui" makes the other three again: 8,424.00 less
// 24.00, 24.00 and 30.00 = 8,346.00.
TEST_F(ChangedRateRemakeTest, APaidSalaryIsLeftAndNamedAsABlockedOne)
{
    employees[1]->SetValue(Fract64(1), SpecialFieldId(kSpecialPaid), kRateJanuary, 0);
    SetTheRate(platform::kYes);
    EXPECT_EQ(MonthPaid(), Fract64(834600, 2));
    const std::vector<platform::MessageBoxRequest> boxes = norvale::testing::TestUi().Boxes();
    ASSERT_FALSE(boxes.empty());
    for (const char* name : {"EMPLOYE 1000 (", "EMPLOYE 1500 ("})
        EXPECT_NE(boxes.back().text.find(name + doc.GetPeriodName(kRateJanuary) + ")"), std::string::npos)
            << boxes.back().text;
    EXPECT_TRUE(employees[1]->IsSalaryStale(kRateJanuary));
}

}  // namespace
