// The tax at source of whole years on the annual model of Fribourg, Geneva,
// Ticino, Vaud and Valais, and of the 13th period of a year in 13 periods on
// both models. Each month is made by "Fait tous les salaires du mois" from
// tariffs imported as the tax administration gives them, and checked
// against figures by hand: FederalTariffFile's yearly income from k x
// 1,200.00 is taxed at k tenths of a per cent (78,000.00: 6.50 %),
// GenevaTariffFile's up to (r + 1) x 1,200.00 at r tenths (78,000.00:
// 6.40 %). The month's tax is its salary at its rate; what settles the year
// is on a line of its own, the year's correction.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CImpotSourceState.h"
#include "duzazore/document/CImpotTable.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/document/tests/SingleAndMarriedTariffs.h"
#include "duzazore/document/tests/TaxTariffFiles.h"

namespace {

using namespace rub;

// A month's tax at source: the rate (hundredths of a per cent), the month's
// tax and the year's correction (centimes).
struct TaxMonth {
    int64_t rate;
    int64_t tax;
    int64_t correction;
};

class ModelAnnualTaxTest : public ModelEmployeeTest {
protected:
    static constexpr int kJanuary = 0;
    static constexpr int kMarch = 2;
    static constexpr int kApril = 3;
    static constexpr int kJune = 5;
    static constexpr int kJuly = 6;
    static constexpr int kAugust = 7;
    static constexpr int kSeptember = 8;
    static constexpr int kOctober = 9;
    static constexpr int kNovember = 10;
    static constexpr int kDecember = 11;
    static constexpr int kThirteenthPeriod = 12;

    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        UseYear(2027);
        Enter("SALMENSD", 6000);
        ASSERT_NE(m_doc.GetRubriqueTable()->FindById("CORRIMPS"), nullptr) << "no line for the correction";
    }
    // The employee on the table of the file imported: the import has the
    // canton settle the year of everyone at its end and at the exit.
    void TaxedBy(const std::vector<std::string>& file, const char* table)
    {
        ImportTariffFile(m_doc, file);
        Enter("33FKL1EN", TariffSlot(m_doc, table));
    }
    // Geneva's file with A0N and C0N; the employee on A0N, married in June:
    // C0N from July, the 13th in December.
    void MarriedInJuly(bool lastMonthCodeTicked)
    {
        ImportSingleAndMarriedTariffs(m_doc, "GE");
        const int married = TariffSlot(m_doc, "GE2027-C0N");
        CImpotSourceState clerk(m_doc.GetTaxTables());
        clerk.Select(married);
        clerk.SetOption(CImpotTable::kLastMonthCode, lastMonthCodeTicked);
        Enter("33FKL1EN", TariffSlot(m_doc, "GE2027-A0N"));
        Enter("33FKL1EN", married, kJuly);
        Enter("OZA6NX6H", 12);
    }
    // A0N 6.50 % to June (390.00), C0N 5.00 % from July (300.00), December
    // 600.00 and the correction.
    static std::vector<TaxMonth> MarriedInJulyMonths(int64_t correction)
    {
        std::vector<TaxMonth> months(6, {650, 39000, 0});
        months.resize(11, {500, 30000, 0});
        months.push_back({500, 60000, correction});
        return months;
    }
    void InThirteenPeriods()
    {
        int32_t january = 0;
        ASSERT_EQ(DateToDayNumber(2027, 1, 1, january), 0);
        ASSERT_TRUE(m_doc.GetPeriods().ResetPeriods(CPeriodTable::kThirteenMonths, january));
    }
    // Makes the months from first and checks each (months[0] for first).
    void MakeAndExpect(int first, const std::vector<TaxMonth>& months)
    {
        for (int period = first; period < first + int(months.size()); ++period) {
            SCOPED_TRACE("period " + std::to_string(period));
            const TaxMonth& m = months[size_t(period - first)];
            EXPECT_EQ(m_doc.MakeMonthSalaries(period, -1, 0), 1);
            ASSERT_TRUE(m_employee->HasSalary(period));
            EXPECT_EQ(Read("IBOLVYNF", period, kQuantite), Fract64(m.rate, 2));
            EXPECT_EQ(Read("IBOLVYNF", period), Chf(m.tax));
            EXPECT_EQ(Read("CORRIMPS", period), Chf(m.correction));
        }
    }
    // An employee paid by the hour, hours[p] in period p (none: no hours).
    void PaidByTheHour(int64_t rate, const std::vector<int>& hours)
    {
        Enter("SALMENSD", 0);
        Enter("TAUXHORD", rate);
        for (int period = 0; period < int(hours.size()); ++period) {
            if (hours[size_t(period)] > 0)
                Enter("SALHORAI", hours[size_t(period)], period, kQuantite);
        }
    }
    // The certificate's box 12 of the year: every period's tax and correction.
    Fract64 YearsTax()
    {
        Fract64 total(0);
        for (int period = 0; period < m_doc.GetPeriodCount(); ++period) {
            const Fract64 amount = CertificateAmount("12.", period);
            if (!amount.IsNaN())
                total = total + amount;
        }
        return total;
    }
};

// Vaud, 6,000.00 a month and the 13th in December: from January the rate is
// the year's, 12 x 6,000.00 + 6,000.00 = 78,000.00 at 6.50 %, 390.00 a
// month; December, 12,000.00 x 6.50 % = 780.00, leaves nothing to correct:
// the year 78,000.00 x 6.50 % = 5,070.00.
TEST_F(ModelAnnualTaxTest, AgreedThirteenthIsInTheRateOfEveryMonth)
{
    TaxedBy(FederalTariffFile("VD", 2027), "VD2027-A0N");
    Enter("OZA6NX6H", 12);
    std::vector<TaxMonth> months(11, {650, 39000, 0});
    months.push_back({650, 78000, 0});
    MakeAndExpect(kJanuary, months);
    EXPECT_EQ(Read("QSTSATZB", kJanuary), Chf(7800000));
    EXPECT_EQ(Read("QSTSATZB", kDecember), Chf(7800000));
    EXPECT_EQ(YearsTax(), Chf(507000));
}

