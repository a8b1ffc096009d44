// Rules of the model a clerk meets on the first day: the salaries keep their
// centimes while the deductions and the amount paid are rounded to 5
// centimes, a salary made outside the employment dates is taken whole, a
// group or fewer than 8 hours a week leave out the AANP, and the model's
// texts exist in German. Figures worked by hand from the 2025
// federal rates: AVS/AI/APG 5.3 %, AC 1.1 % up to 148,200 a year.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CEmplTab.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/layout/CGraList.h"
#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"

namespace {

using namespace rub;

using ModelSlipRulesTest = ModelEmployeeTest;

// 7,333.33 typed for the month stays 7,333.33 on every base; AVS 5.3 % =
// 388.666 -> 388.65, AC 1.1 % = 80.666 -> 80.65; deductions 469.30; net
// 6,864.03, paid 6,864.05.
TEST_F(ModelSlipRulesTest, SalariesKeepTheirCentimesDeductionsAndPaymentAreRoundedToFiveCentimes)
{
    m_employee->SetValue(Chf(733333), Field("X2TOKC4Y"), 0, 0);
    Compute(0);
    for (const char* base : {"QQ2AXE6I", "SAKDKSIW", "NBJKY5JZ", "M4R2PF4U"})
        EXPECT_EQ(Read(base, 0), Chf(733333)) << base;
    EXPECT_EQ(Read("DEDAVSAI", 0), Chf(38865));
    EXPECT_EQ(Read("DEDACEMP", 0), Chf(8065));
    EXPECT_EQ(Read("2M6XOX2G", 0), Chf(46930));
    EXPECT_EQ(Read("J4PRKGLA", 0), Chf(686403));
    EXPECT_EQ(Read("XHBO4TKI", 0), Chf(686405));

    // A month's salary for part of a month keeps its centimes: 7,000.00 for
    // 20 of 30 days (entry on the 11th) is 4,666.67.
    m_employee->SetValue(Fract64(7000), Field("SALMENSD"), -1, 0);
    EnterDate("1OIJPME5", 2025, 2, 11);
    Compute(1);
    EXPECT_EQ(Read("FINPERIO", 1, kQuantite), Fract64(20));
    EXPECT_EQ(Read("QQ2AXE6I", 1), Chf(466667));
}

// After "L'employé n'est pas dans l'entreprise ce mois-ci" the clerk made the
// salary anyway: no day of the period is employed, so no monthly salary is
// proposed; the clerk types 7,250.00, and the period counts whole, so AVS
// and AC take the same 7,250.00: AVS 384.25, AC 79.75 (the month's ceiling
// 12,350.00).
TEST_F(ModelSlipRulesTest, SalaryOutsideTheEmploymentDatesTakesTheWholePeriod)
{
    m_employee->SetValue(Fract64(7250), Field("SALMENSD"), -1, 0);
    struct Case {
        const char* what;
        int entryMonth;  // 0: none
        int exitMonth;   // 0: none
        int period;
    };
    const Case cases[] = {
        {"before the entry", 3, 0, 0},
        {"after the exit", 0, 2, 5},
        {"between entry and exit the same month", 8, 8, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_employee->SetValue(Fract64::NaN(), Field("1OIJPME5"), -1, 0);
        m_employee->SetValue(Fract64::NaN(), Field("AA4WHNKD"), -1, 0);
        if (c.entryMonth > 0)
            EnterDate("1OIJPME5", 2025, c.entryMonth, 1);
        if (c.exitMonth > 0)
            EnterDate("AA4WHNKD", 2025, c.exitMonth, 28);
        m_employee->SetValue(Fract64::NaN(), Field("X2TOKC4Y"), c.period, 0);
        Compute(c.period);
        const int days = c.entryMonth == c.exitMonth ? 28 : 30;
        EXPECT_EQ(Read("FINPERIO", c.period, kQuantite), Fract64(days));
        if (days != 30)
            continue;
        EXPECT_EQ(Read("JOURSENG", c.period, kQuantite), Fract64(0));
        EXPECT_EQ(Read("X2TOKC4Y", c.period), Chf(0));
        Enter("X2TOKC4Y", 7250, c.period);
        Compute(c.period);
        EXPECT_EQ(Read("SAKDKSIW", c.period), Chf(725000));
        EXPECT_EQ(Read("DEDAVSAI", c.period), Chf(38425));
        EXPECT_EQ(Read("DEDACEMP", c.period, kDeterminant), Chf(725000));
        EXPECT_EQ(Read("DEDACEMP", c.period), Chf(7975));
        EXPECT_EQ(Read("J4PRKGLA", c.period), Chf(725000 - 38425 - 7975));
    }
}

// The exit day counts itself on the 360-day calendar, where the 31st reads
// as the 30th: an exit on the 30th or the 31st ends the month, as one on the
// last day of February does (2027: the 28th). A camp helper on 2,200 from 5
// to 30 July works 26 days, 2,200 x 26 / 30 = 1,906.67 (counted to the day
// after, the 31st, it was 25 days and 1,833.33); 3,000 from 16 to 30 August
// is 15 days, 1,500.00 (it was 1,400.00), as to the 31st or with no exit;
// an exit on 27 February is 27 days, 2,700.00 (the day after, the 28th, is
// the calendar's 30th: it was 2,900.00). The year's days are the same: the
// camp helper's 13th in December is paid in July on her 26 days of the year,
// 2,200 x 26 / 360 = 158.89, paid 158.90.
TEST_F(ModelSlipRulesTest, AnExitOnTheThirtiethEndsTheMonth)
{
    UseYear(2027);
    struct Case {
        int salary;
        int month;
        int entryDay;
        int exitDay;  // 0: none
        int days;
        int64_t paid;  // centimes
    };
    const Case cases[] = {
        {2200, 7, 5, 30, 26, 190667}, {3000, 8, 16, 30, 15, 150000}, {3000, 8, 16, 31, 15, 150000},
        {3000, 8, 16, 0, 15, 150000}, {3000, 2, 1, 27, 27, 270000},  {3000, 2, 1, 28, 30, 300000},
    };
    int number = 1;
    CValueSet* campHelper = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entryDay << "." << c.month << " - " << c.exitDay);
        m_employee = docbuild::AddEmployee(m_doc, ++number, "Roulin", "Eva");
        if (campHelper == nullptr)
            campHelper = m_employee;
        Enter("SALMENSD", c.salary);
        Enter("OZA6NX6H", 12);
        EnterDate("1OIJPME5", 2027, c.month, c.entryDay);
        if (c.exitDay != 0)
            EnterDate("AA4WHNKD", 2027, c.month, c.exitDay);
        const int period = c.month - 1;
        m_employee->MarkSalary(period);
        Compute(period);
        EXPECT_EQ(Read("FINPERIO", period, kQuantite), Fract64(c.days));
        EXPECT_EQ(Read("JOURSENG", period, kQuantite), Fract64(c.days));
        EXPECT_EQ(Read("X2TOKC4Y", period), Chf(c.paid));
        if (c.exitDay != 0) {
            EXPECT_EQ(Read("JOURSENG", period, kDeterminant), Fract64(c.days));
            EXPECT_EQ(Read("TREIZIEM", period, kQuantite), Fract64(c.days) / Fract64(30));
        }
    }
    m_employee = campHelper;
    EXPECT_EQ(Read("TREIZIEM", 6, kDeterminant), Chf(15889));
    EXPECT_EQ(Read("TREIZIEM", 6), Chf(15890));
    EXPECT_EQ(Read("QQ2AXE6I", 6), Chf(190667 + 15890));
}

