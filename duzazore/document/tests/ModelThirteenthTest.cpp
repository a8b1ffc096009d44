// The 13th salary of a year of 2027 with the model's items, for employees
// whose year is not twelve months at one salary: a raise or a cut, a leaver
// paid again after the exit, a 13th paid in two halves, the hourly worker's
// 13th as a percentage of the hours' wage, and a year in 13 periods.
// Figures worked by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"

namespace {

using namespace rub;

constexpr int kJune = 5;
constexpr int kJuly = 6;
constexpr int kSeptember = 8;
constexpr int kDecember = 11;

class ModelThirteenthTest : public ModelEmployeeTest {
protected:
    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        UseYear(2027);
    }
    void NewEmployee(const char* first)
    {
        m_employee = docbuild::AddEmployee(m_doc, ++m_number, "Rochat", first);
    }
    // The months' salaries made in order, as the clerk makes them.
    void MakeMonths(int first, int last)
    {
        for (int period = first; period <= last; ++period) {
            m_employee->MarkSalary(period);
            Compute(period);
        }
    }
    int m_number = 1;
};

// The year's entitlement is a twelfth of the agreed salaries of its months,
// the months to come at the month's salary; December, the 13th's period,
// shows the twelve months counted and pays it, rounded to 5 centimes:
//   5,800 raised to 6,100 in August: (7 x 5,800 + 5 x 6,100) / 12 =
//     71,100 / 12 = 5,925.00 (not 6,100.00);
//   8,200 cut to 7,200 in May: (4 x 8,200 + 8 x 7,200) / 12 = 90,400 / 12 =
//     7,533.33, paid 7,533.35 (not 7,200.00).
TEST_F(ModelThirteenthTest, EntitlementTakesEachMonthsAgreedSalary)
{
    struct Case {
        const char* who;
        int64_t before;
        int changedFrom;  // period
        int64_t after;
        int64_t entitlement;  // centimes
        int64_t paid;         // centimes
    };
    const Case cases[] = {
        {"raise in August", 5800, 7, 6100, 592500, 592500},
        {"cut in May", 8200, 4, 7200, 753333, 753335},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        NewEmployee("Anne");
        Enter("SALMENSD", c.before);
        Enter("SALMENSD", c.after, c.changedFrom);
        Enter("OZA6NX6H", 12);
        MakeMonths(0, kDecember);
        EXPECT_TRUE(Read("TREIZIEM", kDecember - 1).IsNaN());
        EXPECT_EQ(Read("TREIZIEM", kDecember, kQuantite), Fract64(12));
        EXPECT_EQ(Read("TREIZIEM", kDecember, kDeterminant), Chf(c.entitlement));
        EXPECT_EQ(Read("TREIZIEM", kDecember), Chf(c.paid));
        EXPECT_EQ(Read("QQ2AXE6I", kDecember), Chf(c.after * 100 + c.paid));
    }
}

// A leaver at 4,100 with the 13th in December, out on 30 September, is paid
// 9 / 12 x 4,100 = 3,075.00 with September's salary; a salary made for her
// in December after the exit (a bonus of 500.00) pays the bonus alone: the
// year's 3,075.00 less the 3,075.00 paid leaves nothing.
TEST_F(ModelThirteenthTest, LeaverIsPaidHer13thOnce)
{
    Enter("SALMENSD", 4100);
    Enter("OZA6NX6H", 12);
    EnterDate("AA4WHNKD", 2027, 9, 30);
    MakeMonths(0, kSeptember);
    EXPECT_EQ(Read("TREIZIEM", kSeptember, kQuantite), Fract64(9));
    EXPECT_EQ(Read("TREIZIEM", kSeptember), Chf(307500));

    Enter("GRATIFIC", 500, kDecember);
    MakeMonths(kDecember, kDecember);
    EXPECT_TRUE(Read("TREIZIEM", kDecember).IsNaN());
    EXPECT_EQ(Read("QQ2AXE6I", kDecember), Chf(50000));
}