// Vaud, 6,000.00 a month without a 13th, a bonus of 6,000.00 in June: the
// bonus joins the year as it is, never annualised.
// January to May: 72,000.00 at 6.00 %, 360.00 (1,800.00).
// June: 72,000.00 + 6,000.00 = 78,000.00 at 6.50 %, 12,000.00 x 6.50 % =
//   780.00.
// July to November: 78,000.00, 390.00 (1,950.00).
// December: 390.00, and the year 78,000.00 x 6.50 % = 5,070.00 less
//   1,800.00 + 780.00 + 1,950.00 + 390.00 = 4,920.00: 150.00 of correction.
TEST_F(ModelAnnualTaxTest, BonusJoinsTheYearAsItIsAndDecemberSettlesIt)
{
    TaxedBy(FederalTariffFile("VD", 2027), "VD2027-A0N");
    Enter("GRATIFIC", 6000, kJune);
    std::vector<TaxMonth> months(5, {600, 36000, 0});
    months.push_back({650, 78000, 0});
    months.resize(11, {650, 39000, 0});
    months.push_back({650, 39000, 15000});
    MakeAndExpect(kJanuary, months);
    EXPECT_EQ(Read("QSTSATZB", kJune), Chf(7800000));
    EXPECT_EQ(YearsTax(), Chf(507000));
}

// Vaud, 5,000.00 a month, 6,000.00 from April, leaving on 30 June:
// January to March: 60,000.00 at 5.00 %, 250.00 (750.00).
// April: 15,000.00 + 6,000.00 on 120 days, 63,000.00 at 5.20 %, 312.00.
// May: 27,000.00 on 150 days, 64,800.00 at 5.40 %, 324.00.
// June, the exit: 33,000.00 on 180 days, 66,000.00 at 5.50 %, 330.00; the
//   year 33,000.00 x 5.50 % = 1,815.00 less 1,716.00 withheld: 99.00.
TEST_F(ModelAnnualTaxTest, LeaverWithARaiseIsSettledAtTheExit)
{
    TaxedBy(FederalTariffFile("VD", 2027), "VD2027-A0N");
    Enter("SALMENSD", 5000);
    Enter("SALMENSD", 6000, kApril);
    EnterDate("AA4WHNKD", 2027, 6, 30);
    MakeAndExpect(kJanuary, {{500, 25000, 0},
                             {500, 25000, 0},
                             {500, 25000, 0},
                             {520, 31200, 0},
                             {540, 32400, 0},
                             {550, 33000, 9900}});
    EXPECT_EQ(YearsTax(), Chf(181500));
}

// Geneva (its federal file), leaving on 30 June at 6,000.00 with the 13th in
// December, paid 3,000.00 at the exit, and a bonus of 6,000.00 in June.
// January to May: 78,000.00 at 6.50 %, 390.00 (1,950.00).
// June: 36,000.00 + 3,000.00 on 180 days, 78,000.00, and the bonus as it is,
//   84,000.00 at 7.00 %: 15,000.00 x 7.00 % = 1,050.00; the year 45,000.00 x
//   7.00 % = 3,150.00 less 3,000.00: 150.00.
TEST_F(ModelAnnualTaxTest, GenevaLeaverWithABonusIsSettledAtTheRateOfHerYear)
{
    TaxedBy(FederalTariffFile("GE", 2027), "GE2027-A0N");
    Enter("OZA6NX6H", 12);
    EnterDate("AA4WHNKD", 2027, 6, 30);
    Enter("GRATIFIC", 6000, kJune);
    std::vector<TaxMonth> months(5, {650, 39000, 0});
    months.push_back({700, 105000, 15000});
    MakeAndExpect(kJanuary, months);
    EXPECT_EQ(Read("TREIZIEM", kJune), Chf(300000));
    EXPECT_EQ(Read("QSTSATZB", kJune), Chf(8400000));
    EXPECT_EQ(YearsTax(), Chf(315000));
}

// Geneva (its federal file), entering on 1 October at 6,000.00 without a
// 13th, a Christmas bonus of 5,000.00.
// October, November: 72,000.00 at 6.00 %, 360.00 (720.00).
// December: 18,000.00 on 90 days, 72,000.00, and the bonus, 77,000.00 at
//   6.40 %: 11,000.00 x 6.40 % = 704.00; the year 23,000.00 x 6.40 % =
//   1,472.00 less 1,424.00: 48.00.
TEST_F(ModelAnnualTaxTest, GenevaEntrantWithAChristmasBonusIsSettledAtTheYearsEnd)
{
    TaxedBy(FederalTariffFile("GE", 2027), "GE2027-A0N");
    EnterDate("1OIJPME5", 2027, 10, 1);
    Enter("GRATIFIC", 5000, kDecember);
    MakeAndExpect(kOctober, {{600, 36000, 0}, {600, 36000, 0}, {640, 70400, 4800}});
    EXPECT_EQ(Read("QSTSATZB", kDecember), Chf(7700000));
    EXPECT_EQ(YearsTax(), Chf(147200));
}

// A table of Geneva's own layout, an entrant on 1 March at 5,000.00, 6,000.00
// from June, leaving on 31 August:
// March to May: 60,000.00 at 4.90 %, 245.00 (735.00).
// June: 21,000.00 on 120 days, 63,000.00 at 5.20 %, 312.00.
// July: 27,000.00 on 150 days, 64,800.00 at 5.30 %, 318.00.
// August, the exit: 33,000.00 on 180 days, 66,000.00 at 5.40 %, 324.00; the
//   year 33,000.00 x 5.40 % = 1,782.00 less 1,689.00: 93.00.
TEST_F(ModelAnnualTaxTest, GenevaLayoutEntrantIsSettledAtTheExit)
{
    TaxedBy(GenevaTariffFile(2027), "GE2027-A");
    Enter("SALMENSD", 5000);
    Enter("SALMENSD", 6000, kJune);
    EnterDate("1OIJPME5", 2027, 3, 1);
    EnterDate("AA4WHNKD", 2027, 8, 31);
    MakeAndExpect(kMarch, {{490, 24500, 0},
                           {490, 24500, 0},
                           {490, 24500, 0},
                           {520, 31200, 0},
                           {530, 31800, 0},
                           {540, 32400, 9300}});
    EXPECT_EQ(YearsTax(), Chf(178200));
}

