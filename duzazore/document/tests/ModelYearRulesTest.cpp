// What a clerk meets over a year of 2027 with the model's items: the 13th
// salary paid by itself, an hourly worker's pension fund, withholding tax at
// a fixed rate, the salary list's insured salaries and a new year that keeps
// the company's figures. Figures worked by hand from the federal rates:
// AVS/AI/APG 5.3 %, AC 1.1 % up to 148,200 a year; LPP entry threshold
// 22,680, coordination 26,460, maximum 90,720, minimum coordinated 3,780,
// fund step 0.05; from 35 an age credit of 10 %, 5 % each.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"

namespace {

using namespace rub;

class ModelYearRulesTest : public ModelEmployeeTest {
protected:
    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        UseYear(2027);
    }
    void NewEmployee(const char* first)
    {
        m_employee = docbuild::AddEmployee(m_doc, ++m_number, "Muller", first);
    }
    int m_number = 1;
};

// With the 13th chosen for December the month pays it by itself: a twelfth
// of the monthly salary for each month of the year the employee is engaged,
// counted from the entry and exit dates on 360 days; a leaver gets it with
// the last salary; what the clerk types stays.
TEST_F(ModelYearRulesTest, ThirteenthSalaryIsPaidInItsPeriod)
{
    struct Case {
        const char* who;
        int entryMonth, entryDay;  // 0: none
        int exitMonth, exitDay;    // 0: none
        int period;                // where it is paid
        int64_t typedMonths;       // 0: none typed
        int64_t months100;         // months of entitlement x 100
        int64_t thirteenth;        // centimes
    };
    const Case cases[] = {
        // The whole year: 12 months, 6,000; December's gross 12,000.
        {"the whole year", 0, 0, 0, 0, 11, 0, 1200, 600000},
        // Entered 1 July: 180 days, 6 months, 3,000.
        {"entered 1 July", 7, 1, 0, 0, 11, 0, 600, 300000},
        // Entered 16 March: 285 days, 9.5 months, 4,750.
        {"entered 16 March", 3, 16, 0, 0, 11, 0, 950, 475000},
        // Left 30 April: 120 days, 4 months, 2,000 with April's salary.
        {"left 30 April", 0, 0, 4, 30, 3, 0, 400, 200000},
        // Typed by the clerk: 10 months, 5,000.
        {"typed", 0, 0, 0, 0, 11, 10, 1000, 500000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        NewEmployee("Anne");
        Enter("SALMENSD", 6000);
        Enter("OZA6NX6H", 12);
        if (c.entryMonth > 0)
            EnterDate("1OIJPME5", 2027, c.entryMonth, c.entryDay);
        if (c.exitMonth > 0)
            EnterDate("AA4WHNKD", 2027, c.exitMonth, c.exitDay);
        if (c.typedMonths > 0)
            Enter("TREIZIEM", c.typedMonths, c.period, kQuantite);
        // The month before pays none.
        Compute(c.period - 1);
        EXPECT_TRUE(Read("TREIZIEM", c.period - 1).IsNaN());
        Compute(c.period);
        EXPECT_EQ(Read("TREIZIEM", c.period, kQuantite), Chf(c.months100));
        EXPECT_EQ(Read("TREIZIEM", c.period), Chf(c.thirteenth));
        EXPECT_EQ(Read("QQ2AXE6I", c.period), Chf(600000 + c.thirteenth));
    }
    // Without a period chosen there is no 13th.
    NewEmployee("Eva");
    Enter("SALMENSD", 6000);
    Compute(11);
    EXPECT_TRUE(Read("TREIZIEM", 11).IsNaN());
    EXPECT_EQ(Read("QQ2AXE6I", 11), Chf(600000));
}

// An hourly worker at 32.50 with 8.33 % holiday pay, born in 1990 (37: 5 %).
// Each month is insured on its own earnings annualised; a month without
// earnings insures and pays back nothing.
TEST_F(ModelYearRulesTest, HourlyWorkersPensionFollowsEachMonthsEarnings)
{
    const CAssurance* fund = m_doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0);
    ASSERT_NE(fund, nullptr);
    m_employee->SetText(fund->GetIdent(), Field("CAISSLPP"), -1, 0);
    EnterDate("NAISSANC", 1990, 7, 1);
    m_employee->SetValue(Chf(3250), Field("TAUXHORD"), -1, 0);
    m_employee->SetValue(Chf(833), Field("TXVACANC"), -1, 0);
    struct Case {
        int period;
        int64_t hours;
        int64_t gross;        // centimes
        int64_t coordinated;  // centimes
        int64_t lpp;          // centimes, employee and employer
    };
    const Case cases[] = {
        // 80 h = 2,600.00 + 216.58 = 2,816.58; x 12 = 33,798.96 above
        // 22,680: rounded 2,816.60 - 2,205.00 = 611.60; x 5 % = 30.58 -> 30.60.
        {0, 80, 281658, 61160, 3060},
        // Opened by hand without hours: nothing.
        {1, 0, 0, 0, 0},
        // 60 h = 1,950.00 + 162.44 = 2,112.44; x 12 = 25,349.28 above the
        // threshold: 2,112.45 - 2,205.00 below the minimum, 315.00; 15.75.
        {2, 60, 211244, 31500, 1575},
        // 100 h = 3,250.00 + 270.73 = 3,520.73: 3,520.75 - 2,205.00 =
        // 1,315.75; x 5 % = 65.7875 -> 65.80.
        {5, 100, 352073, 131575, 6580},
        // 40 h = 1,300.00 + 108.29 = 1,408.29; x 12 = 16,899.48, below the
        // threshold: nothing, and nothing paid back.
        {9, 40, 140829, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        if (c.hours > 0)
            Enter("SALHORAI", c.hours, c.period, kQuantite);
        m_employee->MarkSalary(c.period);
        Compute(c.period);
        EXPECT_EQ(Read("QQ2AXE6I", c.period), Chf(c.gross));
        EXPECT_EQ(Read("DEDLPPEM", c.period, kDeterminant), Chf(c.coordinated));
        EXPECT_EQ(Read("DEDLPPEM", c.period), Chf(c.lpp));
        EXPECT_EQ(Read("DEDLPPEM", c.period, kEValeur), Chf(c.lpp));
    }
}

// "<taux fixe>" (no tax table chosen) takes the employee's fixed rate, kept
// as the rate applied beside the salary taxed: 5,000 at 4.5 % = 225.00;
// without a rate, nothing.
TEST_F(ModelYearRulesTest, WithholdingTaxAtAFixedRate)
{
    Enter("SALMENSD", 5000);
    m_employee->SetValue(Fract64(45, 1), Field("TAUXFIXE"), -1, 0);
    Compute(0);
    EXPECT_EQ(Read("IBOLVYNF", 0, kQuantite), Fract64(45, 1));
    EXPECT_EQ(Read("D16EP6ZC", 0), Chf(500000));
    EXPECT_EQ(Read("IBOLVYNF", 0, kDeterminant), Chf(500000));
    EXPECT_EQ(Read("IBOLVYNF", 0), Chf(22500));
    // 5,000 - AVS 265.00 - AC 55.00 - tax 225.00.
    EXPECT_EQ(Read("J4PRKGLA", 0), Chf(445500));
    NewEmployee("Eva");
    Enter("SALMENSD", 5000);
    Compute(0);
    EXPECT_EQ(Read("IBOLVYNF", 0), Chf(0));
}

// The salary list shows the salaries the AVS and AC contributions were
// computed on, as the slips do: over the year 148,200 of 180,000 at 15,000 a
// month, and for a pensioner at 2,000 a month 7,200 subject to AVS and no AC.
TEST_F(ModelYearRulesTest, SalaryListShowsTheInsuredSalaries)
{
    const CGraList* list = m_doc.FindPresentation("LISTESAL", CGraList::kEmployeeList);
    ASSERT_NE(list, nullptr);
    std::string references;
    for (const auto& object : list->GetObjectList())
        references += object->GetReference() + " ";
    EXPECT_NE(references.find("DEDAVSAI2"), std::string::npos) << references;
    EXPECT_NE(references.find("DEDACEMP2"), std::string::npos) << references;
    EXPECT_EQ(references.find("SAKDKSIW1"), std::string::npos) << references;
    EXPECT_EQ(references.find("NBJKY5JZ1"), std::string::npos) << references;

    struct Case {
        int64_t monthly;
        int birthYear, sex;
        int64_t avsYear, acYear;  // francs
    };
    for (const Case c : {Case{15000, 1980, 0, 180000, 148200}, Case{2000, 1958, 0, 7200, 0}}) {
        SCOPED_TRACE(c.monthly);
        NewEmployee("Anne");
        EnterDate("NAISSANC", c.birthYear, 6, 1);
        Enter("SEXEEMPL", c.sex);
        Enter("SALMENSD", c.monthly);
        Fract64 avs(0);
        Fract64 ac(0);
        for (int period = 0; period < 12; ++period) {
            Compute(period);
            avs = avs + Read("DEDAVSAI", period, kDeterminant);
            ac = ac + Read("DEDACEMP", period, kDeterminant);
        }
        EXPECT_EQ(avs, Fract64(c.avsYear));
        EXPECT_EQ(ac, Fract64(c.acYear));
    }
}

// "Nouvelle année" keeps every company figure of the year, the employer's
// rates too, whether the model gave them or the clerk typed them; the new
// year's January slip has the employer's AVS and AC.
TEST_F(ModelYearRulesTest, NewYearKeepsTheCompanysFigures)
{
    CValueSet* company = m_doc.GetCompany();
    company->SetValue(Fract64(8, 1), Field("TAUXLAAE", kEValeur), -1, 0);  // AAP 0.8 %
    company->SetValue(Fract64(14, 1), Field("TAUXLAAE"), -1, 0);           // AANP 1.4 %
    Enter("SALMENSD", 6000);
    CDuzazoreDoc next;
    ASSERT_NO_FATAL_FAILURE(MakeNextYear(m_doc, next, "new-year"));

    int compared = 0;
    const CRubriqueTable& table = *m_doc.GetRubriqueTable();
    for (const CRubrique* item = table.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (item->GetGenre() != kDonnee || (item->GetModes() & kModeEntreprise) == 0 ||
            (item->GetModes() & kModeAlpha) != 0)
            continue;
        for (const int k : {kValeur, kEValeur}) {
            if (!item->IsUsed(k))
                continue;
            const FieldId id = MakeFieldId(item->GetNumero(), k);
            Fract64 before;
            Fract64 after;
            company->GetValue(before, id, 0, 0);
            next.GetCompany()->GetValue(after, id, 0, 0);
            EXPECT_TRUE(before == after || (before.IsNaN() && after.IsNaN()))
                << item->GetIdent() << " field " << k << ": " << ::testing::PrintToString(before) << " / "
                << ::testing::PrintToString(after);
            ++compared;
        }
    }
    EXPECT_GE(compared, 10);

    // January 2028: 6,000 x 5.3 % = 318.00 and x 1.1 % = 66.00 for each;
    // AANP 1.4 % = 84.00, AAP 0.8 % = 48.00.
    CValueSet* employee = next.GetEmployee(0);
    ASSERT_NE(employee, nullptr);
    EXPECT_EQ(employee->Calculate(0, kDonnee | kIndemnite | kDeduction | kBase,
                                  CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
              1);
    const auto read = [&](const char* ident, int k) {
        Fract64 v;
        employee->GetValue(v, Field(ident, k), 0, 0);
        return v;
    };
    EXPECT_EQ(read("DEDAVSAI", kEValeur), Chf(31800));
    EXPECT_EQ(read("DEDACEMP", kEValeur), Chf(6600));
    EXPECT_EQ(read("DEDLAAEM", kValeur), Chf(8400));
    EXPECT_EQ(read("DEDLAAEM", kEValeur), Chf(4800));
}

// "Nouvelle année" carries each value as it stands when the year ends: the
// AANP rate of 1.2 % typed for the year and 1.4 % for July to December in
// the coefficients' month view, the employee's fixed tax rate of 4.5 %
// raised to 5 % the same way, and the agreed salary of 4,800 raised to 7,500
// from July. January 2028 on 7,500: AANP 7,500 x 1.4 % = 105.00 (not
// 90.00 at 1.2 %), tax 7,500 x 5 % = 375.00 (not 337.50 at 4.5 %).
TEST_F(ModelYearRulesTest, NewYearCarriesTheValuesInForceAtTheYearsEnd)
{
    constexpr int kJuly = 6;
    CValueSet* company = m_doc.GetCompany();
    company->SetValue(Fract64(12, 1), Field("TAUXLAAE"), -1, 0);
    Enter("SALMENSD", 4800);
    m_employee->SetValue(Fract64(45, 1), Field("TAUXFIXE"), -1, 0);
    Enter("SALMENSD", 7500, kJuly);
    for (int period = kJuly; period < 12; ++period) {
        company->SetValue(Fract64(14, 1), Field("TAUXLAAE"), period, 0);
        m_employee->SetValue(Fract64(5), Field("TAUXFIXE"), period, 0);
    }
    CDuzazoreDoc next;
    ASSERT_NO_FATAL_FAILURE(MakeNextYear(m_doc, next, "new-year-in-force"));
    CValueSet* employee = next.GetEmployee(0);
    ASSERT_NE(employee, nullptr);
    const auto read = [&](const CValueSet& set, const char* ident, int period) {
        Fract64 v;
        set.GetValue(v, Field(ident), period, 0);
        return v;
    };
    EXPECT_EQ(read(*next.GetCompany(), "TAUXLAAE", -1), Fract64(14, 1));
    EXPECT_EQ(read(*employee, "TAUXFIXE", -1), Fract64(5));
    EXPECT_EQ(read(*employee, "SALMENSD", -1), Fract64(7500));
    EXPECT_EQ(employee->Calculate(0, kDonnee | kIndemnite | kDeduction | kBase,
                                  CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
              1);
    EXPECT_EQ(read(*employee, "DEDLAAEM", 0), Chf(10500));
    EXPECT_EQ(read(*employee, "IBOLVYNF", 0), Chf(37500));
}

// A 13th paid in June and in December ("Période du 13e salaire" 6 for the
// year, 12 typed from July) keeps its arrangement in the new year: June
// 2028 is again a period of the 13th. On 6,000 a month June pays the months
// that name it, January to June, 6 x 6,000 / 12 = 3,000, December the rest,
// 3,000; with the arrangement lost June paid none and December the whole
// 6,000.
TEST_F(ModelYearRulesTest, NewYearKeepsTheThirteenthPaidInTwoPeriods)
{
    constexpr int kJune = 5;
    constexpr int kJuly = 6;
    constexpr int kDecember = 11;
    Enter("SALMENSD", 6000);
    Enter("OZA6NX6H", 6);
    Enter("OZA6NX6H", 12, kJuly);
    CDuzazoreDoc next;
    ASSERT_NO_FATAL_FAILURE(MakeNextYear(m_doc, next, "new-year-13th"));
    CValueSet* employee = next.GetEmployee(0);
    ASSERT_NE(employee, nullptr);
    const auto read = [&](const char* ident, int period) {
        Fract64 v;
        employee->GetValue(v, Field(ident), period, 0);
        return v;
    };
    EXPECT_EQ(read("OZA6NX6H", -1), Fract64(6));
    EXPECT_EQ(read("OZA6NX6H", kJune), Fract64(6));
    EXPECT_EQ(read("OZA6NX6H", kJuly), Fract64(12));
    for (int period = 0; period <= kDecember; ++period) {
        employee->MarkSalary(period);
        ASSERT_EQ(employee->Calculate(period, kDonnee | kIndemnite | kDeduction | kBase,
                                      CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
                  1);
    }
    EXPECT_EQ(read("TREIZIEM", kJune), Chf(300000));
    EXPECT_EQ(read("TREIZIEM", kDecember), Chf(300000));
}

// A file whose new year was made with December's net carried into every
// month (the salary shown as the year's value, 8,985.60), and January made
// since through its form, is repaired as it opens: no month shows a salary
// where none was made, January shows its own net, and the month command
// makes February.
TEST_F(ModelYearRulesTest, ASalaryShownCarriedIntoTheYearGoesWhenTheFileOpens)
{
    Enter("SALMENSD", 6000);
    EXPECT_EQ(m_doc.MakeMonthSalaries(0, -1, 0, {}), 1);
    Fract64 amount;
    std::string january;
    m_doc.GetMonthSalaryText(0, 0, amount, january);
    ASSERT_NE(january, "");
    const std::string folder = norvale::testing::MakeTestFolder("carried-shown");
    CDocumentContext::Get().modelPath = folder + "/modele.sal6";
    ASSERT_TRUE(m_doc.SaveFile(CDocumentContext::Get().modelPath));
    const FieldId shown = m_doc.GetRubriqueTable()->GetSpecialField(kSpecialSalaryShown);
    CRubValue* value = m_employee->GetRubValue(shown, false);
    ASSERT_NE(value, nullptr);
    value->Series(0).SetValue(Chf(898560), -1, CDataBlock::kEntered);
    value->Series(0).SetValue(Chf(898560), 0, CDataBlock::kComputedFixed);
    const std::string path = folder + "/Salaires 2028.sal6";
    ASSERT_TRUE(m_doc.SaveFile(path));

    CDuzazoreDoc opened;
    CDocumentStorage storage(opened);
    ASSERT_TRUE(storage.OnOpenDocument(path));
    std::string text;
    ASSERT_TRUE(opened.GetEmployee(0)->HasSalary(0));
    opened.GetMonthSalaryText(0, 0, amount, text);
    EXPECT_EQ(text, january);
    for (int period = 1; period < 12; ++period) {
        opened.GetMonthSalaryText(0, period, amount, text);
        EXPECT_EQ(text, "") << period;
    }
    EXPECT_TRUE(opened.IsModified());
    EXPECT_EQ(opened.MakeMonthSalaries(1, -1, 0, {}), 1);
    opened.GetMonthSalaryText(0, 1, amount, text);
    EXPECT_EQ(text, january);
}

}  // namespace