// A practice pays the 13th of 5,300 half in June and half in December: June
// is the period for the year, December typed for July in the month view and
// holding for the following months. Each period pays the months that name
// it, nothing typed: June January to June, 5,300 x 6 / 12 = 2,650.00 (it
// paid the whole 5,300.00 before), December the rest, 5,300.00 - 2,650.00
// (nothing before). A share typed for June is paid as typed and December
// pays the rest. A period the same all year pays the year there: June alone
// pays 5,300.00. Leaving on 30 September, the exit's salary pays the rest of
// the 9 months, 5,300 x 9 / 12 = 3,975.00 - 2,650.00 = 1,325.00.
TEST_F(ModelThirteenthTest, EachPeriodPaysTheMonthsThatNameIt)
{
    struct Case {
        const char* what;
        bool december;  // December typed for July
        int64_t typed;  // for June, centimes; 0: nothing typed
        bool leaves;    // on 30 September
        int64_t june;   // centimes
        int lastPeriod;
        int64_t last;  // the 13th of the last salary, centimes; 0: none
    };
    const Case cases[] = {
        {"nothing typed", true, 0, false, 265000, kDecember, 265000},
        {"June's share typed", true, 265000, false, 265000, kDecember, 265000},
        {"June for the whole year", false, 0, false, 530000, kDecember, 0},
        {"leaving on 30 September", true, 0, true, 265000, kSeptember, 132500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewEmployee("Anne");
        Enter("SALMENSD", 5300);
        Enter("OZA6NX6H", 6);
        if (c.december)
            Enter("OZA6NX6H", 12, kJuly);
        if (c.typed != 0)
            m_employee->SetValue(Chf(c.typed), Field("TREIZIEM"), kJune, 0);
        if (c.leaves)
            EnterDate("AA4WHNKD", 2027, 9, 30);
        MakeMonths(0, c.lastPeriod);
        EXPECT_EQ(Read("TREIZIEM", kJune), Chf(c.june));
        for (int period = 0; period < c.lastPeriod; ++period) {
            if (period != kJune) {
                EXPECT_TRUE(Read("TREIZIEM", period).IsNaN()) << period;
            }
        }
        if (c.last != 0) {
            EXPECT_EQ(Read("TREIZIEM", c.lastPeriod), Chf(c.last));
        } else {
            EXPECT_TRUE(Read("TREIZIEM", c.lastPeriod).IsNaN());
        }
    }
}

// A bakery pays the 13th of 6,000 half in June and half in December, June
// typed for the year and December for July, nothing else typed; the months
// are made by "Fait tous les salaires du mois". June pays 6,000 x 6 / 12 =
// 3,000.00 and December the other 3,000.00, in 2027 and again in 2028
// after Fichier > Nouvelle année, which takes the periods over: January
// 2028 pays no 13th. The baker, born in 1980, is insured in the model's
// fund (7.5 %): the agreed 13th counts in the year from January, (13 x
// 6,000 - 26,460) / 12 = 4,295.00 coordinated, 322.15 in every month, the
// 13th's months too (before, June 2028 paid the whole 6,000.00 and December
// nothing, and the LPP rose in the 13th's months).
TEST_F(ModelThirteenthTest, SplitThirteenthIsPaidInEveryYear)
{
    m_employee->SetText(m_doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0)->GetIdent(), Field("CAISSLPP"), -1,
                        0);
    EnterDate("NAISSANC", 1980, 3, 1);
    Enter("SALMENSD", 6000);
    Enter("OZA6NX6H", 6);
    Enter("OZA6NX6H", 12, kJuly);
    const auto expectYear = [this](CDuzazoreDoc& doc, CValueSet& baker) {
        for (int period = 0; period <= kDecember; ++period) {
            SCOPED_TRACE(period);
            EXPECT_EQ(doc.MakeMonthSalaries(period, -1, 0), 1);
            Fract64 thirteenth;
            baker.GetValue(thirteenth, Field("TREIZIEM"), period, 0);
            if (period == kJune || period == kDecember) {
                EXPECT_EQ(thirteenth, Chf(300000));
            } else {
                EXPECT_TRUE(thirteenth.IsNaN());
            }
            Fract64 lpp;
            baker.GetValue(lpp, Field("DEDLPPEM"), period, 0);
            EXPECT_EQ(lpp, Chf(32215));
        }
    };
    {
        SCOPED_TRACE(2027);
        expectYear(m_doc, *m_employee);
    }
    CDuzazoreDoc next;
    ASSERT_NO_FATAL_FAILURE(MakeNextYear(m_doc, next, "split-13th"));
    CValueSet* baker = next.GetEmployee(0);
    ASSERT_NE(baker, nullptr);
    SCOPED_TRACE(2028);
    expectYear(next, *baker);
}

