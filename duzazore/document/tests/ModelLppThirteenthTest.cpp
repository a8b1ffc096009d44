// The LPP of a monthly salary with an agreed 13th, a year of 2027 with the
// model's items, each month made by "Fait tous les salaires du mois". The
// employee is born in 1980 (47: an age credit of 15 %, 7.5 % each side) and
// insured in the model's fund at the federal minimum: coordination deduction
// 26,460, the month's salary rounded to 0.05 before the coordination,
// monthly deductions rounded to 0.05. The year's expected salary counts the
// 13th from the first month, whatever month pays it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

constexpr int kAgreedApril = 3;
constexpr int kAgreedJuly = 6;
constexpr int kAgreedDecember = 11;

// 6,000 a month with the 13th: 13 x 6,000 = 78,000 a year, (78,000 -
// 26,460) / 12 = 4,295.00 coordinated a month (6,500.00 on the fund's step),
// 4,295.00 x 7.5 % = 322.125 -> 322.15.
constexpr int64_t kAgreedCoordinated = 429500;
constexpr int64_t kAgreedLpp = 32215;

// The month's coordinated salary and LPP, in centimes.
struct AgreedLppMonth {
    int64_t coordinated;
    int64_t lpp;
};

// The year's coordinated salary and LPP, each side.
struct AgreedLppYear {
    Fract64 coordinated{0};
    Fract64 lpp{0};
};

class ModelLppThirteenthTest : public ModelEmployeeTest {
protected:
    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        UseYear(2027);
        m_employee->SetText(m_doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0)->GetIdent(), Field("CAISSLPP"),
                            -1, 0);
        EnterDate("NAISSANC", 1980, 3, 1);
        Enter("SALMENSD", 6000);
        Enter("OZA6NX6H", 12);
    }
    // Makes the months from first to December with the month command and
    // checks each month's LPP, employee and employer, and that nothing is
    // settled; the year's coordinated salary and LPP are returned.
    AgreedLppYear MakeAndExpect(int first, const std::vector<AgreedLppMonth>& months)
    {
        AgreedLppYear year;
        for (int period = first; period <= kAgreedDecember; ++period) {
            SCOPED_TRACE(period);
            const AgreedLppMonth& m = months[size_t(period - first)];
            EXPECT_EQ(m_doc.MakeMonthSalaries(period, -1, 0), 1);
            EXPECT_EQ(Read("DEDLPPEM", period, kDeterminant), Chf(m.coordinated));
            EXPECT_EQ(Read("DEDLPPEM", period), Chf(m.lpp));
            EXPECT_EQ(Read("DEDLPPEM", period, kEValeur), Chf(m.lpp));
            EXPECT_EQ(Read("REGULLPP", period), Chf(0));
            year.coordinated = year.coordinated + Read("DEDLPPEM", period, kDeterminant);
            year.lpp = year.lpp + Read("DEDLPPEM", period);
        }
        return year;
    }
    // The year in 13 periods with the 13th paid in the 13th: the months from
    // first to December deduct 322.15 each and pay no 13th, then the 13th
    // period, without days, pays the 13th alone and deducts no LPP. days is
    // the year's days employed, thirteenth and lpp (the year's) in centimes.
    void MakeThirteenMonthsAndExpect(int first, int64_t days, int64_t thirteenth, int64_t lpp)
    {
        int32_t january = 0;
        ASSERT_EQ(DateToDayNumber(2027, 1, 1, january), 0);
        ASSERT_TRUE(m_doc.GetPeriods().ResetPeriods(CPeriodTable::kThirteenMonths, january));
        Enter("OZA6NX6H", 13);
        const AgreedLppYear year = MakeAndExpect(
            first, std::vector<AgreedLppMonth>(size_t(12 - first), {kAgreedCoordinated, kAgreedLpp}));
        EXPECT_EQ(year.lpp, Chf(lpp));
        EXPECT_TRUE(Read("TREIZIEM", kAgreedDecember).IsNaN());
        constexpr int kThirteenthPeriod = 12;
        EXPECT_EQ(m_doc.MakeMonthSalaries(kThirteenthPeriod, -1, 0), 1);
        EXPECT_EQ(Read("FINPERIO", kThirteenthPeriod, kQuantite), Fract64(0));
        EXPECT_EQ(Read("JOURSENG", kThirteenthPeriod, kQuantite), Fract64(0));
        EXPECT_EQ(Read("JOURSENG", kThirteenthPeriod, kDeterminant), Fract64(days));
        EXPECT_EQ(Read("X2TOKC4Y", kThirteenthPeriod), Chf(0));
        EXPECT_EQ(Read("TREIZIEM", kThirteenthPeriod, kQuantite), Fract64(days / 30));
        EXPECT_EQ(Read("TREIZIEM", kThirteenthPeriod, kDeterminant), Chf(thirteenth));
        EXPECT_EQ(Read("TREIZIEM", kThirteenthPeriod), Chf(thirteenth));
        EXPECT_EQ(Read("QQ2AXE6I", kThirteenthPeriod), Chf(thirteenth));
        EXPECT_EQ(Read("DEDLPPEM", kThirteenthPeriod), Chf(0));
        EXPECT_EQ(Read("REGULLPP", kThirteenthPeriod), Chf(0));
    }
};

