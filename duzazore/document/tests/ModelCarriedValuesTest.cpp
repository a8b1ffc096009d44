// Values carried from month to month across months without a salary and
// into the next year, with the model's items and two pairs a clerk builds
// in the complete mode: a value in kind subject to AVS, AC and the accident
// insurance, carried from month to month, and its deduction from the amount
// paid. Figures by hand from AVS/AI/APG 5.3 % and AC 1.1 %, each rounded to
// 0.05; no pension fund, no sickness fund, no tax table.
#include <gtest/gtest.h>

#include <string>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CModelSource.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/document/tests/PayrollStateTest.h"

namespace {

using namespace rub;

// Board and lodging (990.00 a month at the federal figures) and a company
// car's private share, each with its deduction, as a clerk defines them.
const char* const kCarriedInKindItems = R"(
item 195 NOURLOGE
kind: indemnite
name: Nourriture et logement | Verpflegung und Unterkunft
type: numerique
owners: employes
entry: valeur
options: reporte
for: QQ2AXE6I SAKDKSIW NBJKY5JZ V4LVQCJW HVPZPFET
tabs: SALAIREM

item 196 PRIVVOIT
kind: indemnite
name: Part privée voiture | Privatanteil Auto
type: numerique
owners: employes
entry: valeur
options: reporte
for: QQ2AXE6I SAKDKSIW NBJKY5JZ V4LVQCJW HVPZPFET
tabs: SALAIREM

item 695 RETNOURL
kind: deduction
name: Retenue nourriture et logement | Abzug Verpflegung und Unterkunft
type: numerique
owners: employes
entry: valeur
options: reporte
tabs: DEDUCTIO

item 696 RETVOITU
kind: deduction
name: Retenue part privée voiture | Abzug Privatanteil Auto
type: numerique
owners: employes
entry: valeur
options: reporte
tabs: DEDUCTIO
)";

constexpr int kCarriedJanuary = 0;
constexpr int kCarriedFebruary = 1;
constexpr int kCarriedApril = 3;
constexpr int kCarriedJuly = 6;
constexpr int kCarriedDecember = 11;
constexpr int kCarriedAllKinds = kDonnee | kIndemnite | kDeduction | kBase;

class ModelCarriedValuesTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        CModelSource source;
        ASSERT_TRUE(source.ReadFolder(kModelSourceFolder) && source.ReadText(kCarriedInKindItems, "test") &&
                    source.Build(m_doc))
            << testing::PrintToString(source.GetErrors());
        m_doc.SetYear(2027);
        m_doc.GetPeriods().ShiftPeriodsToYear(2027);
        m_doc.EnsureUngroupedGroup();
        m_employee = docbuild::AddEmployee(m_doc, 1, "Favre", "Lina");
    }
    FieldId Field(const char* ident, int k = kValeur) const
    {
        return MakeFieldId(m_doc.GetRubriqueTable()->FindById(ident)->GetNumero(), k);
    }
    void Enter(const char* ident, int64_t value, int period = -1)
    {
        m_employee->SetValue(Fract64(value), Field(ident), period, 0);
    }
    static void Make(CValueSet& employee, int period)
    {
        EXPECT_EQ(employee.Calculate(period, kCarriedAllKinds, CValueSet::CalcMode::IgnoreLock,
                                     CValueSet::FinalPass::Fix),
                  1);
    }
    Fract64 Read(const CValueSet& set, const char* ident, int period, int k = kValeur) const
    {
        Fract64 v;
        set.GetValue(v, Field(ident, k), period, 0);
        return v;
    }

    CDuzazoreDoc m_doc;
    CValueSet* m_employee = nullptr;
};

// A household pays its au pair 900.00 cash with board and lodging of 990.00
// entered for January, in January and then in April. April takes on what
// January's salary carried: gross 900 + 990 = 1,890.00; AVS 1,890 x 5.3 % =
// 100.17 -> 100.15; AC x 1.1 % = 20.79 -> 20.80; paid 1,890.00 - 100.15 -
// 20.80 - 990.00 = 779.05 (not 842.40, 900 less 47.70 and 9.90, without
// the board). February and March have no salary and hold nothing.
TEST_F(ModelCarriedValuesTest, AMonthAfterMonthsWithoutSalaryTakesTheLastSalarysCarriedValues)
{
    Enter("SALMENSD", 900);
    Enter("NOURLOGE", 990, kCarriedJanuary);
    Enter("RETNOURL", 990, kCarriedJanuary);
    Make(*m_employee, kCarriedJanuary);
    ASSERT_EQ(Read(*m_employee, "XHBO4TKI", kCarriedJanuary), Chf(77905));

    Make(*m_employee, kCarriedApril);
    EXPECT_EQ(Read(*m_employee, "NOURLOGE", kCarriedApril), Chf(99000));
    EXPECT_EQ(Read(*m_employee, "RETNOURL", kCarriedApril), Chf(99000));
    EXPECT_EQ(Read(*m_employee, "QQ2AXE6I", kCarriedApril), Chf(189000));
    EXPECT_EQ(Read(*m_employee, "DEDAVSAI", kCarriedApril), Chf(10015));
    EXPECT_EQ(Read(*m_employee, "DEDACEMP", kCarriedApril), Chf(2080));
    EXPECT_EQ(Read(*m_employee, "XHBO4TKI", kCarriedApril), Chf(77905));
    for (const int month : {1, 2})
        EXPECT_FALSE(m_employee->HasSalary(month)) << "month " << month + 1;

    // A salary that took the board out ends the carry: June, made after a
    // May without salary, pays the cash alone.
    m_employee->SetValue(Fract64::NaN(), Field("NOURLOGE"), kCarriedApril, 0);
    m_employee->SetValue(Fract64::NaN(), Field("RETNOURL"), kCarriedApril, 0);
    Make(*m_employee, kCarriedApril);
    Make(*m_employee, kCarriedApril + 2);
    EXPECT_TRUE(Read(*m_employee, "NOURLOGE", kCarriedApril + 2).IsNaN());
    EXPECT_EQ(Read(*m_employee, "XHBO4TKI", kCarriedApril + 2), Chf(84240));
}