// The hourly worker's 13th: 160 h at 26.00 = 4,160.00 and holiday pay of
// 10.64 % = 442.624 = 442.62 each month. At 8.33 % on the wage and the
// holiday pay (the model's rule), 4,602.62 x 8.33 % = 383.398 = 383.40; on
// the wage alone, 4,160.00 x 8.33 % = 346.528 = 346.53. It counts for AVS,
// AC, the accident and the pension fund's bases and the certificate's box 1.
// Put aside for December, the year's 12 x 4,602.62 = 55,231.44 pays
// 4,600.779 = 4,600.78 there and nothing before.
TEST_F(ModelThirteenthTest, HourlyWorkersThirteenthIsAPercentageOfTheWage)
{
    struct Case {
        const char* who;
        int base;     // 0: the model's, 2: the wage alone
        int payment;  // 0: the model's (each salary), 2: in the 13th's period
        int64_t determinant;
        int64_t paid;
    };
    const Case cases[] = {
        {"wage and holiday pay", 0, 0, 460262, 38340},
        {"wage alone", 2, 0, 416000, 34653},
        {"put aside for December", 0, 2, 5523144, 460078},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        NewEmployee("Luc");
        m_employee->SetValue(Chf(2600), Field("TAUXHORD"), -1, 0);
        m_employee->SetValue(Chf(1064), Field("TXVACANC"), -1, 0);
        m_employee->SetValue(Chf(833), Field("TX13HORA"), -1, 0);
        if (c.base != 0)
            Enter("BASE13HO", c.base);
        if (c.payment != 0) {
            Enter("VERS13HO", c.payment);
            Enter("OZA6NX6H", 12);
        }
        for (int period = 0; period <= kDecember; ++period)
            Enter("SALHORAI", 160, period, kQuantite);
        MakeMonths(0, kDecember);
        EXPECT_EQ(Read("SALHORAI", kDecember), Chf(416000));
        EXPECT_EQ(Read("VACHORAI", kDecember), Chf(44262));
        if (c.payment == 2) {
            EXPECT_TRUE(Read("TREIZHOR", kDecember - 1).IsNaN());
            EXPECT_TRUE(Read("TREIZHOR", 0).IsNaN());
        } else {
            EXPECT_EQ(Read("TREIZHOR", 0), Chf(c.paid));
        }
        EXPECT_EQ(Read("TREIZHOR", kDecember, kDeterminant), Chf(c.determinant));
        EXPECT_EQ(Read("TREIZHOR", kDecember), Chf(c.paid));
        const Fract64 gross = Chf(416000 + 44262 + c.paid);
        EXPECT_EQ(Read("QQ2AXE6I", kDecember), gross);
        for (const char* base : {"SAKDKSIW", "NBJKY5JZ", "V4LVQCJW", "M4R2PF4U"})
            EXPECT_EQ(Read(base, kDecember), gross) << base;
        EXPECT_EQ(CertificateAmount("1.", kDecember), gross);
    }
}

// The year in 13 periods: the 13th period, after December, is of the year
// for the age of a young person in a private household, who stays within
// the young's limit of 750 until the year of her 25 years. Born in 2002, 25
// in 2027, at 50.00 a month with the 13th in the 13th period: 12 x 50.00 +
// 50.00 = 650.00 in the year, within 750: no AVS nor AC in any period, the
// 13th period's 13th of 50.00 included.
TEST_F(ModelThirteenthTest, ThirteenthPeriodKeepsTheYoungsLimitOfTheYear)
{
    int32_t january = 0;
    ASSERT_EQ(DateToDayNumber(2027, 1, 1, january), 0);
    ASSERT_TRUE(m_doc.GetPeriods().ResetPeriods(CPeriodTable::kThirteenMonths, january));
    constexpr int kThirteenthPeriod = 12;
    EnterDate("NAISSANC", 2002, 5, 10);
    Enter("EXCEPAVS", 1);
    Enter("SALMENSD", 50);
    Enter("OZA6NX6H", 13);
    MakeMonths(0, kThirteenthPeriod);
    EXPECT_EQ(Read("TREIZIEM", kThirteenthPeriod), Chf(5000));
    for (int period : {0, kDecember, kThirteenthPeriod}) {
        SCOPED_TRACE(period);
        EXPECT_EQ(Read("SALMINAV", period, kDeterminant), Chf(75000));
        EXPECT_EQ(Read("DEDAVSAI", period), Chf(0));
        EXPECT_EQ(Read("DEDACEMP", period), Chf(0));
    }
}

}  // namespace
