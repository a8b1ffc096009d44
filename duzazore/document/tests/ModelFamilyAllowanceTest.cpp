// Family allowances with the model's items through a year of 2027: an
// allowance is owed only for the days of the employment, so a month begun
// or left pays it by its days employed on a 30-day month; a birth allowance
// stays whole. The employee is taxed at source on Zurich's federal table A0N
// (monthly model), whose rate reads a month begun or left made whole.
// Each month is made by "Fait tous les salaires du mois"; hand figures at
// the model's rates: AVS/AI/APG 5.3 %, AC 1.1 %, no accident rate, no
// pension fund; each deduction rounded to 0.05. The test table's rate is
// its monthly bracket in tenths of a per cent (7,100.00 a month: 7.10 %).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/document/tests/TaxTariffFiles.h"

namespace {

using namespace rub;

class ModelFamilyAllowanceTest : public ModelEmployeeTest {
protected:
    static constexpr int kYear = 2027;

    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        UseYear(kYear);
        ImportTariffFile(m_doc, FederalTariffFile("ZH", kYear));
    }
    // An employee on 6,900.00 a month, taxed on A0N, one child.
    void Engaged(const char* name)
    {
        m_employee = docbuild::AddEmployee(m_doc, ++m_number, name, "Parent");
        Enter("SALMENSD", 6900);
        Enter("33FKL1EN", TariffSlot(m_doc, "ZH2027-A0N"));
    }
    int m_number = 1;
};

// 6,900.00 a month for 15 days (an entry on 16 May, an exit on 15
// February): 3,450.00.
//   The company's 200.00 a child: 200 x 15 / 30 = 100.00 (200.00 before).
//   Taxed 3,550.00; the month made whole for the rate, (3,450 + 100) x 30 /
//   15 = 7,100.00, 85,200.00 a year at 7.10 %: 252.05 (before: (3,450 +
//   200) x 2 = 7,300.00, 87,600.00 at 7.30 %, 266.45). AVS 5.3 % of
//   3,450 = 182.85, AC 37.95. Paid 3,550 - 182.85 - 37.95 - 252.05 =
//   3,077.15. Box 1 of the certificate: 3,550.00.
//   A new file's 215.00 a child and 268.00 a child in education, with a
//   birth allowance of 2,000.00 in May: 107.50 and 134.00, the birth
//   allowance whole; taxed 3,450 + 107.50 + 134 + 2,000 = 5,691.50; for
//   the rate (3,691.50 x 2 + 2,000) x 12 = 112,596.00 at 9.30 %: 529.3095 ->
//   529.30 (before: 215 + 268 whole, (3,933 x 2 + 2,000) x 12 = 118,392.00
//   at 9.80 %, 581.45). Paid 5,691.50 - 182.85 - 37.95 - 529.30 = 4,941.40.
// The slip says why beside each prorated allowance: "15 jours sur 30". The
// whole month after the entry pays the whole allowance: June 200.00.
TEST_F(ModelFamilyAllowanceTest, AllowancesOfAMonthBegunOrLeftArePaidByItsDays)
{
    struct Case {
        const char* name;
        int64_t perChild;  // the company's, 0: the model's 215.00 (the first case)
        int entryMonth, exitMonth, day;
        int period;
        bool inEducation;
        int64_t child, education, taxed, rateIncome, rate, tax, paid;  // centimes, rate in 0.01 %
    };
    const Case cases[] = {
        {"Birth", 0, 5, 0, 16, 4, true, 10750, 13400, 569150, 11259600, 930, 52930, 494140},
        {"Entry", 20000, 5, 0, 16, 4, false, 10000, 0, 355000, 8520000, 710, 25205, 307715},
        {"Exit", 20000, 0, 2, 15, 1, false, 10000, 0, 355000, 8520000, 710, 25205, 307715},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.perChild > 0)
            m_doc.GetCompany()->SetValue(Chf(c.perChild), Field("ALLOCENF"), -1, 0);
        Engaged(c.name);
        if (c.entryMonth > 0)
            EnterDate("1OIJPME5", kYear, c.entryMonth, c.day);
        if (c.exitMonth > 0)
            EnterDate("AA4WHNKD", kYear, c.exitMonth, c.day);
        const int first = c.entryMonth > 0 ? c.period : 0;
        Enter("G2JXIIUK", 1, first, kQuantite);
        if (c.inEducation) {
            Enter("VXY46H1T", 1, first, kQuantite);
            Enter("LYOASE24", 2000, c.period);
        }
        for (int period = first; period <= c.period + 1; ++period)
            m_doc.MakeMonthSalaries(period, -1, 0, nullptr, nullptr);
        const int p = c.period;
        ASSERT_TRUE(m_employee->HasSalary(p));
        EXPECT_EQ(Read("X2TOKC4Y", p), Chf(345000));
        EXPECT_EQ(Read("G2JXIIUK", p), Chf(c.child));
        if (c.inEducation) {
            EXPECT_EQ(Read("VXY46H1T", p), Chf(c.education));
            EXPECT_EQ(Read("LYOASE24", p), Chf(200000));
        }
        EXPECT_EQ(Read("D16EP6ZC", p), Chf(c.taxed));
        EXPECT_EQ(Read("QSTSATZB", p), Chf(c.rateIncome));
        EXPECT_EQ(Read("IBOLVYNF", p, kQuantite), Fract64(c.rate, 2));
        EXPECT_EQ(Read("IBOLVYNF", p), Chf(c.tax));
        EXPECT_EQ(Read("DEDAVSAI", p), Chf(18285));
        EXPECT_EQ(Read("DEDACEMP", p), Chf(3795));
        EXPECT_EQ(Read("XHBO4TKI", p), Chf(c.paid));
        EXPECT_EQ(CertificateAmount("1.", p), Chf(c.taxed));
        EXPECT_EQ(SlipNotes(m_employee, p, "15 jours sur 30"), c.inEducation ? 2 : 1);
        EXPECT_EQ(SlipNotes(m_employee, p + 1, "15 jours sur 30"), 0);
        if (c.exitMonth == 0) {
            EXPECT_EQ(Read("G2JXIIUK", p + 1), Chf(c.perChild > 0 ? c.perChild : 21500));
        } else {
            EXPECT_FALSE(m_employee->HasSalary(p + 1));
        }
    }
}