// Who works under 8 hours a week is not insured against non-occupational
// accidents: the clerk gives his group an AANP rate of 0, the employer's AAP
// stays the company's. Company AANP 1.2 %, AAP 0.8 %; 1,000.00 a month: the
// group's member pays no AANP, his employer 8.00 of AAP; the colleague
// outside the group pays 12.00.
TEST_F(ModelSlipRulesTest, AGroupWithoutAanpLeavesItOutAndKeepsTheCompanysAap)
{
    CValueSet& company = *m_doc.GetCompany();
    company.SetValue(Fract64(12, 1), Field("TAUXLAAE"), -1, 0);
    company.SetValue(Fract64(8, 1), Field("TAUXLAAE", kEValeur), -1, 0);
    CValueSet* group = docbuild::AddGroup(m_doc, 301, "Moins de 8 heures");
    group->SetValue(Fract64(0), Field("TAUXLAAE"), -1, 0);
    CValueSet* colleague = m_employee;
    Enter("SALMENSD", 1000);
    m_employee = docbuild::AddEmployee(m_doc, 2, "Favre", "Luc", 301);
    Enter("SALMENSD", 1000);
    m_doc.LinkEmployeesToGroups();
    for (const auto& [employee, aanp] : {std::pair{m_employee, 0}, {colleague, 1200}}) {
        m_employee = employee;
        Compute(0);
        EXPECT_EQ(Read("DEDLAAEM", 0), Chf(aanp));
        EXPECT_EQ(Read("DEDLAAEM", 0, kEValeur), Chf(800));
    }
}

