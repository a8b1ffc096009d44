// The LPP of a year of 2027 with the model's items: an hourly worker's year
// settled on the year's earnings when the fund list computes on the annual
// basis, each month on its own when it does not, and an insured salary kept
// through a maternity leave. Figures worked by hand from the federal minimum:
// entry threshold 22,680, coordination deduction 26,460, maximum salary
// 90,720, minimum coordinated salary 3,780; the fund rounds the month's
// salary to 0.05 before the coordination; monthly deductions are rounded to
// 0.05, the year's settlement too, from the year's contribution to the
// centime.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CModelSource.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"
#include "duzazore/document/tests/OpenWithNotes.h"
#include "platform/Cp1252.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;

constexpr int kYearMonths = 12;

// One month's LPP, in centimes: the coordinated salary and the deduction,
// employee and employer alike, and the settlement's.
struct LppMonth {
    int64_t coordinated;
    int64_t lpp;
    int64_t settledCoordinated;
    int64_t settlement;
};

class ModelLppYearTest : public ModelEmployeeTest {
protected:
    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        UseYear(2027);
        ASSERT_NE(m_doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0), nullptr);
    }
    // The employee in the pension fund, born on 1 March of the year given.
    void JoinPensionFundBornIn(int year)
    {
        m_employee->SetText(m_doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0)->GetIdent(), Field("CAISSLPP"),
                            -1, 0);
        EnterDate("NAISSANC", year, 3, 1);
    }
    // A new employee Muller, first name given, in the pension fund.
    void AddMember(int number, const char* firstName, int birthYear)
    {
        m_employee = docbuild::AddEmployee(m_doc, number, "Muller", firstName);
        JoinPensionFundBornIn(birthYear);
    }
    // The clerk's hourly worker: born in 1995 (32 in 2027: an age credit of
    // 7 %, 3.5 % each side), 30.00 an hour and 8.33 % holiday pay; 120 hours
    // in January, a salary of nothing opened in February, 150 in March, 80
    // in every later month up to the last period given.
    void HourlyWorker(int lastPeriod)
    {
        JoinPensionFundBornIn(1995);
        m_employee->SetValue(Chf(3000), Field("TAUXHORD"), -1, 0);
        m_employee->SetValue(Chf(833), Field("TXVACANC"), -1, 0);
        for (int period = 0; period <= lastPeriod; ++period) {
            const int64_t hours = period == 0 ? 120 : period == 1 ? 0 : period == 2 ? 150 : 80;
            if (hours > 0)
                Enter("SALHORAI", hours, period, kQuantite);
            m_employee->MarkSalary(period);
        }
    }
    // A monthly salary of 4,800 at 37 (10 %, 5 % each side) on maternity
    // leave from 1 May to 6 August: the clerk sets May to July's salary to
    // 0, pays August's 25 days of 31 (3,870.97) and enters the maternity
    // allowance (80 % of 4,800 / 30 = 160.00 a day: 128.00) as a daily
    // allowance.
    void OnMaternityLeave()
    {
        JoinPensionFundBornIn(1990);
        Enter("SEXEEMPL", 1);
        Enter("SALMENSD", 4800);
        struct Leave {
            int period;
            int64_t salary;     // centimes, typed
            int64_t allowance;  // centimes
        };
        for (const Leave& leave :
             {Leave{4, 0, 396800}, Leave{5, 0, 384000}, Leave{6, 0, 396800}, Leave{7, 387097, 76800}}) {
            m_employee->SetValue(Chf(leave.salary), Field("X2TOKC4Y"), leave.period, 0);
            m_employee->SetValue(Chf(leave.allowance), Field("INDJOURN"), leave.period, 0);
        }
    }
    // The year's sums so far: the coordinated salary, and the deduction with
    // its settlement, employee and employer.
    struct YearSums {
        Fract64 coordinated;
        Fract64 employee;
        Fract64 employer;
    };
    void AddMonth(YearSums& sums, int period)
    {
        sums.coordinated = sums.coordinated + Read("DEDLPPEM", period, kDeterminant) +
                           Read("REGULLPP", period, kDeterminant);
        sums.employee = sums.employee + Read("DEDLPPEM", period) + Read("REGULLPP", period);
        sums.employer =
            sums.employer + Read("DEDLPPEM", period, kEValeur) + Read("REGULLPP", period, kEValeur);
    }
    // Computes the months in order and checks each; the year's sums of the
    // deduction and of its settlement, employee and employer, are returned.
    Fract64 ExpectMonths(const std::vector<LppMonth>& months)
    {
        YearSums sums;
        for (int period = 0; period < int(months.size()); ++period) {
            SCOPED_TRACE(period);
            const LppMonth& m = months[size_t(period)];
            Compute(period);
            EXPECT_EQ(Read("DEDLPPEM", period, kDeterminant), Chf(m.coordinated));
            EXPECT_EQ(Read("DEDLPPEM", period), Chf(m.lpp));
            EXPECT_EQ(Read("DEDLPPEM", period, kEValeur), Chf(m.lpp));
            EXPECT_EQ(Read("REGULLPP", period, kDeterminant), Chf(m.settledCoordinated));
            EXPECT_EQ(Read("REGULLPP", period), Chf(m.settlement));
            EXPECT_EQ(Read("REGULLPP", period, kEValeur), Chf(m.settlement));
            // What the pension fund receives for the month.
            EXPECT_EQ(Read("CHARGLPP", period), Chf(2 * (m.lpp + m.settlement)));
            AddMonth(sums, period);
        }
        EXPECT_EQ(sums.employee, sums.employer);
        return sums.employee;
    }
};

