// Salary in kind with the model's items through a year of 2027: board and
// lodging in a month the employee begins or leaves, a company car's private
// share. Each month is made by
// "Fait tous les salaires du mois". Hand figures at the federal rates of the
// model: AVS/AI/APG 5.3 %, AC 1.1 %, each rounded to 0.05; board and
// lodging 33.00 a day, 990.00 for a whole month; no accident rate, no
// pension fund, no tax table.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"

namespace {

using namespace rub;

constexpr int kYear = 2027;

class ModelSalaryInKindTest : public ModelEmployeeTest {
protected:
    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        m_doc.SetYear(kYear);
        m_doc.GetPeriods().ShiftPeriodsToYear(kYear);
    }
    // An employee on an agreed monthly salary from the entry to the exit
    // (dates of 2027, month 0: none).
    CValueSet* Engaged(const char* name, int64_t monthly, int entryMonth, int entryDay, int exitMonth,
                       int exitDay)
    {
        m_employee = docbuild::AddEmployee(m_doc, ++m_number, name, "Hotel");
        Enter("SALMENSD", monthly);
        if (entryMonth > 0)
            EnterDate("1OIJPME5", kYear, entryMonth, entryDay);
        if (exitMonth > 0)
            EnterDate("AA4WHNKD", kYear, exitMonth, exitDay);
        return m_employee;
    }
    void MakeMonths(int first, int last)
    {
        for (int period = first; period <= last; ++period)
            m_doc.MakeMonthSalaries(period, -1, 0, nullptr, nullptr);
    }
    Fract64 ReadOf(const CValueSet* set, const char* ident, int period, int k = kValeur) const
    {
        Fract64 v;
        set->GetValue(v, Field(ident, k), period, 0);
        return v;
    }
    int m_number = 1;
};

// The days typed are those of a whole month and carry from month to month;
// a month begun or left counts only its days employed on the 360-day
// calendar, with nothing typed for it:
//   a waiter on 4,000.00 a month, 30 days typed in January, leaving on
//     18.04: April pays 4,000 x 18 / 30 = 2,400.00 and board and lodging
//     18 x 33.00 = 594.00 (990.00 before: every base 396.00 too high). The
//     AVS, AC and accident bases are 2,994.00: AVS 5.3 % = 158.682 ->
//     158.70, AC 1.1 % = 32.934 -> 32.95; the 594.00 deducted from the
//     amount paid, 2,994.00 - 158.70 - 32.95 - 594.00 = 2,208.35;
//   an entrant on 15.12 with the 30 days typed: 16 days, 528.00;
//   an entrant on 14.10 whose clerk typed 17 days, the days of the entry
//     month: October 561.00; those 17 do not carry into the whole months
//     that follow, November and December 990.00 each (561.00 before).
TEST_F(ModelSalaryInKindTest, BoardAndLodgingCountsTheDaysEmployedInAMonthBegunOrLeft)
{
    CValueSet* waiter = Engaged("Waiter", 4000, 0, 0, 4, 18);
    Enter("PENSLOGE", 30, 0, kQuantite);
    CValueSet* december = Engaged("December", 4000, 12, 15, 0, 0);
    Enter("PENSLOGE", 30, 11, kQuantite);
    CValueSet* october = Engaged("October", 4000, 10, 14, 0, 0);
    Enter("PENSLOGE", 17, 9, kQuantite);
    MakeMonths(0, 11);

    struct Month {
        const CValueSet* employee;
        int period;
        int64_t board;  // centimes
    };
    const Month months[] = {
        {waiter, 0, 99000},  {waiter, 2, 99000},   {waiter, 3, 59400},   {december, 11, 52800},
        {october, 9, 56100}, {october, 10, 99000}, {october, 11, 99000},
    };
    for (const Month& m : months) {
        SCOPED_TRACE(m_doc.FormatEmployeeName(m.employee) + " period " + std::to_string(m.period));
        EXPECT_TRUE(m.employee->HasSalary(m.period));
        EXPECT_EQ(ReadOf(m.employee, "PENSLOGE", m.period), Chf(m.board));
        EXPECT_EQ(ReadOf(m.employee, "DEDPENSL", m.period), Chf(m.board));
    }
    constexpr int kApril = 3;
    EXPECT_EQ(ReadOf(waiter, "X2TOKC4Y", kApril), Chf(240000));
    for (const char* base : {"QQ2AXE6I", "SAKDKSIW", "NBJKY5JZ", "V4LVQCJW", "M4R2PF4U", "D16EP6ZC"})
        EXPECT_EQ(ReadOf(waiter, base, kApril), Chf(299400)) << base;
    EXPECT_EQ(ReadOf(waiter, "DEDAVSAI", kApril), Chf(15870));
    EXPECT_EQ(ReadOf(waiter, "DEDACEMP", kApril), Chf(3295));
    EXPECT_EQ(ReadOf(waiter, "XHBO4TKI", kApril), Chf(220835));
    EXPECT_FALSE(waiter->HasSalary(4));
}

