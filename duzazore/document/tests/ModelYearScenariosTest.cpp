// Whole years of 2027 where the model's rules of the year meet on the same
// employee: the 13th counted in the LPP from the first month, a raise, a
// company car's private share, board and lodging, an exit in mid-month, the
// tax at source of a Zurich table, an APG allowance and a 13th paid in two
// periods. Each month is made by "Fait tous les salaires du mois" and
// checked against figures worked by hand at the model's rates: AVS/AI/APG
// 5.3 % and AC 1.1 % each side, the model's pension fund at the federal
// minimum (entry threshold 22,680, coordination 26,460, maximum 90,720),
// born in 1980 (47: 15 %, 7.5 % each side), the car's share 0.9 % of its
// price a month, board and lodging 33.00 a day (990.00 a month), no
// accident or daily allowance rate; each deduction rounded to 0.05.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/document/tests/TaxTariffFiles.h"

namespace {

using namespace rub;

// A month's slip, in centimes: the gross, AVS/AI/APG and AC (each side),
// the LPP's coordinated salary and deduction (each side) and the net salary,
// the amount paid: the model's net is after the salary in kind, deducted
// like the contributions (the certificate's net keeps it).
struct Slip {
    int64_t gross;
    int64_t avs;
    int64_t ac;
    int64_t coordinated;
    int64_t lpp;
    int64_t paid;
};

// A month's tax at source, in centimes: the salary taxed, the yearly income
// that gives the rate, the rate (hundredths of a per cent), the tax, AVS and
// AC, and the net paid.
struct TaxMonth {
    int64_t taxed;
    int64_t rateIncome;
    int64_t rate;
    int64_t tax;
    int64_t avs;
    int64_t ac;
    int64_t paid;
};

class ModelYearScenariosTest : public ModelEmployeeTest {
protected:
    static constexpr int kJanuary = 0;
    static constexpr int kMay = 4;
    static constexpr int kJune = 5;
    static constexpr int kJuly = 6;
    static constexpr int kOctober = 9;
    static constexpr int kDecember = 11;

    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        UseYear(2027);
        EnterDate("NAISSANC", 1980, 3, 1);
        Enter("SALMENSD", 6000);
    }
    // Makes the months from first to last and checks each against its slip
    // (slips[0] for first); no LPP settlement in any of them.
    void MakeAndExpect(int first, const std::vector<Slip>& slips)
    {
        for (int period = first; period < first + int(slips.size()); ++period) {
            SCOPED_TRACE("period " + std::to_string(period));
            const Slip& s = slips[size_t(period - first)];
            EXPECT_EQ(m_doc.MakeMonthSalaries(period, -1, 0), 1);
            ASSERT_TRUE(m_employee->HasSalary(period));
            EXPECT_EQ(Read("QQ2AXE6I", period), Chf(s.gross));
            EXPECT_EQ(Read("DEDAVSAI", period), Chf(s.avs));
            EXPECT_EQ(Read("DEDAVSAI", period, kEValeur), Chf(s.avs));
            EXPECT_EQ(Read("DEDACEMP", period), Chf(s.ac));
            EXPECT_EQ(Read("DEDACEMP", period, kEValeur), Chf(s.ac));
            EXPECT_EQ(Read("DEDLPPEM", period, kDeterminant), Chf(s.coordinated));
            EXPECT_EQ(Read("DEDLPPEM", period), Chf(s.lpp));
            EXPECT_EQ(Read("DEDLPPEM", period, kEValeur), Chf(s.lpp));
            EXPECT_EQ(Read("REGULLPP", period), Chf(0));
            EXPECT_EQ(Read("J4PRKGLA", period), Chf(s.paid));
            EXPECT_EQ(Read("XHBO4TKI", period), Chf(s.paid));
        }
    }
    // The year's amount of a box of the certificate.
    Fract64 YearsBox(const std::string& box)
    {
        Fract64 total(0);
        for (int period = kJanuary; period <= kDecember; ++period) {
            const Fract64 amount = CertificateAmount(box, period);
            if (!amount.IsNaN())
                total = total + amount;
        }
        return total;
    }
    // A permit-B employee on Zurich's federal table A0N, the 13th in
    // December and a car of 48,000, no pension fund.
    void TaxedInZurichWithCar()
    {
        ImportTariffFile(m_doc, FederalTariffFile("ZH", 2027));
        Enter("33FKL1EN", TariffSlot(m_doc, "ZH2027-A0N"));
        Enter("OZA6NX6H", 12);
        Enter("VOITPRIV", 48000, kJanuary, kDeterminant);
    }
    // Makes the months from January and checks each one's tax (months[0]
    // for January).
    void MakeAndExpectTax(const std::vector<TaxMonth>& months)
    {
        for (int period = kJanuary; period < int(months.size()); ++period) {
            SCOPED_TRACE("period " + std::to_string(period));
            const TaxMonth& m = months[size_t(period)];
            EXPECT_EQ(m_doc.MakeMonthSalaries(period, -1, 0), 1);
            EXPECT_EQ(Read("D16EP6ZC", period), Chf(m.taxed));
            EXPECT_EQ(Read("QSTSATZB", period), Chf(m.rateIncome));
            EXPECT_EQ(Read("IBOLVYNF", period, kQuantite), Fract64(m.rate, 2));
            EXPECT_EQ(Read("IBOLVYNF", period), Chf(m.tax));
            EXPECT_EQ(Read("DEDAVSAI", period), Chf(m.avs));
            EXPECT_EQ(Read("DEDACEMP", period), Chf(m.ac));
            EXPECT_EQ(Read("XHBO4TKI", period), Chf(m.paid));
        }
    }
    // 6,000.00 a month, the 13th in December, in the model's fund, a car of
    // 48,000 (its price typed in January's salary and carried) and a raise
    // to 6,600.00 from July.
    void CarAndRaise()
    {
        JoinPensionFund();
        Enter("OZA6NX6H", 12);
        Enter("VOITPRIV", 48000, kJanuary, kDeterminant);
        Enter("SALMENSD", 6600, kJuly);
    }
};

