// The tax at source of the model's item, from tariff tables imported as the
// tax administration gives them, for a whole month, a month begun, a 13th,
// an hourly worker, a woman, and across the year's turn. Figures by hand.
//
// The federal file used throughout is FederalTariffFile's.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/document/tests/TaxTariffFiles.h"

namespace {

using namespace rub;

class ModelTaxAtSourceTest : public ModelEmployeeTest {
protected:
    static constexpr int kJanuary = 0;
    static constexpr int kMarch = 2;
    static constexpr int kApril = 3;
    static constexpr int kNovember = 10;
    static constexpr int kDecember = 11;

    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        UseYear(2027);
    }
    void NewEmployee(const char* table)
    {
        m_employee = docbuild::AddEmployee(m_doc, ++m_number, "Rochat", "Anne");
        Enter("33FKL1EN", TariffSlot(m_doc, table));
    }
    void MakeMonths(int first, int last)
    {
        for (int period = first; period <= last; ++period) {
            m_employee->MarkSalary(period);
            Compute(period);
        }
    }
    // The rate (hundredths of a per cent) and the tax (centimes) of the slip.
    void ExpectTax(int period, int64_t rate, int64_t tax)
    {
        EXPECT_EQ(Read("IBOLVYNF", period, kQuantite), Fract64(rate, 2)) << "period " << period;
        EXPECT_EQ(Read("IBOLVYNF", period), Chf(tax)) << "period " << period;
    }
    // The certificate's box 12 of the year: the tax of every slip.
    Fract64 CertificateBoxTwelve()
    {
        std::string tokens;
        int errorPos = -1;
        EXPECT_EQ(CompileCalc(nullptr, m_doc.GetRubriqueTable(), "CUMUL(\"12.\")", tokens, errorPos), 1);
        Fract64 total(0);
        for (int period = 0; period < 12; ++period) {
            Fract64 number;
            std::string text;
            EvaluateCalcToText(tokens, m_employee, number, text, period, nullptr, 0, false);
            if (!number.IsNaN())
                total = total + number;
        }
        return total;
    }
    int m_number = 1;
};