// Each month before the last coordinates its own earnings annualised, as
// with the annual basis off:
//   January 120 h: 3,600.00 + 8.33 % 299.88 = 3,899.88; x 12 = 46,798.56
//     above 22,680; rounded 3,899.90 - 2,205.00 = 1,694.90; x 3.5 % =
//     59.3215 -> 59.30.
//   February: nothing earned, nothing insured.
//   March 150 h: 4,500.00 + 374.85 = 4,874.85: 2,669.85; 93.44475 -> 93.45.
//   April to December 80 h: 2,400.00 + 199.92 = 2,599.92; x 12 = 31,199.04:
//     2,599.90 - 2,205.00 = 394.90; 13.8215 -> 13.80.
// Months: coordinated 1,694.90 + 2,669.85 + 9 x 394.90 = 7,918.85; LPP
// 59.30 + 93.45 + 9 x 13.80 = 276.95.
const std::vector<LppMonth> kHourlyMonths = {
    {169490, 5930, 0, 0}, {0, 0, 0, 0},        {266985, 9345, 0, 0}, {39490, 1380, 0, 0},
    {39490, 1380, 0, 0},  {39490, 1380, 0, 0}, {39490, 1380, 0, 0},  {39490, 1380, 0, 0},
    {39490, 1380, 0, 0},  {39490, 1380, 0, 0}, {39490, 1380, 0, 0},  {39490, 1380, 0, 0},
};

// The year: 990 h x 30.00 = 29,700.00 and holiday pay 299.88 + 374.85 + 9 x
// 199.92 = 2,474.01: 32,174.01 over the whole year, above 22,680;
// coordinated 32,174.01 - 26,460 = 5,714.01 (above 3,780); the year's LPP
// 5,714.01 x 3.5 % = 199.99035 -> 199.99 each side. December settles
// 199.99 - 276.95 = -76.96 on its own line, rounded to 5 centimes like every
// deduction: -76.95 (it paid back -76.96); the coordinated salary 5,714.01 -
// 7,918.85 = -2,204.84. The year's deductions make 276.95 - 76.95 = 200.00.
TEST_F(ModelLppYearTest, HourlyWorkersYearIsSettledInDecember)
{
    HourlyWorker(11);
    std::vector<LppMonth> months = kHourlyMonths;
    months[11].settledCoordinated = -220484;
    months[11].settlement = -7695;
    EXPECT_EQ(ExpectMonths(months), Chf(20000));
    EXPECT_EQ(Read("REGULLPP", 11, kQuantite), Fract64(360));
    EXPECT_EQ(Read("QQ2AXE6I", 11), Chf(259992));
    // The slip's deductions: AVS 5.3 % of 2,599.92 = 137.80, AC 1.1 % =
    // 28.60, LPP 13.80 and the settlement -76.95: 103.25.
    EXPECT_EQ(Read("2M6XOX2G", 11), Chf(13780 + 2860 + 1380 - 7695));
}

// A leaver's last salary settles the months employed: to 30 June, 180 days.
// Months: coordinated 1,694.90 + 2,669.85 + 3 x 394.90 = 5,549.45; LPP 59.30
// + 93.45 + 3 x 13.80 = 194.15. Earnings 3,899.88 + 4,874.85 + 3 x
// 2,599.92 = 16,574.49, 33,148.98 a year, above 22,680: (33,148.98 -
// 26,460) x 180 / 360 = 3,344.49 coordinated (the threshold, deduction and
// minimum at half: 16,574.49 - 13,230 = 3,344.49); 3.5 % = 117.05715 ->
// 117.06; June settles 117.06 - 194.15 = -77.09, rounded -77.10; the
// coordinated salary 3,344.49 - 5,549.45 = -2,204.96.
TEST_F(ModelLppYearTest, LeaversYearIsSettledInTheLastSalary)
{
    EnterDate("AA4WHNKD", 2027, 6, 30);
    HourlyWorker(5);
    std::vector<LppMonth> months(kHourlyMonths.begin(), kHourlyMonths.begin() + 6);
    months[5].settledCoordinated = -220496;
    months[5].settlement = -7710;
    EXPECT_EQ(ExpectMonths(months), Chf(11705));
    EXPECT_EQ(Read("REGULLPP", 5, kQuantite), Fract64(180));
}

