// Pay slips computed with the model's items, checked against figures worked
// out here by hand from the published 2025 federal figures: AVS/AI/APG 5.3 %
// and AC 1.1 % each for employee and employer, AC up to 148,200 a year; LPP
// entry threshold 22,680, coordination deduction 26,460, maximum salary
// 90,720, minimum coordinated salary 3,780, age credits 7, 10, 15 and 18 %
// shared equally.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CImpotTable.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"

namespace {

using namespace rub;

// Amounts in centimes (yearly figures in francs); contributions are rounded
// to 5 centimes, halves up.
constexpr int64_t kAvsPerMille = 53;  // 5.3 %
constexpr int64_t kAcPerMille = 11;   // 1.1 %
constexpr int64_t kAcYearCeiling = 148200;
constexpr int64_t kLppThreshold = 22680;
constexpr int64_t kLppCoordination = 26460;
constexpr int64_t kLppMaximum = 90720;
constexpr int64_t kLppMinCoordinated = 3780;

// perTenThousand: the rate in hundredths of a per cent.
int64_t Contribution(int64_t baseCentimes, int64_t perTenThousand)
{
    const int64_t exact = baseCentimes * perTenThousand;  // in 1/10000 centime
    return (exact + 25000) / 50000 * 5;
}

int64_t PerMille(int64_t perMille)
{
    return perMille * 10;
}

// The employee's half of the age credit of the LPP minimum, in hundredths of
// a per cent: 7 % from 25, 10 % from 35, 15 % from 45, 18 % from 55.
int64_t LppEmployeeRate(int age)
{
    const int64_t credit = age >= 55 ? 1800 : age >= 45 ? 1500 : age >= 35 ? 1000 : age >= 25 ? 700 : 0;
    return credit / 2;
}

// The coordinated salary of a period of the given days, from its salary
// annualised on the 360-day year: nothing up to the entry threshold, else the
// salary up to the maximum less the coordination deduction, at least the
// minimum coordinated salary.
int64_t LppCoordinated(int64_t periodCentimes, int days)
{
    const int64_t annual = periodCentimes * 360 / days;
    if (annual <= kLppThreshold * 100)
        return 0;
    const int64_t coordinated =
        std::max(std::min(annual, kLppMaximum * 100) - kLppCoordination * 100, kLppMinCoordinated * 100);
    return coordinated * days / 360;
}

// An amount rounded to 5 centimes, halves up, as computed values are stored.
int64_t Round5(int64_t centimes)
{
    return (centimes + 2) / 5 * 5;
}

// The yearly coordinated salary of a yearly salary (both in centimes).
int64_t LppYearCoordinated(int64_t yearCentimes)
{
    if (yearCentimes <= kLppThreshold * 100)
        return 0;
    return std::max(std::min(yearCentimes, kLppMaximum * 100) - kLppCoordination * 100,
                    kLppMinCoordinated * 100);
}

// A year of monthly salaries computed month by month, each month of 30 days.
// The AC insures the year's salaries up to the yearly ceiling pro rata of the
// months so far, less what earlier months insured. The LPP coordinates the
// year's salary as known in the month (the months paid, the later ones at
// the month's salary) and gives each month its share of the months so far,
// less what earlier months received.
struct InsuredMonths {
    std::vector<int64_t> ac;
    std::vector<int64_t> lpp;
};

InsuredMonths InsureYear(const std::vector<int64_t>& grossCentimes)
{
    InsuredMonths insured;
    int64_t paid = 0;
    int64_t acSoFar = 0;
    int64_t lppSoFar = 0;
    const int64_t months = int64_t(grossCentimes.size());
    for (int64_t m = 0; m < months; ++m) {
        paid += grossCentimes[size_t(m)];
        const int64_t ac = std::min(paid, kAcYearCeiling * 100 * (m + 1) / 12) - acSoFar;
        insured.ac.push_back(ac);
        acSoFar += ac;
        const int64_t year = paid + grossCentimes[size_t(m)] * (11 - m);
        const int64_t lpp = Round5(LppYearCoordinated(year) * (m + 1) / 12) - lppSoFar;
        insured.lpp.push_back(lpp);
        lppSoFar += lpp;
    }
    return insured;
}

class ModelPaySlipTest : public ModelEmployeeTest {
protected:
    // The model's pension fund for the employee, born on 1 July of the year.
    void JoinPensionFund(int birthYear)
    {
        const CAssurance* fund = m_doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0);
        ASSERT_NE(fund, nullptr);
        m_employee->SetText(fund->GetIdent(), Field("CAISSLPP"), -1, 0);
        EnterDate("NAISSANC", birthYear, 7, 1);
    }
    // The slip's AVS, AC (employee and employer), LPP and net for a gross
    // salary entirely subject to all of them, with the days of the period on
    // the 360-day year. No accident rate, sickness fund or tax table is set;
    // the LPP is that of the age given, none without age.
    void ExpectSlip(int period, int64_t grossCentimes, int days = 30, int age = 0)
    {
        const int64_t acCeiling = kAcYearCeiling * 100 * days / 360;
        const int64_t coordinated = age > 0 ? LppCoordinated(grossCentimes, days) : 0;
        ExpectSlipOf(period, grossCentimes, std::min(grossCentimes, acCeiling), coordinated, age);
    }
    // The same with the AC's insured salary and the LPP's coordinated salary
    // given.
    void ExpectSlipOf(int period, int64_t grossCentimes, int64_t acInsured, int64_t coordinated, int age)
    {
        const int64_t avs = Contribution(grossCentimes, PerMille(kAvsPerMille));
        const int64_t ac = Contribution(acInsured, PerMille(kAcPerMille));
        const int64_t lpp = Contribution(coordinated, LppEmployeeRate(age));
        EXPECT_EQ(Read("QQ2AXE6I", period), Chf(grossCentimes));
        EXPECT_EQ(Read("SAKDKSIW", period), Chf(grossCentimes));
        EXPECT_EQ(Read("DEDAVSAI", period), Chf(avs));
        EXPECT_EQ(Read("DEDAVSAI", period, kEValeur), Chf(avs));
        EXPECT_EQ(Read("DEDACEMP", period, kDeterminant), Chf(acInsured));
        EXPECT_EQ(Read("DEDACEMP", period), Chf(ac));
        EXPECT_EQ(Read("DEDACEMP", period, kEValeur), Chf(ac));
        EXPECT_EQ(Read("DEDLPPEM", period, kDeterminant), Chf(coordinated));
        EXPECT_EQ(Read("DEDLPPEM", period), Chf(lpp));
        EXPECT_EQ(Read("DEDLPPEM", period, kEValeur), Chf(lpp));
        // Without a sickness fund the deduction is zero, not empty.
        EXPECT_EQ(Read("DEDIJMEM", period), Chf(0));
        EXPECT_EQ(Read("DEDLAAEM", period), Chf(0));
        EXPECT_EQ(Read("IBOLVYNF", period), Chf(0));
        EXPECT_EQ(Read("2M6XOX2G", period), Chf(avs + ac + lpp));
        EXPECT_EQ(Read("J4PRKGLA", period), Chf(grossCentimes - avs - ac - lpp));
        EXPECT_EQ(Read("XHBO4TKI", period), Chf(grossCentimes - avs - ac - lpp));
    }
};