// 6,000.00 a month with the car and the raise to 6,600.00 from July.
// The car's share: 48,000 x 0.9 % = 432.00 a month, salary in kind in every
// base, not paid out.
// January to June: gross 6,000 + 432 = 6,432.00; AVS 5.3 % = 340.896 ->
//   340.90, AC 1.1 % = 70.752 -> 70.75. The LPP's year: 12 x 6,432 = 77,184
//   and the 13th's twelfth of 72,000, 6,000: 83,184; (83,184 - 26,460) / 12
//   = 4,727.00 coordinated, 7.5 % = 354.525 -> 354.55. Net 6,432 - 340.90 -
//   70.75 - 354.55 - 432 = 5,233.80.
// July: gross 7,032.00; AVS 372.696 -> 372.70, AC 77.352 -> 77.35. The
//   LPP's year: 6 x 6,432 + 6 x 7,032 = 80,784 and the 13th of 6 x 6,000 +
//   6 x 6,600 = 75,600 / 12 = 6,300: 87,084 (under the maximum of 90,720);
//   (87,084 - 26,460) / 12 = 5,052.00 a month; July takes the year's share
//   to it, 7 x 5,052 - 6 x 4,727 = 7,002.00, 525.15. Net 7,032 - 372.70 -
//   77.35 - 525.15 - 432 = 5,624.80.
// August to November: 5,052.00 and 378.90; net 5,771.05.
// December: the 13th of 6,300.00 (6 x 6,000 + 6 x 6,600) / 12, gross
//   13,332.00; AVS 706.596 -> 706.60, AC 146.652 -> 146.65; the 13th paid is
//   the one counted, 5,052.00 and 378.90 again, nothing settled. Net 13,332
//   - 706.60 - 146.65 - 378.90 - 432 = 11,667.85.
// The certificate: box 1 36,000 + 39,600 + 6,300 = 81,900.00; box 2.2 12 x
// 432 = 5,184.00; box 9 6 x 411.65 + 5 x 450.05 + 853.25 = 5,573.40; box
// 10.1 6 x 354.55 + 525.15 + 5 x 378.90 = 4,546.95.
// Fichier > Nouvelle année carries the car's price into 2028: January 2028
// 7,032.00 with the car's 432.00, the LPP's year 12 x 7,032 + 6,600 =
// 90,984 at the maximum, 5,355.00 and 401.65; net 7,032 - 372.70 - 77.35 -
// 401.65 - 432 = 5,748.30.
TEST_F(ModelYearScenariosTest, CarRaiseAndThirteenthInTheLpp)
{
    CarAndRaise();
    std::vector<Slip> slips(6, {643200, 34090, 7075, 472700, 35455, 523380});
    slips.push_back({703200, 37270, 7735, 700200, 52515, 562480});
    slips.resize(11, {703200, 37270, 7735, 505200, 37890, 577105});
    slips.push_back({1333200, 70660, 14665, 505200, 37890, 1166785});
    MakeAndExpect(kJanuary, slips);
    EXPECT_EQ(Read("TREIZIEM", kDecember), Chf(630000));
    EXPECT_EQ(Read("DEDPRIVO", kDecember), Chf(43200));
    EXPECT_EQ(YearsBox("1."), Chf(8190000));
    EXPECT_EQ(YearsBox("2.2"), Chf(518400));
    EXPECT_EQ(YearsBox("9."), Chf(557340));
    EXPECT_EQ(YearsBox("10.1"), Chf(454695));

    CDuzazoreDoc next;
    ASSERT_NO_FATAL_FAILURE(MakeNextYear(m_doc, next, "car-new-year"));
    m_employee = next.GetEmployee(0);
    ASSERT_NE(m_employee, nullptr);
    EXPECT_EQ(next.MakeMonthSalaries(kJanuary, -1, 0), 1);
    EXPECT_EQ(Read("VOITPRIV", kJanuary), Chf(43200));
    EXPECT_EQ(Read("QQ2AXE6I", kJanuary), Chf(703200));
    EXPECT_EQ(Read("DEDLPPEM", kJanuary, kDeterminant), Chf(535500));
    EXPECT_EQ(Read("DEDLPPEM", kJanuary), Chf(40165));
    EXPECT_EQ(Read("XHBO4TKI", kJanuary), Chf(574830));
}