// The year's limits, for a worker at 30.00 an hour without holiday pay
// (3.5 % each side). A month's coordinated salary: its pay up to 7,560.00
// less 2,205.00, at least 315.00, nothing below 1,890.00; the year's: the
// year's pay up to 90,720 less 26,460, at least 3,780, nothing up to 22,680.
TEST_F(ModelLppYearTest, YearsLimitsSettleWhatTheMonthsMissed)
{
    struct Case {
        const char* what;
        int64_t januaryHours, laterHours;
        int64_t settledCoordinated;  // centimes
        int64_t settlement;
        int64_t year;
    };
    const Case cases[] = {
        // January 6,000.00: 3,795.00, 132.825 -> 132.85; later 1,200.00 a
        // month, below the threshold. The year's 19,200 is below 22,680:
        // everything is given back.
        {"below the threshold", 200, 40, -379500, -13285, 0},
        // 1,950.00 a month: the minimum 315.00, 11.025 -> 11.05, 132.60 in
        // the year. The year's 23,400 coordinates the minimum 3,780 = 12 x
        // 315.00; 3,780 x 3.5 % = 132.30: the rounding, -0.30, goes back.
        {"the minimum", 65, 65, 0, -30, 13230},
        // January 15,000.00 is limited to 7,560 - 2,205 = 5,355.00, 187.425
        // -> 187.45; later 6,000.00: 3,795.00, 132.85. The year's 81,000
        // is within the maximum: 54,540 coordinated, less 5,355 + 11 x
        // 3,795 = 47,100: 7,440.00; 54,540 x 3.5 % = 1,908.90 less 187.45 +
        // 11 x 132.85 = 1,648.80: 260.10.
        {"a month above the maximum", 500, 200, 744000, 26010, 190890},
        // 21,000.00 every month: 5,355.00, 187.45; the year's 252,000 is
        // limited to 90,720: 64,260 = 12 x 5,355; 2,249.10 against 12 x
        // 187.45 = 2,249.40: -0.30.
        {"the year above the maximum", 700, 700, 0, -30, 224910},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddMember(++number, c.what, 1995);
        m_employee->SetValue(Chf(3000), Field("TAUXHORD"), -1, 0);
        Fract64 year(0);
        for (int period = 0; period < kYearMonths; ++period) {
            Enter("SALHORAI", period == 0 ? c.januaryHours : c.laterHours, period, kQuantite);
            m_employee->MarkSalary(period);
            Compute(period);
            year = year + Read("DEDLPPEM", period) + Read("REGULLPP", period);
        }
        EXPECT_EQ(Read("REGULLPP", 11, kDeterminant), Chf(c.settledCoordinated));
        EXPECT_EQ(Read("REGULLPP", 11), Chf(c.settlement));
        EXPECT_EQ(Read("REGULLPP", 11, kEValeur), Chf(c.settlement));
        EXPECT_EQ(year, Chf(c.year));
    }
}

// Without the annual basis each month stands on its own: nothing is settled
// and the year keeps the months' 276.95.
TEST_F(ModelLppYearTest, WithoutTheAnnualBasisEachMonthStandsAlone)
{
    m_doc.GetSettings().insuranceOption1 = 0;
    HourlyWorker(11);
    EXPECT_EQ(ExpectMonths(kHourlyMonths), Chf(27695));
}

// The monthly salary on maternity leave: 57,600 - 26,460 = 31,140 a year,
// 2,595.00 a month, 129.75. The insured salary stays: 129.75 every month,
// 1,557.00 in the year, nothing negative (it gave back January to April in
// May, -10,380.00 and -519.00, then 403.15 in August).
TEST_F(ModelLppYearTest, MaternityLeaveKeepsTheInsuredSalary)
{
    OnMaternityLeave();
    for (int period = 0; period < kYearMonths; ++period)
        m_employee->MarkSalary(period);
    EXPECT_EQ(ExpectMonths(std::vector<LppMonth>(kYearMonths, LppMonth{259500, 12975, 0, 0})), Chf(155700));
    EXPECT_EQ(Read("QQ2AXE6I", 5), Chf(384000));
}

// A home-care worker paid by the hour, born in 1990 (37 in 2027: 5 % each
// side), 30.00 an hour and 8.33 % holiday pay, 140 h a month: 4,200.00 +
// 349.86 = 4,549.86 (54,598.32 a year); rounded 4,549.85 - 2,205.00 =
// 2,344.85 coordinated, 117.2425 -> 117.25. Her coordinated salary stays at
// that level while an insurer's daily allowances replace part of her pay,
// and the allowances stay outside AVS and LPP:
//   Ill six weeks from 15 March to 25 April, the sickness insurance paying
//   80 % from day 31 (14 April): March is paid in full by the employer;
//   April pays 84 h (1-13 April, still the employer's, and 26-30 April
//   worked): 2,520.00 + 209.92 = 2,729.92, AVS 5.3 % = 144.69 -> 144.70,
//   and 12 days' allowance, 80 % of 4,549.86 x 12 / 30 = 1,455.96: gross
//   4,185.88. Her LPP keeps 4,549.86 - 2,729.92 = 1,819.94: 117.25, not
//   2,729.90 - 2,205.00 = 524.90 and 26.25.
//   Injured on 8 June, the accident insurance paying 80 % from day 3 (10
//   June): June pays 42 h (1-9 June), 1,260.00 + 104.96 = 1,364.96, and 21
//   days' allowance, 80 % of 4,549.86 x 21 / 30 = 2,547.92. Her LPP keeps
//   4,549.86 - 1,364.96 = 3,184.90: 117.25, not nothing (16,379.52 a year
//   is below the threshold of 22,680).
// The year counts what was kept: 12 x 4,549.86 = 54,598.32, 28,138.32
// coordinated, 1,406.916 -> 1,406.92 against 12 x 117.25 = 1,407.00; December
// settles -0.08, rounded -0.10 (coordinated 28,138.32 - 12 x 2,344.85 = 0.12).
TEST_F(ModelLppYearTest, InsurersDailyAllowancesKeepTheHourlyWorkersCoordinatedSalary)
{
    JoinPensionFundBornIn(1990);
    Enter("TAUXHORD", 30);
    m_employee->SetValue(Chf(833), Field("TXVACANC"), -1, 0);
    constexpr int kApril = 3;
    constexpr int kJune = 5;
    YearSums sums;
    for (int period = 0; period < kYearMonths; ++period) {
        SCOPED_TRACE(period);
        Enter("SALHORAI", period == kApril ? 84 : period == kJune ? 42 : 140, period, kQuantite);
        if (period == kApril)
            m_employee->SetValue(Chf(145596), Field("INDJOURN"), period, 0);
        if (period == kJune)
            m_employee->SetValue(Chf(254792), Field("INDJOURN"), period, 0);
        EXPECT_EQ(m_doc.MakeMonthSalaries(period, -1, 0), 1);
        EXPECT_EQ(Read("DEDLPPEM", period, kDeterminant), Chf(234485));
        EXPECT_EQ(Read("DEDLPPEM", period), Chf(11725));
        EXPECT_EQ(Read("DEDLPPEM", period, kEValeur), Chf(11725));
        AddMonth(sums, period);
    }
    EXPECT_EQ(Read("LPPMAINT", kApril), Chf(181994));
    EXPECT_EQ(Read("LPPMAINT", kJune), Chf(318490));
    for (int period : {kApril - 1, kApril + 1, kJune + 1})
        EXPECT_EQ(Read("LPPMAINT", period), Chf(0)) << period;
    EXPECT_EQ(Read("QQ2AXE6I", kApril), Chf(418588));
    EXPECT_EQ(Read("DEDAVSAI", kApril, kDeterminant), Chf(272992));
    EXPECT_EQ(Read("DEDAVSAI", kApril), Chf(14470));
    EXPECT_EQ(Read("DEDAVSAI", kJune, kDeterminant), Chf(136496));
    EXPECT_EQ(Read("REGULLPP", 11, kDeterminant), Chf(12));
    EXPECT_EQ(Read("REGULLPP", 11), Chf(-10));
    EXPECT_EQ(sums.coordinated, Chf(2813832));
    EXPECT_EQ(sums.employee, Chf(140690));
    EXPECT_EQ(sums.employer, Chf(140690));
    // The slip says why the LPP's base stands above the month's pay.
    CGraList* slip = nullptr;
    for (int slot = 0; slot < m_doc.GetPresentationCount(); ++slot) {
        if (m_doc.GetPresentation(slot)->GetIdent() == "FICHESAL")
            slip = m_doc.GetPresentation(slot);
    }
    ASSERT_NE(slip, nullptr);
    for (int period : {kApril - 1, kApril, kApril + 1, kJune}) {
        SCOPED_TRACE(period);
        slip->Evaluate(nullptr, m_doc.GetDefaultFormat(), m_employee, period, CGraList::kInitAll);
        int notes = 0;
        for (const auto& object : slip->GetObjectList())
            notes += object->GetValueText() == "salaire coordonn\xE9 maintenu" ? 1 : 0;
        EXPECT_EQ(notes, period == kApril || period == kJune ? 1 : 0);
    }
}