// The 13th in December: 322.15 every month, December's 13th of 6,000.00
// settles nothing. The year: 12 x 4,295.00 = 51,540.00 coordinated (78,000 -
// 26,460) and 12 x 322.15 = 3,865.80 (3,865.50 exact, the months' rounding).
// Before, January to November deducted (72,000 - 26,460) / 12 = 3,795.00,
// 284.65, and December caught up 734.65.
TEST_F(ModelLppThirteenthTest, AgreedThirteenthCountsFromJanuary)
{
    const AgreedLppYear year =
        MakeAndExpect(0, std::vector<AgreedLppMonth>(12, {kAgreedCoordinated, kAgreedLpp}));
    EXPECT_EQ(Read("TREIZIEM", kAgreedDecember), Chf(600000));
    EXPECT_EQ(Read("SALLPPAN", 0), Chf(7800000));
    EXPECT_EQ(year.coordinated, Chf(5154000));
    EXPECT_EQ(year.lpp, Chf(386580));
}

// Entered on 1 April: 9 x 6,000 on the year's 270 days is 72,000 a year, and
// the 13th of 9 / 12 x 6,000 = 4,500.00, paid in December, counts for
// 4,500 x 360 / 270 = 6,000 from April: 78,000 again, 322.15 from April to
// December. The year: 9 x 4,295.00 = 38,655.00 coordinated (51,540 x 270 /
// 360) and 9 x 322.15 = 2,899.35. Before, April deducted 284.65.
TEST_F(ModelLppThirteenthTest, EntrantsThirteenthCountsFromTheEntry)
{
    EnterDate("1OIJPME5", 2027, 4, 1);
    const AgreedLppYear year =
        MakeAndExpect(kAgreedApril, std::vector<AgreedLppMonth>(9, {kAgreedCoordinated, kAgreedLpp}));
    EXPECT_EQ(Read("TREIZIEM", kAgreedDecember), Chf(450000));
    EXPECT_EQ(year.coordinated, Chf(3865500));
    EXPECT_EQ(year.lpp, Chf(289935));
}

// A raise to 6,600 from July counts from July, the 13th's share with it:
// January to June 4,295.00 and 322.15; from July the year is 6 x 6,000 + 6 x
// 6,600 = 75,600 and its 13th 75,600 / 12 = 6,300, 81,900 in all: (81,900 -
// 26,460) / 12 = 4,620.00 a month (6,825.00 on the step), 346.50. July, the
// raise's month, takes the year's share to it as every month does, 7 x
// 4,620.00 - 6 x 4,295.00 = 6,570.00, 492.75. December pays the 13th of
// 6,300.00 and settles nothing. The year: 12 x 4,620.00 = 55,440.00 (81,900 -
// 26,460) and 6 x 322.15 + 492.75 + 5 x 346.50 = 4,158.15.
TEST_F(ModelLppThirteenthTest, RaiseCountsFromItsMonth)
{
    Enter("SALMENSD", 6600, kAgreedJuly);
    std::vector<AgreedLppMonth> months(6, {kAgreedCoordinated, kAgreedLpp});
    months.push_back({657000, 49275});
    months.resize(12, {462000, 34650});
    const AgreedLppYear year = MakeAndExpect(0, months);
    EXPECT_EQ(Read("TREIZIEM", kAgreedDecember), Chf(630000));
    EXPECT_EQ(year.coordinated, Chf(5544000));
    EXPECT_EQ(year.lpp, Chf(415815));
}

// A 13th paid monthly: the clerk types a twelfth, 500.00, with each salary
// but April's, forgotten; December pays the rest, 6,000.00 - 10 x 500.00 =
// 1,000.00. The twelfths paid never pass the year's 13th of 6,000: 322.15
// every month. Before, each twelfth raised the year (72,000 + 500, + 1,000
// ...) and April fell back.
TEST_F(ModelLppThirteenthTest, ThirteenthPaidMonthlyKeepsTheMonthsEven)
{
    for (int period = 0; period < kAgreedDecember; ++period) {
        if (period != kAgreedApril)
            Enter("TREIZIEM", 500, period);
    }
    const AgreedLppYear year =
        MakeAndExpect(0, std::vector<AgreedLppMonth>(12, {kAgreedCoordinated, kAgreedLpp}));
    EXPECT_EQ(Read("TREIZIEM", 0), Chf(50000));
    EXPECT_TRUE(Read("TREIZIEM", kAgreedApril).IsNaN());
    EXPECT_EQ(Read("TREIZIEM", kAgreedDecember), Chf(100000));
    EXPECT_EQ(year.lpp, Chf(386580));
}

// The year divided in 13 periods, the 13th paid in the 13th, a period
// without days after December: December is not the year's last salary for
// the 13th, so it counts the 13th still to come like the months before it,
// 322.15 a month from the first month, and the 13th's period, without days,
// pays no monthly salary and deducts no LPP. Counted as the year's end,
// December deducted nothing and gave back 127.90. The 13th period belongs
// to the year, though its first day is the next year's 1 January: its 13th
// is a twelfth of the year's salaries,
//   the whole year: 12 months of right, 12 x 6,000 / 12 = 6,000.00,
//     12 x 322.15 = 3,865.80 of LPP;
//   entered on 1 April: 9 months of right (270 days), 9 x 6,000 / 12 =
//     4,500.00, 9 x 322.15 = 2,899.35 of LPP.
// Read as one day of the next year, it paid a monthly salary of 6,000 / 30
// = 200.00 and a 13th of 6,000 x 361 / 360 = 6,016.65 (4,516.65 for the
// entrant).
TEST_F(ModelLppThirteenthTest, ThirteenthInAPeriodAfterDecember)
{
    MakeThirteenMonthsAndExpect(0, 360, 600000, 386580);
}

TEST_F(ModelLppThirteenthTest, EntrantsThirteenthInAPeriodAfterDecember)
{
    EnterDate("1OIJPME5", 2027, 4, 1);
    MakeThirteenMonthsAndExpect(kAgreedApril, 270, 450000, 289935);
}

}  // namespace