// The same employee, fed and housed (30 days typed in January), leaving on
// 15 October: 285 days employed in the year.
// January to June: gross 6,000 + 990 + 432 = 7,422.00; AVS 393.366 ->
//   393.35, AC 81.642 -> 81.65. The LPP's year, 12 x 7,422 + 6,000 =
//   95,064, passes the maximum: (90,720 - 26,460) / 12 = 5,355.00, 7.5 % =
//   401.625 -> 401.65. Net 7,422 - 393.35 - 81.65 - 401.65 - 990 - 432 =
//   5,123.35.
// July to September: gross 8,022.00; AVS 425.166 -> 425.15, AC 88.242 ->
//   88.25; the maximum still, 5,355.00 and 401.65. Net 5,684.95.
// October, 15 days: salary 6,600 x 15 / 30 = 3,300.00, board and lodging 15
//   x 33.00 = 495.00, the car's share 432 x 15 / 30 = 216.00, the 13th pro
//   rata (6 x 30 x 6,000 + 3 x 30 x 6,600 + 15 x 6,600) / 360 = 4,925.00:
//   gross 8,936.00; AVS 473.608 -> 473.60, AC 98.296 -> 98.30. The LPP
//   insures the maximum for 285 days, 64,260 x 285 / 360 = 50,872.50, of
//   which 9 x 5,355 = 48,195 are insured: 2,677.50, 200.8125 -> 200.80.
//   Net 8,936 - 473.60 - 98.30 - 200.80 - 495 - 216 = 7,452.30.
// The certificate: box 1 36,000 + 19,800 + 3,300 + 4,925 = 64,025.00; box 2.1
// 9 x 990 + 495 = 9,405.00; box 2.2 9 x 432 + 216 = 4,104.00; box 10.1 9 x
// 401.65 + 200.80 = 3,815.65.
TEST_F(ModelYearScenariosTest, LeaverInMidOctoberWithBoardCarAndThirteenth)
{
    CarAndRaise();
    Enter("PENSLOGE", 30, kJanuary, kQuantite);
    EnterDate("AA4WHNKD", 2027, 10, 15);
    std::vector<Slip> slips(6, {742200, 39335, 8165, 535500, 40165, 512335});
    slips.resize(9, {802200, 42515, 8825, 535500, 40165, 568495});
    slips.push_back({893600, 47360, 9830, 267750, 20080, 745230});
    MakeAndExpect(kJanuary, slips);
    EXPECT_EQ(Read("X2TOKC4Y", kOctober), Chf(330000));
    EXPECT_EQ(Read("PENSLOGE", kOctober), Chf(49500));
    EXPECT_EQ(Read("DEDPENSL", kOctober), Chf(49500));
    EXPECT_EQ(Read("VOITPRIV", kOctober), Chf(21600));
    EXPECT_EQ(Read("DEDPRIVO", kOctober), Chf(21600));
    EXPECT_EQ(Read("TREIZIEM", kOctober), Chf(492500));
    m_doc.MakeMonthSalaries(kOctober + 1, -1, 0);
    EXPECT_FALSE(m_employee->HasSalary(kOctober + 1));
    EXPECT_EQ(YearsBox("1."), Chf(6402500));
    EXPECT_EQ(YearsBox("2.1"), Chf(940500));
    EXPECT_EQ(YearsBox("2.2"), Chf(410400));
    EXPECT_EQ(YearsBox("10.1"), Chf(381565));
}