// Days typed that cover the whole month count the month, whatever its
// calendar: an au pair on 900.00 in cash, fed and housed,
//   28 days typed in February (all of its days): 990.00, not 28 x 33.00 =
//     924.00; gross 1,890.00, AVS 5.3 % = 100.17 -> 100.15, AC 1.1 % =
//     20.79 -> 20.80, paid 1,890 - 120.95 - 990 = 779.05 (before 783.30);
//     the 28 carried into March made a whole month: 990.00 again;
//   20 days typed in February: 20 x 33.00 = 660.00, in March too;
//   28 days typed in March (three days away of 31): 924.00, and carried into
//     April, 924.00 again;
//   31 days typed in March: 990.00.
// The slip shows February's 28 days without a day's rate, "mois entier".
TEST_F(ModelSalaryInKindTest, DaysCoveringTheWholeMonthCountTheMonth)
{
    struct Case {
        const char* name;
        int typedIn;  // period
        int64_t days;
        int64_t board, next;  // centimes, the month typed and the one after
    };
    const Case cases[] = {
        {"February", 1, 28, 99000, 99000},
        {"Twenty", 1, 20, 66000, 66000},
        {"Away", 2, 28, 92400, 92400},
        {"Long", 2, 31, 99000, 99000},
    };
    std::vector<CValueSet*> pairs;
    for (const Case& c : cases) {
        pairs.push_back(Engaged(c.name, 900, 0, 0, 0, 0));
        Enter("PENSLOGE", c.days, c.typedIn, kQuantite);
    }
    MakeMonths(1, 3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadOf(pairs[i], "PENSLOGE", c.typedIn), Chf(c.board));
        EXPECT_EQ(ReadOf(pairs[i], "DEDPENSL", c.typedIn), Chf(c.board));
        EXPECT_EQ(ReadOf(pairs[i], "PENSLOGE", c.typedIn + 1), Chf(c.next));
    }
    CValueSet* february = pairs[0];
    EXPECT_EQ(SlipNotes(february, 1, "mois entier"), 1);
    EXPECT_EQ(SlipNotes(pairs[1], 1, "mois entier"), 0);
    EXPECT_EQ(ReadOf(february, "QQ2AXE6I", 1), Chf(189000));
    EXPECT_EQ(ReadOf(february, "DEDAVSAI", 1), Chf(10015));
    EXPECT_EQ(ReadOf(february, "DEDACEMP", 1), Chf(2080));
    EXPECT_EQ(ReadOf(february, "XHBO4TKI", 1), Chf(77905));
}