TEST_F(ModelPaySlipTest, MonthlySalary)
{
    Enter("SALMENSD", 6000);
    Compute(0);
    EXPECT_EQ(Read("X2TOKC4Y", 0), Chf(600000));
    // 6,000.00 x 5.3 % = 318.00; x 1.1 % = 66.00; no pension fund: LPP 0.00;
    // net 6,000 - 318 - 66.
    EXPECT_EQ(Read("DEDAVSAI", 0), Chf(31800));
    EXPECT_EQ(Read("DEDACEMP", 0), Chf(6600));
    EXPECT_EQ(Read("DEDLPPEM", 0), Chf(0));
    EXPECT_EQ(Read("J4PRKGLA", 0), Chf(561600));
    ExpectSlip(0, 600000);
}

TEST_F(ModelPaySlipTest, AcStopsAtTheMonthlyShareOfItsCeiling)
{
    Enter("SALMENSD", 15000);
    Compute(1);
    // 148,200 / 12 = 12,350.00 insured; 12,350 x 1.1 % = 135.85.
    EXPECT_EQ(Read("DEDACEMP", 1, kDeterminant), Chf(1235000));
    EXPECT_EQ(Read("DEDACEMP", 1), Chf(13585));
    ExpectSlip(1, 1500000);
}

// The AC ceiling is the year's: a 13th salary is insured up to what the
// months so far leave of it.
TEST_F(ModelPaySlipTest, AcCeilingAppliesToTheYearsSalaries)
{
    struct Case {
        int64_t monthly;
        int64_t decemberInsured;  // worked out below
        int64_t decemberAc;
    };
    const Case cases[] = {
        // 11 x 11,000 = 121,000 insured to November; December's 22,000 takes
        // the year to 143,000, within 148,200: 22,000 x 1.1 % = 242.00.
        {11000, 2200000, 24200},
        // 11 x 12,000 = 132,000 to November; December's 24,000 is insured up
        // to 148,200 - 132,000 = 16,200: 178.20.
        {12000, 1620000, 17820},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthly);
        m_employee = docbuild::AddEmployee(m_doc, ++number, "Muller", "Anne");
        Enter("SALMENSD", c.monthly);
        Enter("TREIZIEM", 12, 11, kQuantite);
        std::vector<int64_t> gross(12, c.monthly * 100);
        gross[11] *= 2;
        const InsuredMonths insured = InsureYear(gross);
        EXPECT_EQ(insured.ac[11], c.decemberInsured);
        EXPECT_EQ(Contribution(insured.ac[11], PerMille(kAcPerMille)), c.decemberAc);
        int64_t year = 0;
        for (int period = 0; period < 12; ++period) {
            SCOPED_TRACE(period);
            Compute(period);
            ExpectSlipOf(period, gross[size_t(period)], insured.ac[size_t(period)], 0, 0);
            year += insured.ac[size_t(period)];
        }
        EXPECT_EQ(year, std::min(c.monthly * 1300, kAcYearCeiling * 100));
    }
}