// 6,000.00 a month from 16 January, the 13th in December, the car of
// 48,000, in the model's fund: the LPP's year is the whole year's, 12 x
// 6,432 + 6,000 = 83,184 (January's 3,216.00 for 15 days and the 13th's
// twelfth, both brought to the year on the 345 days employed).
// January, 15 days: 3,000.00 and the car's 216.00, gross 3,216.00; AVS
//   170.448 -> 170.45, AC 35.376 -> 35.40; (83,184 - 26,460) x 15 / 360 =
//   2,363.50 coordinated, 177.2625 -> 177.25; net 3,216 - 170.45 - 35.40 -
//   177.25 - 216 = 2,616.90.
// February to November: as the months of the whole year, 4,727.00 and
//   354.55, net 5,233.80.
// December: the 13th of 6,000 x 345 / 360 = 5,750.00, the year's 6,000 on
//   the 345 days: 4,727.00 and 354.55 again, nothing settled; gross
//   12,182.00, AVS 645.646 -> 645.65, AC 134.002 -> 134.00; net 12,182 -
//   645.65 - 134.00 - 354.55 - 432 = 10,615.80.
// The year's LPP: 177.25 + 11 x 354.55 = 4,077.30 (56,724 x 345 / 360 x
// 7.5 % = 4,077.04 exact, the months' rounding).
TEST_F(ModelYearScenariosTest, EntrantInMidJanuaryWithCarInTheLpp)
{
    JoinPensionFund();
    EnterDate("1OIJPME5", 2027, 1, 16);
    Enter("OZA6NX6H", 12);
    Enter("VOITPRIV", 48000, kJanuary, kDeterminant);
    std::vector<Slip> slips = {{321600, 17045, 3540, 236350, 17725, 261690}};
    slips.resize(11, {643200, 34090, 7075, 472700, 35455, 523380});
    slips.push_back({1218200, 64565, 13400, 472700, 35455, 1061580});
    MakeAndExpect(kJanuary, slips);
    EXPECT_EQ(Read("TREIZIEM", kDecember), Chf(575000));
    EXPECT_EQ(YearsBox("10.1"), Chf(407730));
}

