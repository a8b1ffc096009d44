// The LPP of a year of 2027 with the model's items: an hourly worker's year
// settled on the year's earnings when the fund list computes on the annual
// basis, each month on its own when it does not, and an insured salary kept
// through a maternity leave. Figures worked by hand from the federal minimum:
// entry threshold 22,680, coordination deduction 26,460, maximum salary
// 90,720, minimum coordinated salary 3,780; the fund rounds the month's
// salary to 0.05 before the coordination; monthly deductions are rounded to
// 0.05, the year's settlement to the centime.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"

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
        m_doc.SetYear(2027);
        m_doc.GetPeriods().ShiftPeriodsToYear(2027);
        const CAssurance* fund = m_doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0);
        ASSERT_NE(fund, nullptr);
        m_employee->SetText(fund->GetIdent(), Field("CAISSLPP"), -1, 0);
    }
    // The clerk's hourly worker: born in 1995 (32 in 2027: an age credit of
    // 7 %, 3.5 % each side), 30.00 an hour and 8.33 % holiday pay; 120 hours
    // in January, a salary of nothing opened in February, 150 in March, 80
    // in every later month up to the last period given.
    void HourlyWorker(int lastPeriod)
    {
        EnterDate("NAISSANC", 1995, 3, 1);
        m_employee->SetValue(Chf(3000), Field("TAUXHORD"), -1, 0);
        m_employee->SetValue(Chf(833), Field("TXVACANC"), -1, 0);
        for (int period = 0; period <= lastPeriod; ++period) {
            const int64_t hours = period == 0 ? 120 : period == 1 ? 0 : period == 2 ? 150 : 80;
            if (hours > 0)
                Enter("SALHORAI", hours, period, kQuantite);
            m_employee->MarkSalary(period);
        }
    }
    // Computes the months in order and checks each; the year's sums of the
    // deduction and of its settlement, employee and employer, are returned.
    Fract64 ExpectMonths(const std::vector<LppMonth>& months)
    {
        Fract64 employee(0);
        Fract64 employer(0);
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
            employee = employee + Read("DEDLPPEM", period) + Read("REGULLPP", period);
            employer = employer + Read("DEDLPPEM", period, kEValeur) + Read("REGULLPP", period, kEValeur);
        }
        EXPECT_EQ(employee, employer);
        return employee;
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
// 199.99 - 276.95 = -76.96 on its own line, the coordinated salary
// 5,714.01 - 7,918.85 = -2,204.84.
TEST_F(ModelLppYearTest, HourlyWorkersYearIsSettledInDecember)
{
    HourlyWorker(11);
    std::vector<LppMonth> months = kHourlyMonths;
    months[11].settledCoordinated = -220484;
    months[11].settlement = -7696;
    EXPECT_EQ(ExpectMonths(months), Chf(19999));
    EXPECT_EQ(Read("REGULLPP", 11, kQuantite), Fract64(360));
    EXPECT_EQ(Read("QQ2AXE6I", 11), Chf(259992));
    // The slip's deductions: AVS 5.3 % of 2,599.92 = 137.80, AC 1.1 % =
    // 28.60, LPP 13.80 and the settlement -76.96: 103.24.
    EXPECT_EQ(Read("2M6XOX2G", 11), Chf(13780 + 2860 + 1380 - 7696));
}

// A leaver's last salary settles the months employed: to 30 June, 180 days.
// Months: coordinated 1,694.90 + 2,669.85 + 3 x 394.90 = 5,549.45; LPP 59.30
// + 93.45 + 3 x 13.80 = 194.15. Earnings 3,899.88 + 4,874.85 + 3 x
// 2,599.92 = 16,574.49, 33,148.98 a year, above 22,680: (33,148.98 -
// 26,460) x 180 / 360 = 3,344.49 coordinated (the threshold, deduction and
// minimum at half: 16,574.49 - 13,230 = 3,344.49); 3.5 % = 117.05715 ->
// 117.06; June settles 117.06 - 194.15 = -77.09, the coordinated salary
// 3,344.49 - 5,549.45 = -2,204.96.
TEST_F(ModelLppYearTest, LeaversYearIsSettledInTheLastSalary)
{
    EnterDate("AA4WHNKD", 2027, 6, 30);
    HourlyWorker(5);
    std::vector<LppMonth> months(kHourlyMonths.begin(), kHourlyMonths.begin() + 6);
    months[5].settledCoordinated = -220496;
    months[5].settlement = -7709;
    EXPECT_EQ(ExpectMonths(months), Chf(11706));
    EXPECT_EQ(Read("REGULLPP", 5, kQuantite), Fract64(180));
}

// Without the annual basis each month stands on its own: nothing is settled
// and the year keeps the months' 276.95.
TEST_F(ModelLppYearTest, WithoutTheAnnualBasisEachMonthStandsAlone)
{
    m_doc.GetSettings().insuranceOption1 = 0;
    HourlyWorker(11);
    EXPECT_EQ(ExpectMonths(kHourlyMonths), Chf(27695));
}

// A monthly salary of 4,800 at 37 (10 %, 5 % each side): 57,600 - 26,460 =
// 31,140 a year, 2,595.00 a month, 129.75. On maternity leave from 1 May to
// 6 August the clerk sets May to July's salary to 0, pays August's 25 days
// of 31 (3,870.97) and enters the maternity allowance (80 % of 160.00 a day,
// 128.00) as a daily allowance. The insured salary stays: 129.75 every month,
// 1,557.00 in the year, nothing negative (it gave back January to April in
// May, -10,380.00 and -519.00, then 403.15 in August).
TEST_F(ModelLppYearTest, MaternityLeaveKeepsTheInsuredSalary)
{
    EnterDate("NAISSANC", 1990, 3, 1);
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
    for (int period = 0; period < kYearMonths; ++period)
        m_employee->MarkSalary(period);
    EXPECT_EQ(ExpectMonths(std::vector<LppMonth>(kYearMonths, LppMonth{259500, 12975, 0, 0})), Chf(155700));
    EXPECT_EQ(Read("QQ2AXE6I", 5), Chf(384000));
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