// November made after December (forgotten, then made by "Fait tous les
// salaires du mois"): December was made on a year without November's
// bonus. Vaud, 6,000.00 a month without a 13th, a bonus of 6,000.00 in
// November.
// January to October: 72,000.00 at 6.00 %, 360.00 (3,600.00).
// December made first, 11 salaries of 6,000.00 on the 360 days of the
//   employment (November, not made, still a month of it): 66,000.00 at
//   5.50 %, 330.00; it settles 66,000.00 x 5.50 % - 3,600.00 - 330.00 =
//   -300.00.
// November: 66,000.00 on 330 days, 72,000.00, and the bonus, 78,000.00 at
//   6.50 %: 12,000.00 x 6.50 % = 780.00.
// December made again: 78,000.00 at 6.50 %, 390.00; the year 78,000.00 x
//   6.50 % = 5,070.00 less 3,600.00 + 780.00 + 390.00 = 4,770.00: 300.00.
// Left as it was, December kept 330.00 and -300.00: the year 3,600.00 +
// 780.00 + 330.00 - 300.00 = 4,410.00, 660.00 too little.
class LateMonthTaxTest : public ModelAnnualTaxTest {
protected:
    void SetUp() override
    {
        ModelAnnualTaxTest::SetUp();
        TaxedBy(FederalTariffFile("VD", 2027), "VD2027-A0N");
        Enter("GRATIFIC", 6000, kNovember);
        MakeAndExpect(kJanuary, std::vector<TaxMonth>(10, {600, 36000, 0}));
        EXPECT_EQ(m_doc.MakeMonthSalaries(kDecember, -1, 0), 1);
        EXPECT_EQ(Read("CORRIMPS", kDecember), Chf(-30000));
    }
    // November made by the month's command; the later salaries it left.
    std::vector<int> MakeNovember()
    {
        std::vector<CDuzazoreDoc::SalaryOfMonth> left;
        EXPECT_EQ(m_doc.MakeMonthSalaries(kNovember, -1, 0, {}, nullptr, nullptr, &left), 1);
        EXPECT_EQ(Read("IBOLVYNF", kNovember), Chf(78000));
        std::vector<int> periods;
        for (const CDuzazoreDoc::SalaryOfMonth& salary : left) {
            EXPECT_EQ(salary.employee, m_employee);
            periods.push_back(salary.period);
        }
        return periods;
    }
    // December marked by the special field when November is made.
    void LeftAsMadeUntilFreed(int special)
    {
        m_employee->SetValue(Fract64(1), SpecialFieldId(special), kDecember, 0);
        EXPECT_EQ(MakeNovember(), std::vector<int>{kDecember});
        ExpectDecember(550, 33000, -30000, 441000);
        m_employee->SetValue(Fract64(0), SpecialFieldId(special), kDecember, 0);
        EXPECT_TRUE(m_doc.RemakeLaterSalaries(*m_employee, kNovember).empty());
        ExpectDecember(650, 39000, 30000, 507000);
    }
    void ExpectDecember(int64_t rate, int64_t tax, int64_t correction, int64_t year)
    {
        EXPECT_EQ(Read("IBOLVYNF", kDecember, kQuantite), Fract64(rate, 2));
        EXPECT_EQ(Read("IBOLVYNF", kDecember), Chf(tax));
        EXPECT_EQ(Read("CORRIMPS", kDecember), Chf(correction));
        EXPECT_EQ(YearsTax(), Chf(year));
    }
};

TEST_F(LateMonthTaxTest, NovemberMadeAfterDecemberHasDecemberSettleTheYearAgain)
{
    EXPECT_TRUE(MakeNovember().empty());
    ExpectDecember(650, 39000, 30000, 507000);
    EXPECT_EQ(Read("QSTSATZB", kDecember), Chf(7800000));
}

// A December blocked (the month blocked, or posted) or paid stays as it was
// made and is answered, for the clerk to be told; unblocked and made again,
// it settles the year.
TEST_F(LateMonthTaxTest, BlockedDecemberIsLeftAndNamed)
{
    LeftAsMadeUntilFreed(kSpecialSalaryLock);
}

TEST_F(LateMonthTaxTest, PaidDecemberIsLeftAndNamed)
{
    LeftAsMadeUntilFreed(kSpecialPaid);
}