// An agreed monthly salary with one month's extra pay or an unpaid month, at
// 37 (5 % each side), computed month by month: no month's coordinated salary
// or deduction is negative and nothing is settled. An extra counts once in
// the year's salary, from its month on, and is never projected onto the
// later months; the gratification is occasional and outside the LPP base. An
// unpaid month (its agreed salary 0) is not insured and the other months
// keep the agreed salary's share. The fund rounds the month's salary to 0.05
// before the coordination (7,560.00 at most, less 2,205.00).
//   4,800: 57,600 - 26,460 = 31,140 a year, 2,595.00 a month, 129.75.
//   7,000: 84,000 - 26,460 = 57,540 a year, 4,795.00 a month, 239.75.
TEST_F(ModelLppYearTest, MonthlySalaryWithAnExtraOrAnUnpaidMonthIsNeverNegative)
{
    struct Case {
        const char* what;
        int64_t monthly;
        const char* extra;    // the item paid once, null for none
        int period;           // of the extra or the unpaid month
        int64_t amount;       // the extra's francs, hours or months
        int64_t gross;        // that month's, francs
        int64_t coordinated;  // the year's, centimes
        int64_t lpp;          // the year's, each side
    };
    const Case cases[] = {
        // 48 h at 30.00 + 25 % = 1,800.00: 59,400 - 26,460 = 32,940, 2,745.00
        // a month; March 3 x 2,745 - 2 x 2,595 = 3,045.00, 152.25; April on
        // 2,745.00, 137.25. 259.50 + 152.25 + 9 x 137.25 = 1,647.00.
        {"overtime", 4800, "HEURSUPP", 2, 48, 6600, 3294000, 164700},
        // The year stays 31,140, 1,557.00.
        {"gratification", 4800, "GRATIFIC", 5, 5000, 9800, 3114000, 155700},
        // 62,400 - 26,460 = 35,940; December 35,940 - 11 x 2,595 = 7,395.00,
        // 369.75; 11 x 129.75 + 369.75 = 1,797.00.
        {"13th salary", 4800, "TREIZIEM", 11, 12, 9600, 3594000, 179700},
        // 77,600: the month's 6,466.67 rounded 6,466.65 - 2,205 = 4,261.65, 12
        // x 4,261.65 = 51,139.80 in the year; March 3 x 4,261.65 - 5,190.00 =
        // 7,594.95, 379.7475 -> 379.75; April on 213.0825 -> 213.10: 259.50 +
        // 379.75 + 9 x 213.10 = 2,557.15.
        {"20,000 in March", 4800, "QDXONP54", 2, 20000, 24800, 5113980, 255715},
        // 11 x 2,595.00 = 28,545.00, 11 x 129.75 = 1,427.25, June or December.
        {"unpaid June", 4800, nullptr, 5, 0, 0, 2854500, 142725},
        {"unpaid December", 4800, nullptr, 11, 0, 0, 2854500, 142725},
        // 85,800 - 26,460 = 59,340, 4,945.00 a month; March 3 x 4,945 - 2 x
        // 4,795 = 5,245.00, 262.25; 479.50 + 262.25 + 9 x 247.25 = 2,967.00.
        {"overtime near the maximum", 7000, "HEURSUPP", 2, 48, 8800, 5934000, 296700},
        // 91,000 and 104,000 pass the maximum: 64,260, 5,355.00 a month,
        // 3,213.00 in the year. December 64,260 - 11 x 4,795 = 11,515.00;
        // March 3 x 5,355 - 2 x 4,795 = 6,475.00.
        {"13th near the maximum", 7000, "TREIZIEM", 11, 12, 14000, 6426000, 321300},
        {"20,000 near the maximum", 7000, "QDXONP54", 2, 20000, 27000, 6426000, 321300},
        // 11 x 4,795.00 = 52,745.00, 11 x 239.75 = 2,637.25.
        {"unpaid June near the maximum", 7000, nullptr, 5, 0, 0, 5274500, 263725},
        // Part time, 3,000: 36,000 - 26,460 = 9,540, 795.00 a month, 39.75;
        // November unpaid: 11 x 795.00 = 8,745.00, 437.25.
        {"unpaid November part time", 3000, nullptr, 10, 0, 0, 874500, 43725},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddMember(++number, c.what, 1990);
        Enter("TAUXHORD", 30);
        for (int period = 0; period < kYearMonths; ++period)
            Enter("SALMENSD", c.extra == nullptr && period == c.period ? 0 : c.monthly, period);
        if (c.extra != nullptr) {
            const bool counted = std::string(c.extra) == "HEURSUPP" || std::string(c.extra) == "TREIZIEM";
            Enter(c.extra, c.amount, c.period, counted ? kQuantite : kValeur);
        }
        YearSums sums;
        for (int period = 0; period < kYearMonths; ++period) {
            SCOPED_TRACE(period);
            m_employee->MarkSalary(period);
            Compute(period);
            EXPECT_GE(Read("DEDLPPEM", period, kDeterminant), Fract64(0));
            EXPECT_GE(Read("DEDLPPEM", period), Fract64(0));
            EXPECT_GE(Read("DEDLPPEM", period, kEValeur), Fract64(0));
            EXPECT_EQ(Read("REGULLPP", period), Fract64(0));
            EXPECT_EQ(Read("REGULLPP", period, kEValeur), Fract64(0));
            AddMonth(sums, period);
        }
        EXPECT_EQ(Read("QQ2AXE6I", c.period), Chf(c.gross * 100));
        EXPECT_EQ(sums.coordinated, Chf(c.coordinated));
        EXPECT_EQ(sums.employee, Chf(c.lpp));
        EXPECT_EQ(sums.employer, Chf(c.lpp));
    }
}