// The accident insurance's maximum salary and the sickness fund's maximum
// (12,350 a month) are yearly too: a 13th salary is insured up to what the
// year so far leaves, pro rata of the days for an entrant.
TEST_F(ModelPaySlipTest, AccidentAndSicknessCeilingsApplyToTheYearsSalaries)
{
    CAssurance* sickness = m_doc.GetFunds(CDuzazoreDoc::kFundsSickness).GetAt(0);
    ASSERT_NE(sickness, nullptr);
    sickness->SetValue(CAssurance::kRate, CAssurance::kMan, Fract64(5, 1));  // 0.5 %
    m_doc.GetCompany()->SetValue(Fract64(12, 1), Field("TAUXLAAE"), -1, 0);  // AANP 1.2 %
    struct Case {
        int64_t monthly;
        int entryMonth;  // 1: the whole year
        int64_t thirteenthTwelfths;
        int64_t decemberInsured;  // centimes, worked out below
        int64_t decemberAanp;
        int64_t decemberSickness;
    };
    const Case cases[] = {
        // 11 x 8,200 = 90,200 to November, December 16,400 takes the year
        // to 106,600, within 148,200: 16,400 insured (not the month's
        // 12,350); AANP 1.2 % = 196.80, sickness 0.5 % = 82.00.
        {8200, 1, 12, 1640000, 19680, 8200},
        // 11 x 12,000 = 132,000 to November; December's 24,000 is insured up
        // to 148,200 - 132,000 = 16,200: AANP 194.40, sickness 81.00.
        {12000, 1, 12, 1620000, 19440, 8100},
        // From 1 July: 5 x 12,000 = 60,000 to November; December 12,000 and
        // half a month's 13th, 18,000, up to 148,200 x 180 / 360 = 74,100
        // less 60,000: 14,100; AANP 169.20, sickness 70.50.
        {12000, 7, 6, 1410000, 16920, 7050},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.monthly) + " from month " + std::to_string(c.entryMonth));
        m_employee = docbuild::AddEmployee(m_doc, ++number, "Muller", "Anne");
        m_employee->SetText(sickness->GetIdent(), Field("CAISSMAL"), -1, 0);
        Enter("SALMENSD", c.monthly);
        Enter("TREIZIEM", c.thirteenthTwelfths, 11, kQuantite);
        EnterDate("1OIJPME5", 2025, c.entryMonth, 1);
        Fract64 year(0);
        for (int period = c.entryMonth - 1; period < 12; ++period) {
            Compute(period);
            year = year + Read("DEDLAAEM", period, kDeterminant);
            EXPECT_EQ(Read("DEDIJMEM", period, kDeterminant), Read("DEDLAAEM", period, kDeterminant));
        }
        EXPECT_EQ(Read("DEDLAAEM", 11, kDeterminant), Chf(c.decemberInsured));
        EXPECT_EQ(Read("DEDLAAEM", 11), Chf(c.decemberAanp));
        EXPECT_EQ(Read("DEDIJMEM", 11), Chf(c.decemberSickness));
        // The year insures its salaries up to its share of the ceiling.
        const int64_t paid =
            c.monthly * 100 * (13 - c.entryMonth) + c.monthly * 100 * c.thirteenthTwelfths / 12;
        EXPECT_EQ(year, Chf(std::min(paid, kAcYearCeiling * 100 * (13 - c.entryMonth) / 12)));
    }
}