// Fribourg, a teacher taxed at source employed all year, her 50 lessons a
// month at 80.00 typed as hours (4,000.00), none in July and August: no
// salary is made for them, or an empty one. The table set to no determining
// hours, so her lessons count as they are. The months of the employment
// count their days, paid or not:
// January to June: 4,000.00 x m on 30 x m days, 48,000.00 at 4.00 %,
//   160.00 (960.00).
// September: 28,000.00 on 270 days, 37,333.33 at 3.10 %, 124.00 (not on
//   the 210 days of seven salaries, 48,000.00 at 4.00 %, 160.00).
// October: 32,000.00 on 300 days, 38,400.00 at 3.20 %, 128.00.
// November: 36,000.00 on 330 days, 39,272.73 at 3.20 %, 128.00.
// December: 40,000.00 on 360 days at 3.30 %, 132.00; the year 40,000.00 x
//   3.30 % = 1,320.00 less 1,340.00 and 132.00: -152.00 (not 0 on a year of
//   ten months at 4.00 %, 1,600.00 in box 12).
// Empty salaries saved for July and August withhold nothing and change no
// rate: July, 24,000.00 on 210 days, 41,142.86 at 3.40 %; August on 240
// days, 36,000.00 at 3.00 % (before, each counted its 30 days as a month of
// pay: September 28,000.00 on 270 days whichever way the summer went).
TEST_F(ModelAnnualTaxTest, TeacherWithoutSummerSalariesIsTaxedOnTheDaysOfHerEmployment)
{
    TaxedBy(FederalTariffFile("FR", 2027), "FR2027-A0N");
    m_doc.GetTaxTables().SetImpotTableHours(Fract64(0), TariffSlot(m_doc, "FR2027-A0N") + 1);
    for (const bool summerSalaries : {false, true}) {
        SCOPED_TRACE(summerSalaries ? "empty summer salaries" : "no summer salaries");
        if (summerSalaries) {
            m_employee = docbuild::AddEmployee(m_doc, 2, "Rossier", "Claire");
            Enter("33FKL1EN", TariffSlot(m_doc, "FR2027-A0N"));
        }
        PaidByTheHour(80, {50, 50, 50, 50, 50, 50, 0, 0, 50, 50, 50, 50});
        MakeAndExpect(kJanuary, std::vector<TaxMonth>(6, {400, 16000, 0}));
        // The month's command makes no salary without hours: the clerk
        // saves an empty one from the salary form.
        for (int period = kJuly; summerSalaries && period <= kAugust; ++period) {
            m_employee->MarkSalary(period);
            Compute(period);
            EXPECT_EQ(Read("IBOLVYNF", period, kQuantite), Fract64(period == kJuly ? 340 : 300, 2));
            EXPECT_EQ(Read("IBOLVYNF", period), Chf(0));
        }
        MakeAndExpect(kSeptember, {{310, 12400, 0}, {320, 12800, 0}, {320, 12800, 0}, {330, 13200, -15200}});
        EXPECT_EQ(Read("QSTSATZB", kSeptember), Chf(3733333));
        EXPECT_EQ(Read("QSTSATZB", kDecember), Chf(4000000));
        EXPECT_EQ(YearsTax(), Chf(132000));
    }
}

// Geneva, 36.00 an hour for 2,160 hours in the year, 160 to 200 a month:
// each month's pay brought to the table's 180 hours is 6,480.00, the year
// 77,760.00 at 6.40 % (not on Geneva's 195 hours of old, 7,020.00 a
// month, 84,240.00 at 7.00 %, 5,443.20): 36.00 x h x 6.40 % a month,
// rounded to 5 centimes: 160 h 368.64 -> 368.65, 200 h 460.80, 8 x 180 h
// 414.72 -> 414.70 (3,317.60), 170 h 391.68 -> 391.70, December 190 h
// 437.76 -> 437.75. The year 77,760.00 x 6.40 % = 4,976.64 less 4,538.75
// and 437.75: 0.14, rounded like every deduction, 0.15; box 12 4,976.65.
TEST_F(ModelAnnualTaxTest, GenevaHourlyWageIsBroughtTo180HoursAMonth)
{
    TaxedBy(FederalTariffFile("GE", 2027), "GE2027-A0N");
    EXPECT_EQ(m_doc.GetTaxTables().GetImpotTableAmount(TariffSlot(m_doc, "GE2027-A0N") + 1), Fract64(180));
    PaidByTheHour(36, {160, 200, 180, 180, 180, 180, 180, 180, 180, 180, 170, 190});
    for (int period = kJanuary; period <= kDecember; ++period) {
        SCOPED_TRACE("period " + std::to_string(period));
        EXPECT_EQ(m_doc.MakeMonthSalaries(period, -1, 0), 1);
        EXPECT_EQ(Read("IBOLVYNF", period, kQuantite), Fract64(640, 2));
        EXPECT_EQ(Read("QSTSATZB", period), Chf(7776000));
    }
    EXPECT_EQ(Read("IBOLVYNF", kJanuary), Chf(36865));
    EXPECT_EQ(Read("IBOLVYNF", kDecember), Chf(43775));
    EXPECT_EQ(Read("CORRIMPS", kDecember), Chf(15));
    EXPECT_EQ(YearsTax(), Chf(497665));
}

// Months of an hourly worker made by the month's command; a month without
// hours makes no salary, unless something else is paid in it.
class HourlyYearTest : public ModelAnnualTaxTest {
protected:
    void SetUp() override
    {
        ModelAnnualTaxTest::SetUp();
        TaxedBy(FederalTariffFile("GE", 2027), "GE2027-A0N");
    }
    // Each period of months made (a rate of 0: no salary) and checked, and
    // the year's rate income in every salary.
    void MakeAndExpectHourly(int first, const std::vector<TaxMonth>& months, int64_t rateIncome)
    {
        for (int period = first; period < first + int(months.size()); ++period) {
            SCOPED_TRACE("period " + std::to_string(period));
            const TaxMonth& m = months[size_t(period - first)];
            if (m.rate == 0) {
                EXPECT_EQ(m_doc.MakeMonthSalaries(period, -1, 0), 0);
                EXPECT_FALSE(m_employee->HasSalary(period));
                continue;
            }
            MakeAndExpect(period, {m});
            EXPECT_EQ(Read("QSTSATZB", period), Chf(rateIncome));
        }
    }
};

// Geneva, 36.00 an hour, 180 hours every month but July and August, when no
// salary is made: the rate is that of the hourly pay brought to 2,160 hours,
// 77,760.00 at 6.40 %, in every month, 6,480.00 x 6.40 % = 414.72 -> 414.70.
// The year 64,800.00 x 6.40 % = 4,147.20 less 10 x 414.70 = 4,147.00: 0.20.
// (The two empty months' 60 days spread seven months over 270 days gave
// September 60,480.00 at 5.00 %, and the year 3,499.20.)
TEST_F(HourlyYearTest, MonthsWithoutHoursLeaveTheRateOfTheHourlyPay)
{
    PaidByTheHour(36, {180, 180, 180, 180, 180, 180, 0, 0, 180, 180, 180, 180});
    std::vector<TaxMonth> months(6, {640, 41470, 0});
    months.resize(8, {0, 0, 0});
    months.resize(11, {640, 41470, 0});
    months.push_back({640, 41470, 20});
    MakeAndExpectHourly(kJanuary, months, 7776000);
    EXPECT_EQ(YearsTax(), Chf(414720));
}