// An agreed monthly salary changed during the year, at 37 (5 % each side):
// from its month the year is projected on the new salary, and each month
// takes the share of the months so far less what they received, never less
// than nothing. What the earlier months received above the year's share is
// taken over by the later months; what is left in December is given back on
// the settlement line. No month's coordinated salary or deduction is negative.
//   7,000: 57,540 a year, 4,795.00 a month, 239.75.
TEST_F(ModelLppYearTest, ChangedMonthlySalaryIsNeverNegative)
{
    struct Case {
        const char* what;
        int64_t before, after;             // francs a month
        int from;                          // the first period of the new salary
        std::vector<int64_t> coordinated;  // centimes, January to December
        int64_t settledCoordinated;        // December's, centimes
        int64_t settlement;
        int64_t year;  // coordinated, centimes
        int64_t lpp;   // the year's, each side
    };
    const Case cases[] = {
        // July: 6 x 7,000 + 6 x 3,000 = 60,000 - 26,460 = 33,540, 2,795.00 a
        // month; January to June received 6 x 4,795 = 28,770. July to
        // October's share (7 to 10 x 2,795 = 27,950 at most) is below it:
        // nothing; November 11 x 2,795 - 28,770 = 1,975.00, 98.75; December
        // 2,795.00, 139.75. Year 33,540.00, 6 x 239.75 + 98.75 + 139.75 =
        // 1,677.00 = 33,540 x 5 %.
        {"cut to 3,000 from July",
         7000,
         3000,
         6,
         {479500, 479500, 479500, 479500, 479500, 479500, 0, 0, 0, 0, 197500, 279500},
         0,
         0,
         3354000,
         167700},
        // November: 10 x 7,000 + 2 x 1,000 = 72,000 - 26,460 = 45,540, 3,795.00
        // a month; January to October received 47,950: November (41,745)
        // and December (45,540) take nothing and December gives back
        // 45,540 - 47,950 = -2,410.00, -120.50. Year 45,540.00, 10 x 239.75
        // - 120.50 = 2,277.00 = 45,540 x 5 %.
        {"cut to 1,000 from November",
         7000,
         1000,
         10,
         {479500, 479500, 479500, 479500, 479500, 479500, 479500, 479500, 479500, 479500, 0, 0},
         -241000,
         -12050,
         4554000,
         227700},
        // 3,000: 36,000 - 26,460 = 9,540, 795.00 a month. July: 60,000 -
        // 26,460 = 33,540, 2,795.00 a month: 7 x 2,795 - 6 x 795 = 14,795.00,
        // 739.75; then 2,795.00, 139.75. Year 33,540.00, 6 x 39.75 + 739.75
        // + 5 x 139.75 = 1,677.00.
        {"raise to 7,000 from July",
         3000,
         7000,
         6,
         {79500, 79500, 79500, 79500, 79500, 79500, 1479500, 279500, 279500, 279500, 279500, 279500},
         0,
         0,
         3354000,
         167700},
        // A half-time 2,900 raised to 80 %, 4,640, from April: 34,800 -
        // 26,460 = 8,340, 695.00 a month (34.75); April: 3 x 2,900 + 9 x
        // 4,640 = 50,460 - 26,460 = 24,000, 2,000.00 a month: 4 x 2,000 - 3
        // x 695 = 5,915.00, 295.75; then 2,000.00, 100.00. Year 24,000.00,
        // 3 x 34.75 + 295.75 + 8 x 100.00 = 1,200.00.
        {"raise to 4,640 from April",
         2900,
         4640,
         3,
         {69500, 69500, 69500, 591500, 200000, 200000, 200000, 200000, 200000, 200000, 200000, 200000},
         0,
         0,
         2400000,
         120000},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddMember(++number, c.what, 1990);
        for (int period = 0; period < kYearMonths; ++period)
            Enter("SALMENSD", period < c.from ? c.before : c.after, period);
        YearSums sums;
        for (int period = 0; period < kYearMonths; ++period) {
            SCOPED_TRACE(period);
            m_employee->MarkSalary(period);
            Compute(period);
            const Fract64 month = Read("DEDLPPEM", period, kDeterminant);
            EXPECT_EQ(month, Chf(c.coordinated[size_t(period)]));
            EXPECT_EQ(Read("DEDLPPEM", period), month * Fract64(5) / Fract64(100));
            EXPECT_EQ(Read("DEDLPPEM", period, kEValeur), Read("DEDLPPEM", period));
            const int64_t settled = period == 11 ? c.settledCoordinated : 0;
            const int64_t settlement = period == 11 ? c.settlement : 0;
            EXPECT_EQ(Read("REGULLPP", period, kDeterminant), Chf(settled));
            EXPECT_EQ(Read("REGULLPP", period), Chf(settlement));
            EXPECT_EQ(Read("REGULLPP", period, kEValeur), Chf(settlement));
            AddMonth(sums, period);
        }
        EXPECT_EQ(sums.coordinated, Chf(c.year));
        EXPECT_EQ(sums.employee, Chf(c.lpp));
        EXPECT_EQ(sums.employer, Chf(c.lpp));
    }
}