// A permit-B employee taxed on Zurich's federal table A0N (the monthly
// base), 6,000.00 a month from 16 January, the 13th in December, a car of
// 48,000, no pension fund. The table's brackets: k x 1,200 to (k + 1) x
// 1,200 - 0.05 a year at k tenths of a per cent.
// January, 15 days: 3,000.00 and the car's 216.00, 3,216.00 taxed; a whole
//   month of 3,216 x 30 / 15 = 6,432.00, 77,184.00 a year, bracket 64 at
//   6.40 %: 205.824 -> 205.80. AVS 170.448 -> 170.45, AC 35.376 -> 35.40;
//   paid 3,216 - 170.45 - 35.40 - 205.80 - 216 = 2,588.35.
// February to November: 6,432.00, 77,184.00 a year, 6.40 %: 411.648 ->
//   411.65. AVS 340.90, AC 70.75; paid 6,432 - 340.90 - 70.75 - 411.65 -
//   432 = 5,176.70.
// December: the 13th of the 345 days, 6,000 x 345 / 360 = 5,750.00, taxed
//   12,182.00, 146,184.00 a year, bracket 121 at 12.10 %: 1,474.022 ->
//   1,474.00. AVS 645.646 -> 645.65, AC 134.002 -> 134.00; paid 12,182 -
//   645.65 - 134.00 - 1,474.00 - 432 = 9,496.35.
// Box 12: 205.80 + 10 x 411.65 + 1,474.00 = 5,796.30.
TEST_F(ModelYearScenariosTest, PermitBOnAZurichTableWithCarAndThirteenth)
{
    TaxedInZurichWithCar();
    EnterDate("1OIJPME5", 2027, 1, 16);
    std::vector<TaxMonth> months = {{321600, 7718400, 640, 20580, 17045, 3540, 258835}};
    months.resize(11, {643200, 7718400, 640, 41165, 34090, 7075, 517670});
    months.push_back({1218200, 14618400, 1210, 147400, 64565, 13400, 949635});
    MakeAndExpectTax(months);
    EXPECT_EQ(Read("TREIZIEM", kDecember), Chf(575000));
    EXPECT_EQ(YearsBox("12."), Chf(579630));
}

// The permit-B employee on 6,000.00 a month with the car, all year
// until she leaves on 15 October, which pays her 13th pro rata. On the
// monthly model, a month begun or left is made a whole month for the rate,
// but what pays for more than the month (the 13th, a bonus) is not: it
// joins the whole month as it is.
// January to September: 6,432.00, 77,184.00 a year, 6.40 %: 411.65.
// October, 15 days: 3,000.00 and the car's 216.00, the 13th 6,000 x 285 /
//   360 = 4,750.00, taxed 7,966.00; the month's 3,216.00 made whole,
//   6,432.00, and the 13th: 11,182.00, 134,184.00 a year, bracket 111 at
//   11.10 %: 884.226 -> 884.25 (the 13th made whole too, 191,184.00 a year
//   at 15.90 %, taxed 1,266.60). AVS 422.198 -> 422.20, AC 87.626 ->
//   87.65; paid 7,966 - 422.20 - 87.65 - 884.25 - 216 = 6,355.90.
// Box 12: 9 x 411.65 + 884.25 = 4,589.10.
TEST_F(ModelYearScenariosTest, LeaverOnAZurichTableKeepsHerThirteenthWholeForTheRate)
{
    TaxedInZurichWithCar();
    EnterDate("AA4WHNKD", 2027, 10, 15);
    std::vector<TaxMonth> months(9, {643200, 7718400, 640, 41165, 34090, 7075, 517670});
    months.push_back({796600, 13418400, 1110, 88425, 42220, 8765, 635590});
    MakeAndExpectTax(months);
    EXPECT_EQ(Read("TREIZIEM", kOctober), Chf(475000));
    EXPECT_EQ(YearsBox("12."), Chf(458910));
}