// The same worker with one child's allowance of 311.00 every month, July
// and August made with the allowance alone: the allowance joins the hourly
// pay brought to its hours as it is, 77,760.00 + 12 x 311.00 = 81,492.00
// at 6.70 % in every month. With hours (6,480.00 + 311.00) x 6.70 % =
// 454.997 -> 455.00; July and August 311.00 x 6.70 % = 20.837 -> 20.85.
// The year 68,532.00 x 6.70 % = 4,591.64 less 4,591.70: -0.06 -> -0.05.
TEST_F(HourlyYearTest, AllowanceAloneInAMonthWithoutHoursIsTaxedAtTheSameRate)
{
    PaidByTheHour(36, {180, 180, 180, 180, 180, 180, 0, 0, 180, 180, 180, 180});
    m_doc.GetCompany()->SetValue(Fract64(311), Field("ALLOCENF"), -1, 0);
    for (int period = kJanuary; period <= kDecember; ++period)
        Enter("G2JXIIUK", 1, period, kQuantite);
    std::vector<TaxMonth> months(6, {670, 45500, 0});
    months.resize(8, {670, 2085, 0});
    months.resize(11, {670, 45500, 0});
    months.push_back({670, 45500, -5});
    MakeAndExpectHourly(kJanuary, months, 8149200);
    EXPECT_EQ(YearsTax(), Chf(459165));
}

// 30.00 an hour and the 13th by the hour, 8.33 %, paid with each salary;
// 180 hours every month but February: 5,400.00 + 449.82 = 5,849.82 a month,
// 70,197.84 a year at 5.80 % in every month (not March at 3.80 %, two
// months on 90 days): 339.29 -> 339.30. The year 64,348.02 x 5.80 % =
// 3,732.19 less 11 x 339.30 = 3,732.30: -0.11 -> -0.10, box 12 3,732.20.
TEST_F(HourlyYearTest, HourlyThirteenthWithAMonthOffKeepsTheRate)
{
    PaidByTheHour(30, {180, 0, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180});
    m_employee->SetValue(Fract64(833, 2), Field("TX13HORA"), -1, 0);
    std::vector<TaxMonth> months{{580, 33930, 0}, {0, 0, 0}};
    months.resize(11, {580, 33930, 0});
    months.push_back({580, 33930, -10});
    MakeAndExpectHourly(kJanuary, months, 7019784);
    EXPECT_EQ(Read("TREIZHOR", kJanuary), Chf(44982));
    EXPECT_EQ(YearsTax(), Chf(373220));
}

// Entered on 16 March and leaving on 15 October, 36.00 an hour: 90 hours in
// the half months, 180 in the others. Each month on its days is 6,480.00 a
// month, 77,760.00 at 6.40 %: the half months 3,240.00 x 6.40 % = 207.36
// -> 207.35, the others 414.70. October settles 45,360.00 x 6.40 % =
// 2,903.04 less 2,902.90: 0.14 -> 0.15.
TEST_F(HourlyYearTest, HourlyEntrantAndLeaverAreTakenOnTheirDays)
{
    EnterDate("1OIJPME5", 2027, 3, 16);
    EnterDate("AA4WHNKD", 2027, 10, 15);
    PaidByTheHour(36, {0, 0, 90, 180, 180, 180, 180, 180, 180, 90});
    std::vector<TaxMonth> months{{640, 20735, 0}};
    months.resize(7, {640, 41470, 0});
    months.push_back({640, 20735, 15});
    MakeAndExpectHourly(kMarch, months, 7776000);
    EXPECT_EQ(YearsTax(), Chf(290305));
}

// An employee paid 5,000.00 by the month in some months and 30.00 an hour
// in others, 150 hours a month (4,500.00, 5,400.00 brought to the table's
// 180 hours). The clerk types the change on the month it starts: 0 in
// "Salaire mensuel convenu" and the hourly rate, or the monthly salary
// again. forms[p] is 'M' by the month, 'H' 150 hours, '-' an hourly month
// without hours (no salary made unless something else is paid in it).
class PayFormYearTest : public ModelAnnualTaxTest {
protected:
    void PaidInTurn(const std::string& forms)
    {
        for (int period = 0; period < int(forms.size()); ++period) {
            const bool byTheMonth = forms[size_t(period)] == 'M';
            if (period == 0 || byTheMonth != (forms[size_t(period - 1)] == 'M')) {
                Enter("SALMENSD", byTheMonth ? 5000 : 0, period);
                if (!byTheMonth)
                    Enter("TAUXHORD", 30, period);
            }
            if (forms[size_t(period)] == 'H')
                Enter("SALHORAI", 150, period, kQuantite);
        }
    }
    // A fresh employee on the canton's A0N in place of the one before.
    void NextEmployee(const char* canton)
    {
        m_doc.RemoveEmployeeAt(0);
        m_employee = docbuild::AddEmployee(m_doc, 2, "Rossier", "Claire");
        Enter("33FKL1EN", TariffSlot(m_doc, (canton + std::string("2027-A0N")).c_str()));
    }
    void MakeYear()
    {
        for (int period = kJanuary; period <= kDecember; ++period)
            m_doc.MakeMonthSalaries(period, -1, 0);
    }
};