// A hotel's waiter born in 1995 (32 in 2027: 3.5 % each side), 3,500.00 a
// month with full board and lodging (30 days typed in January, carried): the
// value in kind is as regular as the salary, so every month coordinates the
// year of 12 x (3,500 + 990) = 53,880: 27,420.00, 2,285.00 a month, 79.975,
// 80.00 each side, from January; December settles nothing.
TEST_F(ModelLppYearTest, BoardAndLodgingCountsInTheYearFromTheFirstMonth)
{
    JoinPensionFundBornIn(1995);
    Enter("SALMENSD", 3500);
    Enter("PENSLOGE", 30, 0, kQuantite);
    for (int period = 0; period < kYearMonths; ++period) {
        SCOPED_TRACE(period);
        Compute(period);
        EXPECT_EQ(Read("PENSLOGE", period), Fract64(990));
        EXPECT_EQ(Read("DEDLPPEM", period, kDeterminant), Chf(228500));
        EXPECT_EQ(Read("DEDLPPEM", period), Chf(8000));
        EXPECT_EQ(Read("REGULLPP", period), Chf(0));
    }
}

// An hourly worker without hours in December, the year's salaries made by
// "Fait tous les salaires du mois" (26.50 an hour, born in 1995: 3.5 % each
// side, no holiday pay): 146 h in January to March, 72 h in April to
// November, none in December.
//   146 h: 3,869.00; x 12 = 46,428 above 22,680: 3,869.00 - 2,205.00 =
//     1,664.00; x 3.5 % = 58.24 -> 58.25.
//   72 h: 1,908.00; x 12 = 22,896 above 22,680: below the deduction, the
//     minimum 315.00; 11.025 -> 11.05.
// Months: coordinated 3 x 1,664.00 + 8 x 315.00 = 7,512.00; LPP 3 x 58.25 +
// 8 x 11.05 = 263.15. The year: 3 x 3,869.00 + 8 x 1,908.00 = 26,871.00
// above 22,680; 26,871 - 26,460 = 411 below the minimum: 3,780 coordinated,
// 3,780 x 3.5 % = 132.30. December, with nothing else to pay, is made for
// its settlement: 132.30 - 263.15 = -130.85 each side (coordinated 3,780 -
// 7,512 = -3,732.00), paid back to the worker: 130.85.
TEST_F(ModelLppYearTest, HourlyWorkerWithoutDecemberHoursIsSettled)
{
    JoinPensionFundBornIn(1995);
    m_employee->SetValue(Chf(2650), Field("TAUXHORD"), -1, 0);
    YearSums sums;
    for (int period = 0; period < kYearMonths; ++period) {
        SCOPED_TRACE(period);
        const int64_t hours = period < 3 ? 146 : period < 11 ? 72 : 0;
        if (hours > 0)
            Enter("SALHORAI", hours, period, kQuantite);
        std::vector<const CValueSet*> leftOut;
        EXPECT_EQ(m_doc.MakeMonthSalaries(period, -1, 0, nullptr, &leftOut), 1);
        EXPECT_TRUE(leftOut.empty());
        AddMonth(sums, period);
    }
    EXPECT_EQ(Read("DEDLPPEM", 0), Chf(5825));
    EXPECT_EQ(Read("DEDLPPEM", 3), Chf(1105));
    EXPECT_EQ(Read("QQ2AXE6I", 11), Chf(0));
    EXPECT_EQ(Read("REGULLPP", 11, kDeterminant), Chf(-373200));
    EXPECT_EQ(Read("REGULLPP", 11), Chf(-13085));
    EXPECT_EQ(Read("REGULLPP", 11, kEValeur), Chf(-13085));
    EXPECT_EQ(Read("XHBO4TKI", 11), Chf(13085));
    EXPECT_EQ(sums.coordinated, Chf(378000));
    EXPECT_EQ(sums.employee, Chf(13230));
    EXPECT_EQ(sums.employer, Chf(13230));
}