// The LPP insures the yearly salary, 13th included: the months before
// December coordinate 12 x 6,000 = 72,000, December the year's 78,000.
TEST_F(ModelPaySlipTest, PensionFundCoordinatesTheYearsSalary)
{
    JoinPensionFund(1985);
    Enter("SALMENSD", 6000);
    Enter("TREIZIEM", 12, 11, kQuantite);
    std::vector<int64_t> gross(12, 600000);
    gross[11] = 1200000;
    const InsuredMonths insured = InsureYear(gross);
    // 72,000 - 26,460 = 45,540 a year: 3,795.00 a month, 189.75 at 5 %;
    // 78,000 - 26,460 = 51,540 for the year, December 51,540 - 11 x 3,795.
    EXPECT_EQ(insured.lpp[0], 379500);
    EXPECT_EQ(insured.lpp[11], 979500);
    int64_t paid = 0;
    for (int period = 0; period < 12; ++period) {
        SCOPED_TRACE(period);
        Compute(period);
        ExpectSlipOf(period, gross[size_t(period)], insured.ac[size_t(period)], insured.lpp[size_t(period)],
                     40);
        paid += Contribution(insured.lpp[size_t(period)], LppEmployeeRate(40));
    }
    // 51,540 x 5 % = 2,577.00 over the year.
    EXPECT_EQ(paid, Contribution(LppYearCoordinated(7800000), LppEmployeeRate(40)));
    EXPECT_EQ(paid, 257700);
}

// A figure given once in the model's fund holds for women too.
TEST_F(ModelPaySlipTest, PensionFundOfAWoman)
{
    JoinPensionFund(1990);
    Enter("SEXEEMPL", 1);
    Enter("SALMENSD", 8500);
    Compute(5);
    // 102,000 a year, up to 90,720: 64,260 coordinated, 5,355.00 a month;
    // 10 % / 2 = 267.75.
    EXPECT_EQ(Read("DEDLPPEM", 5, kDeterminant), Chf(535500));
    EXPECT_EQ(Read("DEDLPPEM", 5), Chf(26775));
    ExpectSlip(5, 850000, 30, 35);
}

TEST_F(ModelPaySlipTest, HourlyWage)
{
    Enter("TAUXHORD", 30);
    Enter("SALHORAI", 160, 4, kQuantite);
    Compute(4);
    // 160 h x 30.00 = 4,800.00.
    EXPECT_EQ(Read("SALHORAI", 4), Chf(480000));
    ExpectSlip(4, 480000);
}

// An hourly worker's earnings are irregular: the LPP insures each month on
// its own earnings annualised, never the months before or a projection.
TEST_F(ModelPaySlipTest, HourlyWorkersPensionInsuresEachMonthsEarnings)
{
    JoinPensionFund(1985);
    Enter("TAUXHORD", 25);
    const int64_t hours[] = {144, 168, 192};
    std::vector<int64_t> gross;
    for (int period = 0; period < 3; ++period) {
        Enter("SALHORAI", hours[period], period, kQuantite);
        gross.push_back(hours[period] * 2500);
    }
    const InsuredMonths insured = InsureYear(gross);
    // January 3,600: 43,200 a year - 26,460 = 16,740, 1,395.00 a month.
    // February 4,200: 50,400 - 26,460 = 23,940, 1,995.00. March 4,800:
    // 57,600 - 26,460 = 31,140, 2,595.00. At 40, 5 %.
    const int64_t coordinated[] = {139500, 199500, 259500};
    for (int period = 0; period < 3; ++period) {
        SCOPED_TRACE(period);
        EXPECT_EQ(LppCoordinated(gross[size_t(period)], 30), coordinated[period]);
        m_employee->MarkSalary(period);
        Compute(period);
        ExpectSlipOf(period, gross[size_t(period)], insured.ac[size_t(period)], coordinated[period], 40);
    }
    EXPECT_EQ(Read("DEDLPPEM", 2), Chf(12975));  // 2,595.00 x 5 %
}