// Geneva, 5,000.00 a month to June, 30.00 an hour from July: each month
// counts in the year's rate income by its own form, the months by the month
// as they are, the hourly ones brought to 180 hours, 5,400.00.
// January to June, 60,000.00 at 5.00 %: 250.00 (1,500.00).
// July, 30,000.00 + 5,400.00 on 210 days, 60,685.71 at 5.00 %: 4,500.00 x
//   5.00 % = 225.00.
// August, 40,800.00 on 240 days, 61,200.00 at 5.10 %: 229.50; September
//   61,600.00, October 61,920.00, November 62,181.82, all at 5.10 %.
// December, 30,000.00 + 6 x 5,400.00 = 62,400.00 at 5.20 %: 234.00. The
//   year 57,000.00 x 5.20 % = 2,964.00 less 1,500.00 + 225.00 + 4 x 229.50
//   + 234.00 = 2,877.00: 87.00.
// (The hourly months alone gave 64,800.00 at 5.40 % from July, 243.00, and
// December 120.00 more: 3,078.00.)
TEST_F(PayFormYearTest, MonthlyPayTurnedHourlyInJulyKeepsItsMonthsInTheRate)
{
    TaxedBy(FederalTariffFile("GE", 2027), "GE2027-A0N");
    PaidInTurn("MMMMMMHHHHHH");
    std::vector<TaxMonth> months(6, {500, 25000, 0});
    months.push_back({500, 22500, 0});
    months.resize(11, {510, 22950, 0});
    months.push_back({520, 23400, 8700});
    MakeAndExpect(kJanuary, months);
    EXPECT_EQ(Read("QSTSATZB", kJuly), Chf(6068571));
    EXPECT_EQ(Read("QSTSATZB", kDecember), Chf(6240000));
    EXPECT_EQ(YearsTax(), Chf(296400));
}

// The same pay in the other order, 30.00 an hour to June, 5,000.00 a month
// from July: the same year.
// January to June, 5,400.00 x 12 = 64,800.00 at 5.40 %: 243.00 (1,458.00).
// July, 32,400.00 + 5,000.00 on 210 days, 64,114.29 at 5.30 %: 265.00;
//   August 63,600.00 at 5.30 %: 265.00.
// September 63,200.00, October 62,880.00, November 62,618.18 at 5.20 %:
//   260.00.
// December, 62,400.00 at 5.20 %: 260.00. The year 2,964.00 less 1,458.00 +
//   2 x 265.00 + 4 x 260.00 = 3,028.00: -64.00.
TEST_F(PayFormYearTest, HourlyPayTurnedMonthlyInJulyIsTaxedAlike)
{
    TaxedBy(FederalTariffFile("GE", 2027), "GE2027-A0N");
    PaidInTurn("HHHHHHMMMMMM");
    std::vector<TaxMonth> months(6, {540, 24300, 0});
    months.resize(8, {530, 26500, 0});
    months.resize(11, {520, 26000, 0});
    months.push_back({520, 26000, -6400});
    MakeAndExpect(kJanuary, months);
    EXPECT_EQ(Read("QSTSATZB", kDecember), Chf(6240000));
    EXPECT_EQ(YearsTax(), Chf(296400));
}

// Geneva, the move in both directions and back with an empty hourly month,
// the 13th by the hour (8.33 %) paid with each hourly salary, and a child's
// allowance of 311.00 every month. The year's rate income is the months
// by the month and the hourly months with hours brought to 180 hours, over
// their days; an hourly month without hours counts neither pay nor days,
// what it pays is taxed at the year's rate. The year's tax is the pay taxed
// at December's rate, whichever form comes first:
// - empty October or March: 30,000.00 + 5 x 5,400.00 = 57,000.00 on 330
//   days, 62,181.82 at 5.10 %; 52,500.00 x 5.10 % = 2,677.50. November
//   from July, 51,600.00 on 300 days, 61,920.00 at 5.10 %; July after the
//   empty March, 32,000.00 on 180 days, 64,000.00 at 5.30 % (not on 210
//   days, 54,857.14 at 4.50 %).
// - 13th by the hour: 4,500.00 + 374.85 = 4,874.85, brought to 180 hours
//   5,849.82; 30,000.00 + 6 x 5,849.82 = 65,098.92 at 5.40 %; 59,249.10 x
//   5.40 % = 3,199.45. July: 35,849.82 on 210 days, 61,456.83 at 5.10 %, or
//   the other way 40,098.92, 68,741.01 at 5.70 %.
// - the allowance: 6 x 5,311.00 + 6 x 5,711.00 = 66,132.00 at 5.50 %;
//   60,732.00 x 5.50 % = 3,340.25; July 31,866.00 + 5,711.00 on 210 days,
//   64,417.71 at 5.30 %. With October or March paying the allowance alone:
//   31,866.00 + 5 x 5,711.00 = 60,421.00 on 330 days, 65,913.82 at 5.40 %;
//   56,232.00 x 5.40 % = 3,036.55. July after March, 28,555.00 + 5,311.00
//   on 180 days, 67,732.00 at 5.60 %.
// - the monthly salary typed again in October: 62,400.00 at 5.20 %, 2,964.00;
//   September 15,000.00 + 32,400.00 on 270 days, 63,200.00 at 5.20 % (not
//   the hourly months alone at 5.40 %). With June empty, 57,000.00 on 330
//   days as above.
TEST_F(PayFormYearTest, EachMonthCountsByItsOwnFormWhicheverComesFirst)
{
    struct Case {
        const char* forms;
        bool thirteenth;
        bool allowance;
        int checkedMonth;
        int64_t checkedRate;
        int64_t decemberIncome;
        int64_t decemberRate;
        int64_t yearsTax;
    };
    const Case cases[] = {
        {"MMMMMMHHH-HH", false, false, kNovember, 510, 6218182, 510, 267750},
        {"HH-HHHMMMMMM", false, false, kJuly, 530, 6218182, 510, 267750},
        {"MMMMMMHHHHHH", true, false, kJuly, 510, 6509892, 540, 319945},
        {"HHHHHHMMMMMM", true, false, kJuly, 570, 6509892, 540, 319945},
        {"MMMMMMHHHHHH", false, true, kJuly, 530, 6613200, 550, 334025},
        {"MMMMMMHHH-HH", false, true, kNovember, 540, 6591382, 540, 303655},
        {"HH-HHHMMMMMM", false, true, kJuly, 560, 6591382, 540, 303655},
        {"MMMHHHHHHMMM", false, false, kSeptember, 520, 6240000, 520, 296400},
        {"MMMHH-HHHMMM", false, false, kSeptember, 520, 6218182, 510, 267750},
    };
    TaxedBy(FederalTariffFile("GE", 2027), "GE2027-A0N");
    m_doc.GetCompany()->SetValue(Fract64(311), Field("ALLOCENF"), -1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.forms) + (c.thirteenth ? " 13th by the hour" : "") +
                     (c.allowance ? " allowance" : ""));
        NextEmployee("GE");
        PaidInTurn(c.forms);
        if (c.thirteenth)
            m_employee->SetValue(Fract64(833, 2), Field("TX13HORA"), -1, 0);
        for (int period = kJanuary; c.allowance && period <= kDecember; ++period)
            Enter("G2JXIIUK", 1, period, kQuantite);
        MakeYear();
        EXPECT_EQ(Read("IBOLVYNF", c.checkedMonth, kQuantite), Fract64(c.checkedRate, 2));
        EXPECT_EQ(Read("QSTSATZB", kDecember), Chf(c.decemberIncome));
        EXPECT_EQ(Read("IBOLVYNF", kDecember, kQuantite), Fract64(c.decemberRate, 2));
        EXPECT_EQ(YearsTax(), Chf(c.yearsTax));
    }
}