// A monthly salary of 4,100 with the 13th in December, at 42 (5 % each
// side), its salaries made by "Fait tous les salaires du mois". The fund
// rounds the month's salary to 0.05 before the coordination. The agreed 13th
// counts from January: 13 x 4,100 = 53,300 a year, 4,441.65 - 2,205.00 =
// 2,236.65 a month, 111.8325 -> 111.85, nothing settled.
//   The whole year: 12 x 2,236.65 = 26,839.80 (26,840 = 53,300 - 26,460),
//   12 x 111.85 = 1,342.20.
//   Leaving on 30 September: the 13th for 9 months, 9/12 x 4,100 =
//   3,075.00, paid in September, counts for 4,100 on the year's 270 days
//   employed: the same 53,300, 9 x 2,236.65 = 20,129.85 (26,840 x 9/12 =
//   20,130), 9 x 111.85 = 1,006.65. Before, the months to August deducted
//   94.75 (12 x 4,100 only) and the 13th's month caught up.
TEST_F(ModelLppYearTest, LeaversThirteenthCountsAsTheWholeYearsReadsIt)
{
    struct Case {
        const char* what;
        int lastPeriod;
        int64_t thirteenth;   // centimes
        int64_t coordinated;  // the year's, centimes
        int64_t year;
    };
    const Case cases[] = {
        {"the whole year", 11, 410000, 2683980, 134220},
        {"leaving on 30 September", 8, 307500, 2012985, 100665},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddMember(++number, c.what, 1985);
        Enter("SALMENSD", 4100);
        Enter("OZA6NX6H", 12);
        if (c.lastPeriod < 11)
            EnterDate("AA4WHNKD", 2027, 9, 30);
        YearSums sums;
        for (int period = 0; period <= c.lastPeriod; ++period) {
            SCOPED_TRACE(period);
            EXPECT_GE(m_doc.MakeMonthSalaries(period, -1, 0), 1);
            EXPECT_EQ(Read("DEDLPPEM", period, kDeterminant), Chf(223665));
            EXPECT_EQ(Read("DEDLPPEM", period), Chf(11185));
            EXPECT_EQ(Read("REGULLPP", period), Chf(0));
            AddMonth(sums, period);
        }
        EXPECT_EQ(Read("TREIZIEM", c.lastPeriod), Chf(c.thirteenth));
        EXPECT_EQ(sums.coordinated, Chf(c.coordinated));
        EXPECT_EQ(sums.employee, Chf(c.year));
        EXPECT_EQ(sums.employer, Chf(c.year));
    }
}

// The LPP and the pension fund's total as the model computed them before the
// year was settled and the insured salary kept through a leave.
const char* const kEarlierCoordinated =
    "SI(OU(@Coef:Jours de la période <= 0; @Coef:Mois de rentier AVS > 0); 0;"
    " SI(@Donnée:Salaire mensuel convenu > 0;"
    " SI(ANNUEL(0; @Brut:Base LPP) <= ASSURANCE(@Donnée:Caisse LPP; 3; 1); 0;"
    " ASSURANCE(@Donnée:Caisse LPP; 9;"
    " (ANNUEL(0; @Brut:Base LPP) - ASSURANCE(@Donnée:Caisse LPP; 4; 1)) * @Coef:Jours de la période / 360)"
    " * (TOTPRECEDENT(@Coef:Jours de la période) + @Coef:Jours de la période) / @Coef:Jours de la période)"
    " - TOTPRECEDENT(@Déterm:Salaire coordonné LPP);"
    " SI(ANNUEL(2; @Brut:Base LPP) <= ASSURANCE(@Donnée:Caisse LPP; 3; 1); 0;"
    " ASSURANCE(@Donnée:Caisse LPP; 9;"
    " (ANNUEL(2; @Brut:Base LPP) - ASSURANCE(@Donnée:Caisse LPP; 4; 1)) * @Coef:Jours de la période / 360))))";
const char* const kEarlierPensionFundTotal =
    "ARRONDI(@Déd:LPP + @E.Déd:LPP employeur + @Déd:Rachat LPP; 0.01)";