// The year in 13 periods: the allowances are monthly, twelve a year. The
// 13th period after December, without days, pays the 13th salary and no
// allowance (215.00 more before): 12 x 215.00 = 2,580.00 in the year, box 1
// 12 x (6,900.00 + 215.00) + the 13th's 6,900.00 = 92,280.00.
TEST_F(ModelFamilyAllowanceTest, TheThirteenthPeriodPaysNoAllowance)
{
    int32_t january = 0;
    ASSERT_EQ(DateToDayNumber(kYear, 1, 1, january), 0);
    ASSERT_TRUE(m_doc.GetPeriods().ResetPeriods(CPeriodTable::kThirteenMonths, january));
    Engaged("Thirteen");
    Enter("OZA6NX6H", 13);
    Enter("G2JXIIUK", 1, 0, kQuantite);
    Fract64 allowances(0);
    Fract64 boxOne(0);
    for (int period = 0; period < 13; ++period) {
        ASSERT_EQ(m_doc.MakeMonthSalaries(period, -1, 0), 1) << period;
        allowances = allowances + Read("G2JXIIUK", period);
        boxOne = boxOne + CertificateAmount("1.", period);
    }
    EXPECT_EQ(Read("G2JXIIUK", 12), Chf(0));
    EXPECT_EQ(Read("TREIZIEM", 12), Chf(690000));
    EXPECT_EQ(allowances, Chf(258000));
    EXPECT_EQ(boxOne, Chf(9228000));
}

}  // namespace