// Zurich, on the monthly model, taxes each month's salary at the bracket of
// its yearly equivalent:
// - 4,000.00 a month: 48,000.00 a year, bracket 40 at 4.00 %: 160.00;
// - a woman on 4,000.00, the women's bracket 40 at 3.80 %: 152.00;
// - 6,000.00 a month, from 16 January: 15 days paid 3,000.00, a whole month
//   of 6,000.00, 72,000.00 a year, bracket 60 at 6.00 %: 180.00;
// - 120 hours at 30.00, 3,600.00, brought to the 180 hours the import gives
//   every table: 5,400.00, 64,800.00 a year, bracket 54 at 5.40 %: 194.40
//   (not the month as it is, 3,600.00 at 3.60 %: 129.60).
TEST_F(ModelTaxAtSourceTest, FederalMonthlyBracketsTaxEachSalaryAtItsOwnBracket)
{
    ImportTariffFile(m_doc, FederalTariffFile("ZH", 2027));
    EXPECT_EQ(m_doc.GetTaxTables().GetTable(TariffSlot(m_doc, "ZH2027-A0N"))->GetOptions(), 0x07);
    EXPECT_EQ(m_doc.GetTaxTables().GetTable(TariffSlot(m_doc, "ZH2027-A0N"))->GetHours(), Fract64(180));
    struct Case {
        const char* who;
        int64_t monthly;
        int sex;
        int enteredOn;  // day of January, 0: before the year
        int hours;
        int64_t taxed;  // centimes
        int64_t rate;   // hundredths of a per cent
        int64_t tax;    // centimes
    };
    const Case cases[] = {
        {"4,000.00 a month", 4000, 0, 0, 0, 400000, 400, 16000},
        {"a woman", 4000, 1, 0, 0, 400000, 380, 15200},
        {"from the 16th", 6000, 0, 16, 0, 300000, 600, 18000},
        {"hourly", 0, 0, 0, 120, 360000, 540, 19440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        NewEmployee("ZH2027-A0N");
        if (c.monthly != 0)
            Enter("SALMENSD", c.monthly);
        Enter("SEXEEMPL", c.sex);
        if (c.enteredOn != 0)
            EnterDate("1OIJPME5", 2027, 1, c.enteredOn);
        if (c.hours != 0) {
            Enter("TAUXHORD", 30);
            Enter("SALHORAI", c.hours, kJanuary, kQuantite);
        }
        MakeMonths(kJanuary, kJanuary);
        EXPECT_EQ(Read("D16EP6ZC", kJanuary), Chf(c.taxed));
        ExpectTax(kJanuary, c.rate, c.tax);
    }
}

// The 13th of 4,000.00 paid in December: the month's own 8,000.00 is
// 96,000.00 a year, bracket 80 at 8.00 %: 640.00, not the rate of the year's
// average. The certificate's box 12 holds the slips' tax: 11 x 160.00 +
// 640.00 = 2,400.00.
TEST_F(ModelTaxAtSourceTest, MonthOfThe13thIsTaxedAtTheBracketOfItsOwnTotal)
{
    ImportTariffFile(m_doc, FederalTariffFile("ZH", 2027));
    NewEmployee("ZH2027-A0N");
    Enter("SALMENSD", 4000);
    Enter("OZA6NX6H", 12);
    MakeMonths(kJanuary, kDecember);
    ExpectTax(kJanuary, 400, 16000);
    EXPECT_EQ(Read("D16EP6ZC", kDecember), Chf(800000));
    ExpectTax(kDecember, 800, 64000);
    EXPECT_EQ(CertificateBoxTwelve(), Chf(240000));
}

// Geneva, on the annual model, from a file of its own layout (yearly bounds
// in francs): 6,000.00 a month from 16 March. March pays 3,000.00 for 15
// days, 3,000.00 x 360 / 15 = 72,000.00 a year, row 59 at 5.90 %: 177.00;
// April, 9,000.00 for 45 days, the same 72,000.00: 6,000.00 x 5.90 % =
// 354.00.
TEST_F(ModelTaxAtSourceTest, EntrantInMidMonthOnTheAnnualBaseIsTaxedAtAFullYearsRate)
{
    ImportTariffFile(m_doc, GenevaTariffFile(2027));
    EXPECT_EQ(m_doc.GetTaxTables().GetTable(TariffSlot(m_doc, "GE2027-A"))->GetOptions(), 0x0B);
    NewEmployee("GE2027-A");
    Enter("SALMENSD", 6000);
    EnterDate("1OIJPME5", 2027, 3, 16);
    MakeMonths(kMarch, kApril);
    EXPECT_EQ(Read("D16EP6ZC", kMarch), Chf(300000));
    ExpectTax(kMarch, 590, 17700);
    ExpectTax(kApril, 590, 35400);
}

// Geneva taxes each month at the rate of the year it foresees, the agreed
// 13th included from January: 6,000.00 a month and the 13th in December,
// 78,000.00 a year at 6.40 %, 384.00 a month; December, 12,000.00 at the
// same rate, 768.00, leaves nothing to correct: the year 78,000.00 x 6.40 %
// = 4,992.00. An entrant of March foresees the same year: 10 x 6,000.00 and
// 5,000.00 of 13th on 300 days, 78,000.00; December's 11,000.00 at 6.40 %:
// 704.00, the year 65,000.00 x 6.40 % = 4,160.00 with nothing to correct.
TEST_F(ModelTaxAtSourceTest, AnnualBaseTaxesEachMonthAtTheForeseenYearsRate)
{
    ImportTariffFile(m_doc, GenevaTariffFile(2027));
    NewEmployee("GE2027-A");
    Enter("SALMENSD", 6000);
    Enter("OZA6NX6H", 12);
    MakeMonths(kJanuary, kDecember);
    ExpectTax(kJanuary, 640, 38400);
    ExpectTax(kNovember, 640, 38400);
    EXPECT_EQ(Read("D16EP6ZC", kDecember), Chf(1200000));
    ExpectTax(kDecember, 640, 76800);
    EXPECT_EQ(Read("CORRIMPS", kDecember), Chf(0));
    EXPECT_EQ(CertificateBoxTwelve(), Chf(499200));

    NewEmployee("GE2027-A");
    Enter("SALMENSD", 6000);
    EnterDate("1OIJPME5", 2027, 3, 1);
    Enter("OZA6NX6H", 12);
    MakeMonths(kMarch, kDecember);
    ExpectTax(kMarch, 640, 38400);
    ExpectTax(kDecember, 640, 70400);
    EXPECT_EQ(Read("CORRIMPS", kDecember), Chf(0));
    EXPECT_EQ(CertificateBoxTwelve(), Chf(416000));
}

// Vaud's hourly worker: 90 hours at 30.00 = 2,700.00, turned into the
// table's 180 determining hours, 5,400.00 a month, 64,800.00 a year on the
// annual base, bracket 54 at 5.40 %: 2,700.00 x 5.40 % = 145.80.
TEST_F(ModelTaxAtSourceTest, HourlyWorkerInVaudIsTakenToTheTablesHours)
{
    ImportTariffFile(m_doc, FederalTariffFile("VD", 2027));
    const int slot = TariffSlot(m_doc, "VD2027-A0N");
    EXPECT_EQ(m_doc.GetTaxTables().GetImpotTableAmount(slot + 1), Fract64(180));
    EXPECT_EQ(m_doc.GetTaxTables().GetImpotTableKind(slot + 1), 0x0B);
    NewEmployee("VD2027-A0N");
    Enter("TAUXHORD", 30);
    Enter("SALHORAI", 90, kJanuary, kQuantite);
    MakeMonths(kJanuary, kJanuary);
    EXPECT_EQ(Read("D16EP6ZC", kJanuary), Chf(270000));
    ExpectTax(kJanuary, 540, 14580);
}

// A part-timer who declares other employments is taxed at the rate of her
// periodic pay brought to her total employment rate, or to 100 % when she
// gives no rate for the others; what is not periodic joins as it is. 8,100.00
// a month at 60 % here:
// - no other job: 8,100.00, 97,200.00 a year at 8.10 %: 656.10; the same when
//   a rate is typed for them without the tick;
// - a full-timer with no rate typed here (100 %) and a second job at 40 %:
//   8,100.00 x 140 / 100 = 11,340.00, 136,080.00 at 11.30 %: 915.30 (not
//   8.10 %, 656.10);
// - a second job at 40 %, or others without their rate (100 %): 8,100.00 x
//   100 / 60 = 13,500.00, 162,000.00 a year at 13.50 %: 1,093.50;
// - at 100 % here and 40 % elsewhere: 8,100.00 x 140 / 100 = 11,340.00,
//   136,080.00 at 11.30 %: 915.30;
// - monthly model, a bonus of 2,000.00: (13,500.00 + 2,000.00) x 12 =
//   186,000.00 at 15.50 %, 10,100.00 x 15.50 % = 1,565.50; annual model,
//   162,000.00 + 2,000.00 = 164,000.00 at 13.60 %: 1,373.60;
// - from 16 January, 4,050.00 for 15 days: a whole month of 8,100.00 (the
//   annual model: 4,050.00 x 100 / 60 on 15 days, 162,000.00 a year), at
//   13.50 %: 546.75;
// - annual model, the agreed 13th in December: (8,100.00 + 675.00) x 100 /
//   60 x 12 = 175,500.00 at 14.60 %: 1,182.60;
// - Vaud, 90 hours at 30.00 brought to the table's 180 hours, 5,400.00 a
//   month, is not brought again: 64,800.00 at 5.40 %, 145.80.
TEST_F(ModelTaxAtSourceTest, OtherEmploymentsBringThePeriodicPayToTheTotalEmploymentRate)
{
    ImportTariffFile(m_doc, FederalTariffFile("ZH", 2027));
    ImportTariffFile(m_doc, FederalTariffFile("GE", 2027));
    ImportTariffFile(m_doc, FederalTariffFile("VD", 2027));
    struct Case {
        const char* who;
        const char* table;
        int own;     // employment rate here, 0: none typed
        int others;  // 1: other employments ticked
        int othersRate;
        int bonus;
        int enteredOn;  // day of January, 0: before the year
        bool thirteenth;
        int hours;
        int64_t income;  // centimes
        int64_t rate;    // hundredths of a per cent
        int64_t tax;     // centimes
    };
    const Case cases[] = {
        {"monthly, no other job", "ZH2027-A0N", 60, 0, 0, 0, 0, false, 0, 9720000, 810, 65610},
        {"monthly, a second job at 40 %", "ZH2027-A0N", 60, 1, 40, 0, 0, false, 0, 16200000, 1350, 109350},
        {"monthly, others' rate unknown", "ZH2027-A0N", 60, 1, 0, 0, 0, false, 0, 16200000, 1350, 109350},
        {"monthly, no rate here and 40 % elsewhere", "ZH2027-A0N", 0, 1, 40, 0, 0, false, 0, 13608000, 1130,
         91530},
        {"annual, no rate here and 40 % elsewhere", "GE2027-A0N", 0, 1, 40, 0, 0, false, 0, 13608000, 1130,
         91530},
        {"monthly, a rate without the tick", "ZH2027-A0N", 60, 0, 40, 0, 0, false, 0, 9720000, 810, 65610},
        {"monthly, 100 % here and 40 %", "ZH2027-A0N", 100, 1, 40, 0, 0, false, 0, 13608000, 1130, 91530},
        {"monthly, a bonus", "ZH2027-A0N", 60, 1, 40, 2000, 0, false, 0, 18600000, 1550, 156550},
        {"monthly, from the 16th", "ZH2027-A0N", 60, 1, 40, 0, 16, false, 0, 16200000, 1350, 54675},
        {"annual, no other job", "GE2027-A0N", 60, 0, 0, 0, 0, false, 0, 9720000, 810, 65610},
        {"annual, a second job at 40 %", "GE2027-A0N", 60, 1, 40, 0, 0, false, 0, 16200000, 1350, 109350},
        {"annual, others' rate unknown", "GE2027-A0N", 60, 1, 0, 0, 0, false, 0, 16200000, 1350, 109350},
        {"annual, a bonus", "GE2027-A0N", 60, 1, 40, 2000, 0, false, 0, 16400000, 1360, 137360},
        {"annual, from the 16th", "GE2027-A0N", 60, 1, 40, 0, 16, false, 0, 16200000, 1350, 54675},
        {"annual, the agreed 13th", "GE2027-A0N", 60, 1, 40, 0, 0, true, 0, 17550000, 1460, 118260},
        {"hourly, brought to 180 hours", "VD2027-A0N", 60, 1, 40, 0, 0, false, 90, 6480000, 540, 14580},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        NewEmployee(c.table);
        if (c.hours == 0) {
            Enter("SALMENSD", 8100);
        } else {
            Enter("TAUXHORD", 30);
            Enter("SALHORAI", c.hours, kJanuary, kQuantite);
        }
        if (c.own != 0)
            Enter("XM5PFRAL", c.own);
        Enter("AUTREMPL", c.others);
        if (c.othersRate != 0)
            Enter("TXAUTEMP", c.othersRate);
        if (c.bonus != 0)
            Enter("GRATIFIC", c.bonus, kJanuary);
        if (c.enteredOn != 0)
            EnterDate("1OIJPME5", 2027, 1, c.enteredOn);
        if (c.thirteenth)
            Enter("OZA6NX6H", 12);
        MakeMonths(kJanuary, kJanuary);
        EXPECT_EQ(Read("QSTSATZB", kJanuary), Chf(c.income));
        ExpectTax(kJanuary, c.rate, c.tax);
    }
}

// Hours paid beside an agreed monthly salary are pay added as it is; only
// the pay of an employee paid by the hour (no agreed monthly salary) is
// brought to the table's 180 hours. On both models:
// - 6,000.00 a month and 10 hours at 40.00 (400.00): 6,400.00, 76,800.00 a
//   year at 6.40 %, 409.60 (not 6,400.00 + 400.00 x 170 / 10 = 13,200.00 at
//   13.20 %, 844.80);
// - paid by the hour, 120 hours at 30.00 (3,600.00) brought to 180 hours:
//   5,400.00, 64,800.00 at 5.40 %, 194.40;
// - entered on 15 September at 4,600.00, 16 days paid 2,453.33: the rate of
//   a month of 4,600.00, 55,200.00 at 4.60 %, 2,453.33 x 4.60 % = 112.85
//   (not 2,453.33 x 30 / 16 = 4,599.99, 55,199.93 a year at 4.50 %, 110.40).
TEST_F(ModelTaxAtSourceTest, OnlyThePayOfAnHourlyWorkerIsBroughtToTheTablesHours)
{
    ImportTariffFile(m_doc, FederalTariffFile("ZH", 2027));
    ImportTariffFile(m_doc, FederalTariffFile("TI", 2027));
    constexpr int kSeptember = 8;
    struct Case {
        const char* who;
        const char* table;
        int monthly;
        int hourlyRate;
        int hours;
        int enteredOn;   // day of September, 0: before the year
        int64_t taxed;   // centimes
        int64_t income;  // centimes
        int64_t rate;    // hundredths of a per cent
        int64_t tax;     // centimes
    };
    const Case cases[] = {
        {"monthly model, 10 hours beside 6,000.00", "ZH2027-A0N", 6000, 40, 10, 0, 640000, 7680000, 640,
         40960},
        {"annual model, 10 hours beside 6,000.00", "TI2027-A0N", 6000, 40, 10, 0, 640000, 7680000, 640,
         40960},
        {"monthly model, paid by the hour", "ZH2027-A0N", 0, 30, 120, 0, 360000, 6480000, 540, 19440},
        {"annual model, paid by the hour", "TI2027-A0N", 0, 30, 120, 0, 360000, 6480000, 540, 19440},
        {"monthly model, entered on the 15th", "ZH2027-A0N", 4600, 0, 0, 15, 245333, 5520000, 460, 11285},
        {"annual model, entered on the 15th", "TI2027-A0N", 4600, 0, 0, 15, 245333, 5520000, 460, 11285},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        NewEmployee(c.table);
        const int month = c.enteredOn != 0 ? kSeptember : kJanuary;
        if (c.monthly != 0)
            Enter("SALMENSD", c.monthly);
        if (c.hourlyRate != 0) {
            Enter("TAUXHORD", c.hourlyRate);
            Enter("SALHORAI", c.hours, month, kQuantite);
        }
        if (c.enteredOn != 0)
            EnterDate("1OIJPME5", 2027, 9, c.enteredOn);
        MakeMonths(month, month);
        EXPECT_EQ(Read("D16EP6ZC", month), Chf(c.taxed));
        EXPECT_EQ(Read("QSTSATZB", month), Chf(c.income));
        ExpectTax(month, c.rate, c.tax);
    }
}

// Basel, monthly model, a cleaner on B1N: 30 hours at 29.00 = 870.00, 8.33 %
// holiday pay 72.47, 942.47 paid by the hour, and one child's allowance of
// 275.00, taxed 1,217.47. Only the pay by the hour is brought to 180 hours,
// the allowance joins it as it is: 942.47 x 180 / 30 + 275.00 = 5,929.82
// a month, 71,157.84 a year, bracket 59 at 5.90 %: 1,217.47 x 5.90 % =
// 71.83 -> 71.85 (not (942.47 + 275.00) x 180 / 30 = 7,304.82 at 7.30 %,
// 88.90). The same every month: box 12 of the year 12 x 71.85 = 862.20
// (not 1,066.80).
TEST_F(ModelTaxAtSourceTest, ChildAllowanceBesideHourlyPayJoinsTheRateAsItIs)
{
    ImportTariffFile(m_doc, FederalTariffFile("BS", 2027, 0, "B1N"));
    NewEmployee("BS2027-B1N");
    Enter("TAUXHORD", 29);
    m_employee->SetValue(Fract64(833, 2), Field("TXVACANC"), -1, 0);
    m_doc.GetCompany()->SetValue(Fract64(275), Field("ALLOCENF"), -1, 0);
    for (int period = kJanuary; period <= kDecember; ++period) {
        Enter("SALHORAI", 30, period, kQuantite);
        Enter("G2JXIIUK", 1, period, kQuantite);
    }
    MakeMonths(kJanuary, kDecember);
    EXPECT_EQ(Read("VACHORAI", kJanuary), Chf(7247));
    EXPECT_EQ(Read("G2JXIIUK", kJanuary), Chf(27500));
    EXPECT_EQ(Read("D16EP6ZC", kJanuary), Chf(121747));
    EXPECT_EQ(Read("QSTSATZB", kJanuary), Chf(7115784));
    ExpectTax(kJanuary, 590, 7185);
    ExpectTax(kDecember, 590, 7185);
    EXPECT_EQ(CertificateBoxTwelve(), Chf(86220));
}

// The 2028 file made by Nouvelle année keeps the 2027 table for the
// employee's tariff: January 2028 at 4,000.00 is still taxed 160.00. The
// 2028 tariff, imported, replaces it in the same place (4.10 % in bracket
// 40): 164.00.
TEST_F(ModelTaxAtSourceTest, TariffKeptAcrossTheYearsTurnAndReplacedByTheNewYearsFile)
{
    ImportTariffFile(m_doc, FederalTariffFile("ZH", 2027));
    NewEmployee("ZH2027-A0N");
    Enter("SALMENSD", 4000);
    MakeMonths(kJanuary, kJanuary);

    CDuzazoreDoc next;
    MakeNextYear(m_doc, next, "tax-new-year");
    ASSERT_EQ(next.GetEmployeeCount(), 2);
    m_employee = next.GetEmployee(1);
    // The month made again, as the month's command makes it.
    const auto january = [&] {
        m_employee->InvalidatePeriod(kJanuary, 0, true);
        EXPECT_EQ(m_employee->Calculate(kJanuary, kDonnee | kIndemnite | kDeduction | kBase,
                                        CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
                  1);
    };
    m_employee->MarkSalary(kJanuary);
    january();
    ExpectTax(kJanuary, 400, 16000);

    ImportTariffFile(next, FederalTariffFile("ZH", 2028, 10));
    EXPECT_EQ(next.GetTaxTables().GetTableCount(), 1);
    EXPECT_EQ(TariffSlot(next, "ZH2028-A0N"), TariffSlot(m_doc, "ZH2027-A0N"));
    january();
    ExpectTax(kJanuary, 410, 16400);
}

}  // namespace