// A file of the year made before: the hourly worker's months to November
// and the mother's to May are paid and locked. At its next opening the
// model's rule reaches its unlocked months. The worker's December settles
// the year, -76.95 (-76.96 rounded to 5 centimes): 200.00 in all. The mother's May stays as it was paid,
// -10,380.00 and -519.00; June takes the months since January at 2,595.00
// less what they received (4 x 2,595.00 - 10,380.00 = 0): 15,570.00, 778.50;
// July to December 129.75; the year 1,557.00 again.
TEST_F(ModelLppYearTest, AFileMadeBeforeTakesTheRuleAtItsNextOpening)
{
    const std::string folder = norvale::testing::MakeTestFolder("lpp-year");
    CDocumentContext::Get().modelPath = folder + "/Modele.sal6";
    CDuzazoreDoc::SetModelItemUpdater(&CDuzazoreDoc::UpdateItemsFromModel);
    {
        CDuzazoreDoc model;
        CModelSource source;
        ASSERT_TRUE(source.ReadFolder(kModelSourceFolder) && source.Build(model));
        ASSERT_TRUE(model.SaveFile(CDocumentContext::Get().modelPath));
    }
    CRubriqueTable& table = m_doc.GetTable();
    const auto define = [&](const char* ident, int k, const char* text) {
        std::string tokens;
        int errorPos = -1;
        ASSERT_EQ(CompileCalc(nullptr, &table, platform::Utf8ToCp1252(text), tokens, errorPos), 1) << ident;
        CRubrique* item = table.FindById(ident);
        item->GetField(k)->calcul.SetText(tokens, &table);
        for (int slot = 0; slot < 5; ++slot)
            item->SetValueReset(slot, 0);
    };
    define("DEDLPPEM", kDeterminant, kEarlierCoordinated);
    define("CHARGLPP", kValeur, kEarlierPensionFundTotal);
    CRubrique* settlement = table.FindById("REGULLPP");
    table.Remove(settlement);
    delete settlement;

    HourlyWorker(11);
    CValueSet* worker = m_employee;
    m_employee = docbuild::AddEmployee(m_doc, 2, "Rochat", "Marie");
    OnMaternityLeave();
    CValueSet* mother = m_employee;
    for (CValueSet* set : {worker, mother}) {
        m_employee = set;
        for (int period = 0; period < kYearMonths; ++period) {
            set->MarkSalary(period);
            Compute(period);
            if (period < (set == worker ? 11 : 5))
                set->SetValue(Fract64(1), SpecialFieldId(kSpecialSalaryLock), period, 0);
        }
    }
    EXPECT_EQ(Read("DEDLPPEM", 4), Chf(-51900));
    const std::string path = folder + "/Salaires 2027.sal6";
    ASSERT_TRUE(m_doc.SaveFile(path));

    std::string notes;
    CDuzazoreDoc opened;
    CDocumentStorage storage(opened);
    ASSERT_TRUE(OpenWithNotes(storage, path, notes));
    // The open names the paid May its rule would change.
    EXPECT_NE(notes.find("ROCHAT Marie (" + opened.GetPeriodName(4) + ")"), std::string::npos) << notes;
    const CRubriqueTable& items = *opened.GetRubriqueTable();
    const auto read = [&](const CValueSet* set, const char* ident, int period, int k) {
        Fract64 v;
        set->GetValue(v, MakeFieldId(items.FindById(ident)->GetNumero(), k), period, 0);
        return v;
    };
    const CValueSet* openedWorker = opened.GetEmployee(0);
    const CValueSet* openedMother = opened.GetEmployee(1);
    ASSERT_NE(openedMother, nullptr);
    Fract64 workerYear(0);
    Fract64 motherYear(0);
    for (int period = 0; period < kYearMonths; ++period) {
        SCOPED_TRACE(period);
        const LppMonth& hourly = kHourlyMonths[size_t(period)];
        EXPECT_EQ(read(openedWorker, "DEDLPPEM", period, kValeur), Chf(hourly.lpp));
        // The new line takes nothing in a month already paid.
        for (const int k : {kValeur, kEValeur}) {
            const Fract64 settled = read(openedWorker, "REGULLPP", period, k);
            if (period < 11)
                EXPECT_TRUE(settled.IsNaN());
            else
                EXPECT_EQ(settled, Chf(-7695));
        }
        workerYear = workerYear + read(openedWorker, "DEDLPPEM", period, kValeur);
        const int64_t coordinated = period == 4 ? -1038000 : period == 5 ? 1557000 : 259500;
        const int64_t lpp = period == 4 ? -51900 : period == 5 ? 77850 : 12975;
        EXPECT_EQ(read(openedMother, "DEDLPPEM", period, kDeterminant), Chf(coordinated));
        EXPECT_EQ(read(openedMother, "DEDLPPEM", period, kValeur), Chf(lpp));
        EXPECT_EQ(read(openedMother, "CHARGLPP", period, kValeur), Chf(2 * lpp));
        motherYear = motherYear + read(openedMother, "DEDLPPEM", period, kValeur);
    }
    EXPECT_EQ(workerYear + read(openedWorker, "REGULLPP", 11, kValeur), Chf(20000));
    EXPECT_EQ(motherYear, Chf(155700));
    storage.OnCloseDocument();
}

// The settlement counts where the year's LPP does: the certificate's box
// 10.1, the social charges list and the salary list beside the deduction,
// and the pay slip.
TEST_F(ModelLppYearTest, SettlementIsShownWhereTheYearsLppIs)
{
    const CRubriqueTable& table = *m_doc.GetRubriqueTable();
    EXPECT_EQ(table.FindById("REGULLPP")->GetCertificatPoint(),
              table.FindById("DEDLPPEM")->GetCertificatPoint());
    const struct {
        const char* ident;
        int kind;
        const char* fields;
    } lists[] = {
        {"CHARGESO", CGraList::kEmployeeList, "REGULLPP1 REGULLPP5 CHARGLPP1"},
        {"LISTESAL", CGraList::kEmployeeList, "REGULLPP1"},
        {"FICHESAL", CGraList::kEachEmployee, "REGULLPP1"},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.ident);
        const CGraList* presentation = m_doc.FindPresentation(list.ident, list.kind);
        ASSERT_NE(presentation, nullptr);
        std::set<std::string> references;
        for (const auto& object : presentation->GetObjectList())
            references.insert(object->GetReference());
        std::istringstream fields(list.fields);
        for (std::string field; fields >> field;)
            EXPECT_EQ(references.count(field), 1u) << field;
    }
}

}  // namespace