// The month's salaries leave out an hourly worker without hours: a salary
// of nothing is not made, and the run names whom it left out.
TEST_F(ModelPaySlipTest, MonthsSalariesLeaveOutAnHourlyWorkerWithoutHours)
{
    Enter("TAUXHORD", 25);
    CValueSet* monthly = docbuild::AddEmployee(m_doc, 2, "Rochat", "Luc");
    monthly->SetValue(Fract64(6000), Field("SALMENSD"), -1, 0);
    std::vector<const CValueSet*> leftOut;
    EXPECT_EQ(m_doc.MakeMonthSalaries(3, -1, 0, nullptr, &leftOut), 1);
    EXPECT_FALSE(m_employee->HasSalary(3));
    EXPECT_TRUE(monthly->HasSalary(3));
    EXPECT_EQ(leftOut, (std::vector<const CValueSet*>{m_employee}));
    // With hours the salary is made: 100 h x 25.00 = 2,500.00.
    Enter("SALHORAI", 100, 3, kQuantite);
    leftOut.clear();
    EXPECT_EQ(m_doc.MakeMonthSalaries(3, -1, 0, nullptr, &leftOut), 1);
    EXPECT_TRUE(m_employee->HasSalary(3));
    EXPECT_TRUE(leftOut.empty());
    EXPECT_EQ(Read("QQ2AXE6I", 3), Chf(250000));
}

// The overtime rate holds the 25 % supplement, unrounded, so that hours x
// rate gives the amount on the slip to the centime:
//   10 h at 28.50: 28.50 x 1.25 = 35.625; 356.25 (not 10 x 35.63 = 356.30);
//   12 h at 32.50: 32.50 x 1.25 = 40.625; 487.50 (not 12 x 40.63 = 487.56);
//   5 h at 28.50: 178.125 = 178.13.
TEST_F(ModelPaySlipTest, OvertimeRateHoldsTheSupplement)
{
    struct Case {
        int64_t rate;  // centimes
        int64_t hours;
        int64_t overtimeRate;  // 1/1000 franc
        int64_t amount;        // centimes
    };
    const Case cases[] = {{2850, 10, 35625, 35625}, {3250, 12, 40625, 48750}, {2850, 5, 35625, 17813}};
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        m_employee = docbuild::AddEmployee(m_doc, ++number, "Rochat", "Luc");
        m_employee->SetValue(Chf(c.rate), Field("TAUXHORD"), -1, 0);
        Enter("HEURSUPP", c.hours, 4, kQuantite);
        Compute(4);
        EXPECT_EQ(Read("HEURSUPP", 4, kDeterminant), Fract64(c.overtimeRate, 3));
        EXPECT_EQ(Read("HEURSUPP", 4), Chf(c.amount));
    }
}

TEST_F(ModelPaySlipTest, ThirteenthSalaryInDecember)
{
    Enter("SALMENSD", 6000);
    Enter("TREIZIEM", 12, 11, kQuantite);
    Compute(11);
    // December: the month's 6,000.00 and twelve twelfths of it.
    EXPECT_EQ(Read("TREIZIEM", 11), Chf(600000));
    ExpectSlip(11, 1200000);
}

TEST_F(ModelPaySlipTest, LeaverOnTheFifteenthOfMarch)
{
    Enter("SALMENSD", 6000);
    EnterDate("AA4WHNKD", 2025, 3, 15);
    Compute(2);
    // 1 to 15 March: 15 of 30 days, 3,000.00; the AC ceiling is 15/360 of a year.
    EXPECT_EQ(Read("FINPERIO", 2, kQuantite), Fract64(15));
    EXPECT_EQ(Read("X2TOKC4Y", 2), Chf(300000));
    ExpectSlip(2, 300000, 15);
}

TEST_F(ModelPaySlipTest, PensionFundCoordinatesTheSalary)
{
    struct Case {
        int64_t monthly;
        int age;
        int64_t coordinated;  // centimes, worked out below
        int64_t lpp;
    };
    const Case cases[] = {
        // 72,000 - 26,460 = 45,540 a year, 3,795.00 a month; 10 % / 2 = 189.75.
        {6000, 40, 379500, 18975},
        // Up to 90,720: 64,260 a year, 5,355.00 a month; 18 % / 2 = 481.95.
        {15000, 56, 535500, 48195},
        // 24,000 is above 22,680 but coordinates below 3,780: 315.00 a month;
        // 7 % / 2 = 11.025, 11.05.
        {2000, 30, 31500, 1105},
        // 21,600 does not reach the entry threshold.
        {1800, 40, 0, 0},
        // Under 25: insured, but no age credit.
        {6000, 22, 379500, 0},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.monthly) + " at " + std::to_string(c.age));
        m_employee = docbuild::AddEmployee(m_doc, ++number, "Muller", "Anne");
        JoinPensionFund(2025 - c.age);
        Enter("SALMENSD", c.monthly);
        Compute(5);
        EXPECT_EQ(LppCoordinated(c.monthly * 100, 30), c.coordinated);
        EXPECT_EQ(Contribution(c.coordinated, LppEmployeeRate(c.age)), c.lpp);
        ExpectSlip(5, c.monthly * 100, 30, c.age);
    }
}