// An entrant on 14.12 whose clerk typed 17 days for December, the days of
// the entry month: 17 x 33.00 = 561.00. "Nouvelle année" carries the 17 into
// January 2028, a whole month: 990.00 (561.00 before).
TEST_F(ModelSalaryInKindTest, EntryMonthsDaysDoNotCarryIntoTheNewYear)
{
    Engaged("Entrant", 4000, 12, 14, 0, 0);
    Enter("PENSLOGE", 17, 11, kQuantite);
    MakeMonths(11, 11);
    EXPECT_EQ(Read("PENSLOGE", 11), Chf(56100));
    CDuzazoreDoc next;
    ASSERT_NO_FATAL_FAILURE(MakeNextYear(m_doc, next, "board-new-year"));
    CValueSet* entrant = next.GetEmployee(1);
    ASSERT_NE(entrant, nullptr);
    next.MakeMonthSalaries(0, -1, 0, nullptr, nullptr);
    ASSERT_TRUE(entrant->HasSalary(0));
    EXPECT_EQ(ReadOf(entrant, "PENSLOGE", 0), Chf(99000));
}

// A company car bought for 48,000 (without VAT), its price typed once in
// January's salary on 7,000.00 a month, born in 1990 (37 in 2027: 5 % each
// side for the LPP): the private share is 0.9 % of the price, 432.00 a
// month, carried into every month. It is salary in kind: the gross and the
// AVS, AC, accident, LPP and withholding tax bases are 7,432.00, AVS 5.3 %
// = 393.896 -> 393.90, AC 1.1 % = 81.752 -> 81.75, each side; the LPP
// insures 12 x 7,432 = 89,184 less 26,460 = 62,724, 5,227.00 a month,
// 261.35; its deduction takes the 432.00 out of the amount paid, 7,432.00
// - 393.90 - 81.75 - 261.35 - 432.00 = 6,263.00; the certificate declares the
// year's 12 x 432.00 = 5,184.00 in box 2.2 and the 84,000.00 of salary in
// box 1. A car of 12,000 gives 108.00, below the monthly minimum: 150.00.
TEST_F(ModelSalaryInKindTest, CompanyCarsPrivateShareIsSalaryInKindNotPaidOut)
{
    CValueSet* car = Engaged("Consultant", 7000, 0, 0, 0, 0);
    JoinPensionFund();
    EnterDate("NAISSANC", 1990, 3, 1);
    Enter("VOITPRIV", 48000, 0, kDeterminant);
    CValueSet* small = Engaged("Small", 7000, 0, 0, 0, 0);
    Enter("VOITPRIV", 12000, 0, kDeterminant);
    MakeMonths(0, 11);
    m_employee = car;
    Fract64 boxTwoTwo(0);
    Fract64 boxOne(0);
    for (int period = 0; period < 12; ++period) {
        SCOPED_TRACE(period);
        EXPECT_EQ(ReadOf(car, "VOITPRIV", period, kDeterminant), Fract64(48000));
        EXPECT_EQ(ReadOf(car, "VOITPRIV", period), Chf(43200));
        EXPECT_EQ(ReadOf(small, "VOITPRIV", period), Chf(15000));
        boxTwoTwo = boxTwoTwo + CertificateAmount("2.2", period);
        boxOne = boxOne + CertificateAmount("1.", period);
    }
    constexpr int kMarch = 2;
    for (const char* base : {"QQ2AXE6I", "SAKDKSIW", "NBJKY5JZ", "V4LVQCJW", "M4R2PF4U", "D16EP6ZC"})
        EXPECT_EQ(ReadOf(car, base, kMarch), Chf(743200)) << base;
    EXPECT_EQ(ReadOf(car, "DEDAVSAI", kMarch), Chf(39390));
    EXPECT_EQ(ReadOf(car, "DEDAVSAI", kMarch, kEValeur), Chf(39390));
    EXPECT_EQ(ReadOf(car, "DEDACEMP", kMarch), Chf(8175));
    EXPECT_EQ(ReadOf(car, "DEDPRIVO", kMarch), Chf(43200));
    EXPECT_EQ(ReadOf(car, "DEDLPPEM", kMarch, kDeterminant), Chf(522700));
    EXPECT_EQ(ReadOf(car, "DEDLPPEM", kMarch), Chf(26135));
    EXPECT_EQ(ReadOf(car, "XHBO4TKI", kMarch), Chf(652435 - 26135));
    EXPECT_EQ(boxTwoTwo, Chf(518400));
    EXPECT_EQ(boxOne, Chf(8400000));
}

}  // namespace