// Zurich, monthly model: each month is taxed at the rate of its own pay,
// 5,000.00 x 12 = 60,000.00 at 5.00 % (250.00), the hourly months 5,400.00
// x 12 = 64,800.00 at 5.40 % (243.00); nothing is settled. The year 6 x
// 250.00 + 6 x 243.00 = 2,958.00 either way, 2,715.00 with an hourly month
// empty.
TEST_F(PayFormYearTest, MonthlyModelTaxesEachMonthAtItsOwnPay)
{
    struct Case {
        const char* forms;
        int64_t julyRate;
        int64_t julyTax;
        int64_t yearsTax;
    };
    const Case cases[] = {
        {"MMMMMMHHHHHH", 540, 24300, 295800},
        {"HHHHHHMMMMMM", 500, 25000, 295800},
        {"MMMMMMHHH-HH", 540, 24300, 271500},
        {"HH-HHHMMMMMM", 500, 25000, 271500},
    };
    ImportTariffFile(m_doc, FederalTariffFile("ZH", 2027));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forms);
        NextEmployee("ZH");
        PaidInTurn(c.forms);
        MakeYear();
        EXPECT_EQ(Read("IBOLVYNF", kJuly, kQuantite), Fract64(c.julyRate, 2));
        EXPECT_EQ(Read("IBOLVYNF", kJuly), Chf(c.julyTax));
        EXPECT_EQ(Read("CORRIMPS", kDecember), Chf(0));
        EXPECT_EQ(YearsTax(), Chf(c.yearsTax));
    }
}

// Fribourg, a teacher paid 4,000.00 by the month, 0 typed for July and her
// salary typed again for September: her months count their days, paid or
// not, as the teacher paid by the lesson. January to June 48,000.00 at
// 4.00 %, 160.00; September 28,000.00 on 270 days, 37,333.33 at 3.10 %,
// 124.00; October 38,400.00 and November 39,272.73 at 3.20 %, 128.00;
// December 40,000.00 at 3.30 %, 132.00, and 1,320.00 less 1,472.00:
// -152.00.
TEST_F(PayFormYearTest, TeacherByTheMonthWithoutSummerSalaries)
{
    TaxedBy(FederalTariffFile("FR", 2027), "FR2027-A0N");
    Enter("SALMENSD", 4000);
    Enter("SALMENSD", 0, kJuly);
    Enter("SALMENSD", 4000, kSeptember);
    MakeAndExpect(kJanuary, std::vector<TaxMonth>(6, {400, 16000, 0}));
    for (int period = kJuly; period <= kAugust; ++period)
        EXPECT_EQ(m_doc.MakeMonthSalaries(period, -1, 0), 0);
    MakeAndExpect(kSeptember, {{310, 12400, 0}, {320, 12800, 0}, {320, 12800, 0}, {330, 13200, -15200}});
    EXPECT_EQ(Read("QSTSATZB", kSeptember), Chf(3733333));
    EXPECT_EQ(YearsTax(), Chf(132000));
}

// The year in 13 periods, 6,000.00 a month and the 13th of 6,000.00 in the
// 13th period, paid with the year's last salary.
// Zurich, monthly model: December 72,000.00 at 6.00 %, 360.00. The 13th
// period's rate is December's and its own, (6,000.00 + 6,000.00) x 12 =
// 144,000.00 at 12.00 %: 6,000.00 x 12.00 % = 720.00, and December again at
// that rate, 720.00 - 360.00 = 360.00: 1,080.00. The year 12 x 360.00 +
// 1,080.00 = 5,400.00.
TEST_F(ModelAnnualTaxTest, ThirteenthPeriodOnTheMonthlyModelHasTheRateOfDecemberAndItself)
{
    ImportTariffFile(m_doc, FederalTariffFile("ZH", 2027));
    Enter("33FKL1EN", TariffSlot(m_doc, "ZH2027-A0N"));
    InThirteenPeriods();
    Enter("OZA6NX6H", 13);
    std::vector<TaxMonth> months(12, {600, 36000, 0});
    months.push_back({1200, 72000, 36000});
    MakeAndExpect(kJanuary, months);
    EXPECT_EQ(Read("TREIZIEM", kThirteenthPeriod), Chf(600000));
    EXPECT_EQ(Read("QSTSATZB", kThirteenthPeriod), Chf(14400000));
    EXPECT_EQ(YearsTax(), Chf(540000));
}

// Vaud, annual model, the same year in 13 periods with a bonus of 6,000.00
// in the 13th period: January to December, 78,000.00 at 6.50 %, 390.00
// (4,680.00), December settling nothing. The 13th period, the year's last,
// settles it: 78,000.00 and the bonus, 84,000.00 at 7.00 %, 12,000.00 x
// 7.00 % = 840.00; the year 84,000.00 x 7.00 % = 5,880.00 less 5,520.00:
// 360.00.
TEST_F(ModelAnnualTaxTest, ThirteenthPeriodOnTheAnnualModelSettlesTheYear)
{
    TaxedBy(FederalTariffFile("VD", 2027), "VD2027-A0N");
    InThirteenPeriods();
    Enter("OZA6NX6H", 13);
    Enter("GRATIFIC", 6000, kThirteenthPeriod);
    std::vector<TaxMonth> months(12, {650, 39000, 0});
    months.push_back({700, 84000, 36000});
    MakeAndExpect(kJanuary, months);
    EXPECT_EQ(YearsTax(), Chf(588000));
}