// A fund without rounding step rounds nothing but still limits the
// coordinated salary: the same figures as the model's fund.
TEST_F(ModelPaySlipTest, PensionFundWithoutRoundingStepStillLimitsTheSalary)
{
    m_doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0)->SetStep(Fract64(0));
    struct Case {
        int64_t monthly;
        int age;
        int64_t coordinated;  // centimes
        int64_t lpp;
    };
    const Case cases[] = {
        // 102,000 a year, up to 90,720: 64,260, 5,355.00 a month; 10 % / 2
        // = 267.75 (not 6,295.00 and 314.75 without the maximum).
        {8500, 35, 535500, 26775},
        // 24,000 a year coordinates 1,540, raised to 3,780: 315.00 a month;
        // 7 % / 2 = 11.025, 11.05.
        {2000, 30, 31500, 1105},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthly);
        m_employee = docbuild::AddEmployee(m_doc, ++number, "Muller", "Anne");
        JoinPensionFund(2025 - c.age);
        Enter("SALMENSD", c.monthly);
        Compute(5);
        EXPECT_EQ(LppCoordinated(c.monthly * 100, 30), c.coordinated);
        EXPECT_EQ(Read("DEDLPPEM", 5, kDeterminant), Chf(c.coordinated));
        EXPECT_EQ(Read("DEDLPPEM", 5), Chf(c.lpp));
    }
}

TEST_F(ModelPaySlipTest, PensionFundForPartOfAMonth)
{
    JoinPensionFund(1985);
    Enter("SALMENSD", 6000);
    EnterDate("AA4WHNKD", 2025, 3, 15);
    Compute(2);
    // 3,000.00 for 15 days is 72,000 a year: 45,540 x 15 / 360 = 1,897.50
    // coordinated; 5 % = 94.875, 94.90.
    EXPECT_EQ(Read("DEDLPPEM", 2, kDeterminant), Chf(189750));
    EXPECT_EQ(Read("DEDLPPEM", 2), Chf(9490));
    ExpectSlip(2, 300000, 15, 40);
}

// The tariff tables are the canton's, imported each year: a table of three
// yearly brackets on the monthly base stands in for one, with the rate of
// the whole monthly salary's yearly equivalent.
TEST_F(ModelPaySlipTest, WithholdingTaxAtTheRateOfTheSalarysBracket)
{
    CImpotTableSlots& tables = m_doc.GetTaxTables();
    const int slot = tables.FindOrCreateImpotTable("ZH2025-A0N");
    CImpotTable* table = tables.GetTable(slot);
    ASSERT_NE(table, nullptr);
    table->SetOptions(CImpotTable::kMonthlyBase);
    const int64_t bounds[] = {60000, 84000, 999999};
    const int64_t ratesPerTenThousand[] = {500, 850, 1200};  // 5 %, 8.5 %, 12 %
    for (int row = 0; row < 3; ++row) {
        table->SetBound(row, Fract64(bounds[row]), false);
        table->SetRate(row, Fract64(ratesPerTenThousand[row], 2), false);
    }
    Enter("33FKL1EN", slot);
    Enter("SALMENSD", 6000);
    Compute(0);
    // 6,000.00 a month, 72,000 a year, falls in the bracket up to 84,000:
    // 8.5 % = 510.00; net 6,000 -
    // 318.00 - 66.00 - 510.00.
    const int64_t tax = Contribution(600000, ratesPerTenThousand[1]);
    EXPECT_EQ(tax, 51000);
    EXPECT_EQ(Read("D16EP6ZC", 0), Chf(600000));
    EXPECT_EQ(Read("IBOLVYNF", 0), Chf(tax));
    EXPECT_EQ(Read("2M6XOX2G", 0), Chf(31800 + 6600 + tax));
    EXPECT_EQ(Read("J4PRKGLA", 0), Chf(600000 - 31800 - 6600 - tax));
}

}  // namespace