// Someone working under 8 hours a week for the employer is not insured
// against non-occupational accidents: the employee's weekly hours, typed or
// read from the occupation rate against the company's weekly hours, leave
// out the AANP; the employer's AAP stays. A shop's part-timer at 26 h x
// 32.00 + 8.33 % holiday pay = 832.00 + 69.31 = 901.31 a month, AANP 1.2 %
// = 10.8157 -> 10.80, AAP 0.8 % = 7.2105 -> 7.20. Exactly 8 hours are
// insured; no weekly hours and no rate, the month's 26 hours over its 52 / 12
// weeks are 6 a week: not insured either.
TEST_F(ModelSlipRulesTest, UnderEightHoursAWeekPaysNoAanpAndKeepsTheAap)
{
    CValueSet& company = *m_doc.GetCompany();
    company.SetValue(Fract64(12, 1), Field("TAUXLAAE"), -1, 0);
    company.SetValue(Fract64(8, 1), Field("TAUXLAAE", kEValeur), -1, 0);
    Fract64 modelHours;
    company.GetValue(modelHours, Field("HEURENTR"), -1, 0);
    EXPECT_EQ(modelHours, Fract64(42));
    struct Case {
        const char* what;
        int64_t weeklyHours;   // typed, 0 none
        int64_t occupation;    // percent, 0 none
        int64_t companyHours;  // a week
        Fract64 hoursRead;     // what the employee's row holds
        int64_t aanp;          // centimes
    };
    const Case cases[] = {
        {"6 hours typed", 6, 0, 42, Fract64(6), 0},
        {"15 % of the company's 40 hours", 0, 15, 40, Fract64(6), 0},
        {"15 % of 42 hours", 0, 15, 42, Fract64(63, 1), 0},
        {"8 hours typed", 8, 0, 42, Fract64(8), 1080},
        {"20 % of 40 hours", 0, 20, 40, Fract64(8), 1080},
        {"10 hours typed over 15 %", 10, 15, 40, Fract64(10), 1080},
        {"neither hours nor rate", 0, 0, 40, Fract64::NaN(), 0},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        company.SetValue(Fract64(c.companyHours), Field("HEURENTR"), -1, 0);
        m_employee = docbuild::AddEmployee(m_doc, ++number, "Favre", c.what);
        Enter("TAUXHORD", 32);
        m_employee->SetValue(Chf(833), Field("TXVACANC"), -1, 0);
        Enter("SALHORAI", 26, 0, kQuantite);
        if (c.weeklyHours != 0)
            Enter("HEURSEMA", c.weeklyHours);
        if (c.occupation != 0)
            Enter("XM5PFRAL", c.occupation);
        m_employee->MarkSalary(0);
        Compute(0);
        EXPECT_EQ(Read("QQ2AXE6I", 0), Chf(90131));
        const Fract64 hours = Read("HEURSEMA", 0);
        if (c.hoursRead.IsNaN())
            EXPECT_TRUE(hours.IsNaN());
        else
            EXPECT_EQ(hours, c.hoursRead);
        EXPECT_EQ(Read("DEDLAAEM", 0, kDeterminant), Chf(90131));
        EXPECT_EQ(Read("DEDLAAEM", 0), Chf(c.aanp));
        EXPECT_EQ(Read("DEDLAAEM", 0, kEValeur), Chf(720));
    }
}