// A cross-border worker at 60 % here, 8,100.00 a month, who declared a
// second job at 40 %: every month's rate is that of 8,100.00 x 100 / 60 =
// 13,500.00, 162,000.00 a year at 13.50 %: 1,093.50 a month, the year
// 13,122.00 (at the rate of 8,100.00, 8.10 %, only 7,873.20). Geneva's
// December settles nothing: 97,200.00 x 13.50 % = 13,122.00 withheld; Zurich
// taxes each month the same. The slip says the rate is read at the total.
TEST_F(ModelAnnualTaxTest, PartTimerWithASecondJobIsTaxedAtTheRateOfHerTotalEmployment)
{
    for (const char* canton : {"GE", "ZH"}) {
        SCOPED_TRACE(canton);
        if (canton == std::string("ZH")) {
            m_doc.RemoveEmployeeAt(0);
            m_employee = docbuild::AddEmployee(m_doc, 2, "Rochat", "Anne");
        }
        TaxedBy(FederalTariffFile(canton, 2027), (canton + std::string("2027-A0N")).c_str());
        Enter("SALMENSD", 8100);
        Enter("XM5PFRAL", 60);
        Enter("AUTREMPL", 1);
        Enter("TXAUTEMP", 40);
        MakeAndExpect(kJanuary, std::vector<TaxMonth>(12, {1350, 109350, 0}));
        EXPECT_EQ(Read("QSTSATZB", kDecember), Chf(16200000));
        EXPECT_EQ(YearsTax(), Chf(1312200));
        EXPECT_EQ(SlipNotes(m_employee, kJanuary, "occupation totale 100.00 %"), 1);
    }
}

// Geneva (its federal file with A0N and C0N), 6,000.00 a month and the 13th
// in December, 78,000.00 a year: A0N 6.50 %, C0N 5.00 %. Married in June,
// C0N chosen for July: each stretch of months is taxed at its own code.
// January to June, A0N: 390.00 (2,340.00).
// July to November, C0N: 300.00 (1,500.00).
// December, C0N: 12,000.00 x 5.00 % = 600.00. The year: 36,000.00 x 6.50 %
//   + 42,000.00 x 5.00 % = 2,340.00 + 2,100.00 = 4,440.00, all withheld:
//   nothing to correct (the whole year at December's C0N gave 3,900.00,
//   -540.00 of correction).
TEST_F(ModelAnnualTaxTest, TariffChangedInJulyIsSettledStretchByStretch)
{
    MarriedInJuly(false);
    MakeAndExpect(kJanuary, MarriedInJulyMonths(0));
    EXPECT_EQ(YearsTax(), Chf(444000));
}

// The same year where the clerk ticked "the last month's code for the whole
// year" for the canton: December settles the year at C0N, 78,000.00 x
// 5.00 % = 3,900.00, less the 4,440.00 withheld: -540.00.
TEST_F(ModelAnnualTaxTest, LastMonthsCodeTickedSettlesTheWholeYearAtIt)
{
    MarriedInJuly(true);
    MakeAndExpect(kJanuary, MarriedInJulyMonths(-54000));
    EXPECT_EQ(YearsTax(), Chf(390000));
}

// Geneva, 6,000.00 a month and the 13th in December, taxed at source from
// July only (a worker who moves across the border): January to June are
// not taxed, no salary taxed, nothing withheld.
// July to November, the year's 78,000.00 at 6.50 %: 390.00 (1,950.00).
// December: 12,000.00 x 6.50 % = 780.00. The year: the pay taxed at source,
//   42,000.00 x 6.50 % = 2,730.00, all withheld: nothing to correct (the
//   whole year's pay gave 5,070.00, 2,340.00 of correction). Box 12
//   2,730.00.
TEST_F(ModelAnnualTaxTest, TariffFromJulySettlesOnlyTheMonthsTaxedAtSource)
{
    ImportTariffFile(m_doc, FederalTariffFile("GE", 2027));
    Enter("33FKL1EN", TariffSlot(m_doc, "GE2027-A0N"), kJuly);
    Enter("OZA6NX6H", 12);
    std::vector<TaxMonth> months(6, {0, 0, 0});
    months.resize(11, {650, 39000, 0});
    months.push_back({650, 78000, 0});
    MakeAndExpect(kJanuary, months);
    EXPECT_EQ(Read("IBOLVYNF", kJune, kDeterminant), Chf(0));
    EXPECT_EQ(Read("IBOLVYNF", kJuly, kDeterminant), Chf(600000));
    EXPECT_EQ(YearsTax(), Chf(273000));
}

// Geneva, 6,000.00 a month and the 13th in December, A0N from January and a
// permit C from October: the tariff emptied for October, as the clerk's
// "<taux fixe>" chosen for October stores it.
// January to September, 78,000.00 at 6.50 %: 390.00 (3,510.00).
// October to December: no tariff, nothing taxed nor withheld, and December
//   settles nothing. Box 12 3,510.00 (the tariff carried on gave 390.00 in
//   October and November, 780.00 in December: 5,070.00).
TEST_F(ModelAnnualTaxTest, TariffEndedInOctoberWithholdsAndSettlesNothingAfter)
{
    TaxedBy(FederalTariffFile("GE", 2027), "GE2027-A0N");
    m_employee->SetValue(CDataBlock::EmptiedEntry(), Field("33FKL1EN"), kOctober, 0);
    Enter("OZA6NX6H", 12);
    std::vector<TaxMonth> months(9, {650, 39000, 0});
    months.resize(12, {0, 0, 0});
    MakeAndExpect(kJanuary, months);
    EXPECT_EQ(Read("IBOLVYNF", kDecember, kDeterminant), Chf(0));
    EXPECT_EQ(YearsTax(), Chf(351000));
}

}  // namespace