// A farm helper on 200.00 a month in cash, fed and housed (30 days typed in
// January, 990.00 a month): the year is known from January, 12 x 1,190 =
// 14,280, far above the small-salary limit of 2,500, so every month
// contributes, AVS 1,190 x 5.3 % = 63.07 -> 63.05 and AC 13.09 -> 13.10,
// each side (foreseen on the cash alone, 2,400 a year, January and February
// deducted nothing and March caught up 3 x 63.07 = 189.20). Net 1,190 -
// 63.05 - 13.10 - 990 = 123.85.
TEST_F(ModelYearScenariosTest, SmallCashWageWithBoardContributesFromJanuary)
{
    Enter("SALMENSD", 200);
    Enter("PENSLOGE", 30, kJanuary, kQuantite);
    MakeAndExpect(kJanuary, std::vector<Slip>(3, {119000, 6305, 1310, 0, 0, 12385}));
}

// A mother on 6,000.00 a month in the model's fund, the 13th paid half in
// June (for January to June) and half in December, on maternity leave from
// 1 May: the APG pays 80 % of her salary, 6,000 / 30 x 80 % = 160.00 a day,
// passed on through the salary, and the employer tops it up to the agreed
// salary (May 31 x 160 = 4,960.00 and 1,040.00 of salary, June 30 x 160 =
// 4,800.00 and 1,200.00).
// Every month's AVS and AC bases hold the allowance: 6,000.00 (AVS 318.00,
// AC 66.00), June and December 9,000.00 with their 13th of 6 x 6,000 / 12 =
// 3,000.00 (AVS 477.00, AC 99.00). The LPP keeps the agreed salary and its
// 13th from the first month: (78,000 - 26,460) / 12 = 4,295.00, 322.125 ->
// 322.15 every month. Net 6,000 - 318 - 66 - 322.15 = 5,293.85, June and
// December 9,000 - 477 - 99 - 322.15 = 8,101.85. The accident insurance
// takes May's 1,040.00 only. The certificate: box 7 4,960 + 4,800 =
// 9,760.00; box 1 10 x 6,000 + 1,040 + 1,200 + 2 x 3,000 = 68,240.00; box
// 10.1 12 x 322.15 = 3,865.80.
TEST_F(ModelYearScenariosTest, MaternityLeaveWithASplitThirteenthAndLpp)
{
    JoinPensionFund();
    Enter("SEXEEMPL", 1);
    Enter("OZA6NX6H", 6);
    Enter("OZA6NX6H", 12, kJuly);
    m_employee->SetValue(Chf(104000), Field("X2TOKC4Y"), kMay, 0);
    m_employee->SetValue(Chf(496000), Field("ALLOCAPG"), kMay, 0);
    m_employee->SetValue(Chf(120000), Field("X2TOKC4Y"), kJune, 0);
    m_employee->SetValue(Chf(480000), Field("ALLOCAPG"), kJune, 0);
    const Slip month = {600000, 31800, 6600, 429500, 32215, 529385};
    const Slip thirteenth = {900000, 47700, 9900, 429500, 32215, 810185};
    std::vector<Slip> slips(12, month);
    slips[kJune] = thirteenth;
    slips[kDecember] = thirteenth;
    MakeAndExpect(kJanuary, slips);
    EXPECT_EQ(Read("TREIZIEM", kJune), Chf(300000));
    EXPECT_EQ(Read("TREIZIEM", kDecember), Chf(300000));
    EXPECT_EQ(Read("V4LVQCJW", kMay), Chf(104000));
    EXPECT_EQ(YearsBox("7."), Chf(976000));
    EXPECT_EQ(YearsBox("1."), Chf(6824000));
    EXPECT_EQ(YearsBox("10.1"), Chf(386580));
}

}  // namespace