// Without weekly hours nor an occupation rate, an hourly worker's month
// decides by its hours over its weeks, 52 / 12 in a month of 30 days: under
// 8 hours a week, no AANP (OLAA art. 13); the AAP stays. AANP 1.2 %, AAP
// 0.8 %, 15.00 an hour, made by the month command:
//   a babysitter's 4 hours, 60.00: 4 x 12 / 52 = 0.92 h a week, AANP 0
//     (0.72 -> 0.70 before), AAP 0.48 -> 0.50;
//   180 hours, 2,700.00: 41.5 h a week, AANP 32.40, AAP 21.60;
//   30 hours and 10 overtime hours at 18.75, 637.50: 40 x 12 / 52 = 9.2 h
//     a week, AANP 7.65, AAP 5.10 (30 hours alone would be 6.9);
//   an entrant on 16 March with 20 hours, 300.00, over the 15 days' 2.2
//     weeks: 9.2 h a week, AANP 3.60, AAP 2.40;
//   a monthly salary of 3,000.00 without hours stays insured: 36.00, 24.00.
TEST_F(ModelSlipRulesTest, HourlyWorkerWithoutWeeklyHoursIsJudgedByTheMonthsHours)
{
    CValueSet& company = *m_doc.GetCompany();
    company.SetValue(Fract64(12, 1), Field("TAUXLAAE"), -1, 0);
    company.SetValue(Fract64(8, 1), Field("TAUXLAAE", kEValeur), -1, 0);
    struct Case {
        const char* what;
        int64_t hours, overtime, monthly;
        int entryDay;              // in March, 0: none
        int64_t gross, aanp, aap;  // centimes
    };
    const Case cases[] = {
        {"babysitter", 4, 0, 0, 0, 6000, 0, 50},        {"full time", 180, 0, 0, 0, 270000, 3240, 2160},
        {"overtime", 30, 10, 0, 0, 63750, 765, 510},    {"entrant", 20, 0, 0, 16, 30000, 360, 240},
        {"monthly", 0, 0, 3000, 0, 300000, 3600, 2400},
    };
    constexpr int kMarch = 2;
    std::vector<CValueSet*> workers;
    int number = 1;
    for (const Case& c : cases) {
        m_employee = docbuild::AddEmployee(m_doc, ++number, "Keller", c.what);
        workers.push_back(m_employee);
        if (c.monthly > 0) {
            Enter("SALMENSD", c.monthly);
        } else {
            Enter("TAUXHORD", 15);
            Enter("SALHORAI", c.hours, kMarch, kQuantite);
        }
        if (c.overtime > 0)
            Enter("HEURSUPP", c.overtime, kMarch, kQuantite);
        if (c.entryDay > 0)
            EnterDate("1OIJPME5", 2025, 3, c.entryDay);
    }
    m_doc.MakeMonthSalaries(kMarch, -1, 0, nullptr, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        m_employee = workers[i];
        ASSERT_TRUE(m_employee->HasSalary(kMarch));
        EXPECT_TRUE(Read("HEURSEMA", kMarch).IsNaN());
        EXPECT_EQ(Read("QQ2AXE6I", kMarch), Chf(cases[i].gross));
        EXPECT_EQ(Read("DEDLAAEM", kMarch), Chf(cases[i].aanp));
        EXPECT_EQ(Read("DEDLAAEM", kMarch, kEValeur), Chf(cases[i].aap));
    }
}

// The built model holds its tab titles, period names and presentation names
// in French and German.
TEST_F(ModelSlipRulesTest, TheBuiltModelsTextsSwitchToGerman)
{
    CDuzazoreDoc model;
    ASSERT_TRUE(model.LoadFile(platform::ProgramFolder() + "/MODELE6.SAL6"));
    const CEmplTab* identity = model.GetTabList(CDuzazoreDoc::kTabsEmployee);
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(platform::Cp1252ToUtf8(identity->GetTitleText().GetText(0, 0)), "Identité");
    EXPECT_EQ(identity->GetTitleText().GetText(0, 1), "Personalien");
    EXPECT_EQ(model.GetPeriods().GetRecord(1).title.GetText(0, 1), "Februar");
    EXPECT_EQ(platform::Cp1252ToUtf8(model.GetPeriods().GetRecord(1).title.GetText(0, 0)), "Février");
    for (int slot = 0; slot < model.GetPresentationCount(); ++slot) {
        const CGraList* list = model.GetPresentation(slot);
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->GetName().GetText(0, 1, false).empty());
    }
}

}  // namespace