// A foreman's company car from February: private share 432.00 in the AVS
// salary and deducted from the amount paid, both carried to December. After
// Fichier > Nouvelle année the car is still there in January 2028: AVS on
// 7,200 + 432 = 7,632.00 x 5.3 % = 404.50 (not 381.60 on 7,200); paid 7,200
// - 404.50 - AC 83.95 (7,632 x 1.1 % = 83.95) = 6,711.55.
TEST_F(ModelCarriedValuesTest, ACarriedAllowanceAndDeductionEnterTheNewYearAtTheirDecemberValue)
{
    Enter("SALMENSD", 7200);
    Enter("PRIVVOIT", 432, kCarriedFebruary);
    Enter("RETVOITU", 432, kCarriedFebruary);
    for (int month = kCarriedFebruary; month <= kCarriedDecember; ++month)
        Make(*m_employee, month);
    ASSERT_EQ(Read(*m_employee, "PRIVVOIT", kCarriedDecember), Chf(43200));

    CDuzazoreDoc next;
    ASSERT_NO_FATAL_FAILURE(MakeNextYear(m_doc, next, "carried-car"));
    CValueSet* foreman = next.GetEmployee(0);
    ASSERT_NE(foreman, nullptr);
    EXPECT_FALSE(foreman->HasSalary(kCarriedDecember));
    Make(*foreman, kCarriedJanuary);
    EXPECT_EQ(Read(*foreman, "PRIVVOIT", kCarriedJanuary), Chf(43200));
    EXPECT_EQ(Read(*foreman, "RETVOITU", kCarriedJanuary), Chf(43200));
    EXPECT_EQ(Read(*foreman, "SAKDKSIW", kCarriedJanuary), Chf(763200));
    EXPECT_EQ(Read(*foreman, "DEDAVSAI", kCarriedJanuary), Chf(40450));
    EXPECT_EQ(Read(*foreman, "DEDACEMP", kCarriedJanuary), Chf(8395));
    EXPECT_EQ(Read(*foreman, "XHBO4TKI", kCarriedJanuary), Chf(671155));
    // February takes it on from January.
    Make(*foreman, kCarriedFebruary);
    EXPECT_EQ(Read(*foreman, "PRIVVOIT", kCarriedFebruary), Chf(43200));
}

// The AANP rate is 1.2 % for the year and 1.4 % typed for July alone in the
// company's month view. The new year takes the rate in force in December,
// the year's: January 2028 on 8,000 pays 8,000 x 1.2 % = 96.00 (not 112.00
// at July's 1.4 %). A rate typed for December is December's own and holds
// into the new year: 1.3 % gives 104.00.
TEST_F(ModelCarriedValuesTest, AOneMonthRateStaysInItsMonth)
{
    struct Case {
        const char* what;
        int month;
        int64_t aanp;
    };
    for (const Case c : {Case{"July alone", kCarriedJuly, 9600}, Case{"December", kCarriedDecember, 10400}}) {
        SCOPED_TRACE(c.what);
        CValueSet* company = m_doc.GetCompany();
        company->SetValue(Fract64(12, 1), Field("TAUXLAAE"), -1, 0);
        for (int month = 0; month <= kCarriedDecember; ++month)
            company->SetValue(Fract64::NaN(), Field("TAUXLAAE"), month, 0);
        company->SetValue(c.month == kCarriedJuly ? Fract64(14, 1) : Fract64(13, 1), Field("TAUXLAAE"),
                          c.month, 0);
        Enter("SALMENSD", 8000);
        CDuzazoreDoc next;
        ASSERT_NO_FATAL_FAILURE(
            MakeNextYear(m_doc, next, c.month == kCarriedJuly ? "rate-july" : "rate-dec"));
        CValueSet* employee = next.GetEmployee(0);
        ASSERT_NE(employee, nullptr);
        Make(*employee, kCarriedJanuary);
        EXPECT_EQ(Read(*employee, "DEDLAAEM", kCarriedJanuary), Chf(c.aanp));
    }
}

}  // namespace
