// A hotel's chef works two seasons of 2027 on the model's items: 01.01-15.04
// and 15.06-30.09, at 6,200 a month with the 13th in December, born in 1990
// (37: 5 % LPP each side). The second season's dates are typed for June, as
// the month view of each date stores them, and hold from June on. Each month
// is made by "Fait tous les salaires du mois": May and October to December,
// outside both seasons, are not.
// Each season's end pays its share of the 13th, computed, nothing typed:
//   April, the year's 105 days: 6,200 x 105 / 360 = 1,808.33, paid 1,808.35;
//   September, the year's 105 + 106 = 211 days: 6,200 x 211 / 360 =
//   3,633.89 less the 1,808.35 paid = 1,825.54, paid 1,825.55 (6,200 x
//   106 / 360 = 1,825.56 for the second season alone): 3,633.90 in the year.
// His pay: January to March 3 x 6,200 = 18,600.00; April 15 days 3,100.00 +
//   1,808.35 = 4,908.35; June 16 days 3,306.67; July and August 12,400.00;
//   September 6,200.00 + 1,825.55 = 8,025.55: 47,240.57 in the year.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/exchange/AvsExport.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"

namespace {

using namespace rub;

constexpr int kSeasonYear = 2027;
constexpr int kJune = 5;

class ModelSecondSeasonTest : public ModelEmployeeTest {
protected:
    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        m_doc.SetYear(kSeasonYear);
        m_doc.GetPeriods().ShiftPeriodsToYear(kSeasonYear);
        m_employee->SetText("756.1234.5678.97", Field("NOASSURE"), -1, 0);
        m_employee->SetText(m_doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0)->GetIdent(), Field("CAISSLPP"),
                            -1, 0);
        EnterDate("NAISSANC", 1990, 3, 1);
        Enter("SEXEEMPL", 0);
        Enter("SALMENSD", 6200);
        EnterDate("1OIJPME5", kSeasonYear, 1, 1);
        EnterDate("AA4WHNKD", kSeasonYear, 4, 15);
        EnterMonthDate("1OIJPME5", kJune, 6, 15);
        EnterMonthDate("AA4WHNKD", kJune, 9, 30);
        Enter("OZA6NX6H", 12);
        MakeYear();
    }
    void MakeYear()
    {
        for (int period = 0; period < 12; ++period)
            m_doc.MakeMonthSalaries(period, -1, 0, nullptr, nullptr);
    }
    void EnterMonthDate(const char* ident, int period, int month, int day)
    {
        int32_t date = 0;
        ASSERT_EQ(DateToDayNumber(kSeasonYear, month, day, date), 0);
        m_employee->SetValue(Fract64(date), Field(ident), period, 0);
    }
    Fract64 YearOf(const char* ident, int k = kValeur) const
    {
        Fract64 sum(0);
        for (int period = 0; period < 12; ++period) {
            if (m_employee->HasSalary(period) && !Read(ident, period, k).IsNaN())
                sum = sum + Read(ident, period, k);
        }
        return sum;
    }
};

const std::vector<int> kPaidMonths = {0, 1, 2, 3, 5, 6, 7, 8};

// LPP counts the 105 + 106 = 211 days employed: his year's salary is
// 47,240.57 x 360 / 211 = 80,600, the coordination deduction 26,460 x 211 /
// 360 = 15,508.50, coordinated 31,732.06, x 5 % = 1,586.60 each side (it was
// 1,766.65, and September's coordinated salary 8,140.57 stood above his gross
// of 8,025.55). The agreed 13th counts from January: (80,600 - 26,460) / 12
// = 4,511.67, 4,511.65 on the fund's step, 225.5825 -> 225.60 a whole
// month; April's 15 days 2,255.83, 112.80; June's 16 days 2,406.21, 120.30
// (67.95 before, when the 13th counted only in the seasons' last months).
// The months, each rounded to 0.05: 6 x 225.60 + 112.80 + 120.30 =
// 1,586.70.
TEST_F(ModelSecondSeasonTest, LppCountsTheDaysOfBothSeasons)
{
    for (int period = 0; period < 12; ++period) {
        SCOPED_TRACE(period);
        const bool paid = std::find(kPaidMonths.begin(), kPaidMonths.end(), period) != kPaidMonths.end();
        EXPECT_EQ(m_employee->HasSalary(period), paid);
        if (paid) {
            EXPECT_LE(Read("DEDLPPEM", period, kDeterminant), Read("QQ2AXE6I", period));
        }
    }
    EXPECT_EQ(Read("QQ2AXE6I", 8), Chf(802555));
    EXPECT_EQ(YearOf("QQ2AXE6I"), Chf(4724057));
    EXPECT_EQ(Read("JOURSENG", 8, kDeterminant), Fract64(211));
    EXPECT_EQ(Read("DEDLPPEM", kJune), Chf(12030));
    EXPECT_EQ(YearOf("DEDLPPEM") + YearOf("REGULLPP"), Chf(158670));
    EXPECT_EQ(YearOf("DEDLPPEM", kEValeur) + YearOf("REGULLPP", kEValeur), Chf(158670));
}

// Each AVS record carries the season of its month: "0101" to "1504" from
// January to April, "1506" to "3009" from June to September.
TEST_F(ModelSecondSeasonTest, EachAvsRecordCarriesItsSeasonsDates)
{
    std::string records;
    std::string tooWide;
    ASSERT_TRUE(BuildAvsRecords(
        m_doc, {"12345678", "HOTEL DU GLACIER", "ROUTE 1", "1950", "SION", "22", "P  "}, records, tooWide))
        << tooWide;
    const size_t length = size_t(kAvsRecordLength + 2);
    ASSERT_EQ(records.size(), (kPaidMonths.size() + 2) * length) << records;
    const char* const declared[] = {"0006200", "0006200", "0006200", "0004908",
                                    "0003306", "0006200", "0006200", "0008025"};
    for (size_t i = 0; i < kPaidMonths.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string record = records.substr((i + 1) * length, length);
        EXPECT_EQ(record.substr(54, 8), kPaidMonths[i] < kJune ? "01011504" : "15063009");
        EXPECT_EQ(record.substr(70, 7), declared[i]);
    }
}

// The certificate's box E names both seasons; box 1 holds both (47,240.57).
TEST_F(ModelSecondSeasonTest, CertificateNamesBothSeasons)
{
    CGraList* certificate = nullptr;
    for (int slot = 0; slot < m_doc.GetPresentationCount(); ++slot) {
        if (m_doc.GetPresentation(slot)->GetIdent() == "CERTISAL")
            certificate = m_doc.GetPresentation(slot);
    }
    ASSERT_NE(certificate, nullptr);
    certificate->Evaluate(nullptr, m_doc.GetDefaultFormat(), m_employee, 11, CGraList::kInitAll);
    std::vector<std::string> texts;
    for (const auto& object : certificate->GetObjectList())
        texts.push_back(object->GetValueText());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "01.01.2027 - 15.04.2027, 15.06.2027 - 30.09.2027"),
              texts.end())
        << testing::PrintToString(texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "47'240.57"), texts.end())
        << testing::PrintToString(texts);
}

// April pays the first season's 13th, September the second's: the months
// of entitlement count the year's days of both seasons (211 / 30 = 7.03),
// the year's entitlement less what April paid. Before, September counted the
// second season's 106 days alone (3.53 months, 1,825.56) less April's
// 1,808.35 and paid 17.20.
TEST_F(ModelSecondSeasonTest, EachSeasonsEndPaysItsShareOfThe13th)
{
    EXPECT_EQ(Read("TREIZIEM", 3, kQuantite), Fract64(105) / Fract64(30));
    EXPECT_EQ(Read("TREIZIEM", 3, kDeterminant), Chf(180833));
    EXPECT_EQ(Read("TREIZIEM", 3), Chf(180835));
    EXPECT_EQ(Read("QQ2AXE6I", 3), Chf(490835));
    for (int period = 4; period < 8; ++period)
        EXPECT_TRUE(Read("TREIZIEM", period).IsNaN()) << period;
    EXPECT_EQ(Read("TREIZIEM", 8, kQuantite), Fract64(211) / Fract64(30));
    EXPECT_EQ(Read("TREIZIEM", 8, kDeterminant), Chf(363389));
    EXPECT_EQ(Read("TREIZIEM", 8), Chf(182555));
    EXPECT_EQ(YearOf("TREIZIEM"), Chf(363390));
    // Every base the 13th belongs to takes it.
    for (const char* base : {"SAKDKSIW", "NBJKY5JZ", "M4R2PF4U"})
        EXPECT_EQ(Read(base, 8), Chf(802555)) << base;
}

// A short second season, 01.07-31.08, typed for July: its 13th is the year's
// 105 + 60 = 165 days, 6,200 x 165 / 360 = 2,841.67, less April's 1,808.35 =
// 1,033.32, paid 1,033.30 in August (not 1,033.35, the season's own 6,200 x
// 60 / 360 = 1,033.33 rounded): each season's end pays what the year is owed
// less what it was paid, so the year's 13th, 2,841.65, stays within 5
// centimes' rounding of the year's entitlement instead of adding up each
// season's rounding. Before, August's 1,033.33 less April's 1,808.35 paid
// nothing. August's gross 6,200.00 + 1,033.30 = 7,233.30 is declared to AVS
// under 01.07-31.08.
TEST_F(ModelSecondSeasonTest, AShortSecondSeasonIsPaidItsShareOfThe13th)
{
    constexpr int kJuly = 6;
    constexpr int kAugust = 7;
    m_employee = docbuild::AddEmployee(m_doc, 2, "Favre", "Luc");
    m_employee->SetText("756.9217.0769.85", Field("NOASSURE"), -1, 0);
    EnterDate("NAISSANC", 1995, 5, 1);
    Enter("SEXEEMPL", 0);
    Enter("SALMENSD", 6200);
    Enter("OZA6NX6H", 12);
    EnterDate("1OIJPME5", kSeasonYear, 1, 1);
    EnterDate("AA4WHNKD", kSeasonYear, 4, 15);
    EnterMonthDate("1OIJPME5", kJuly, 7, 1);
    EnterMonthDate("AA4WHNKD", kJuly, 8, 31);
    MakeYear();
    EXPECT_FALSE(m_employee->HasSalary(kJune));
    EXPECT_EQ(Read("TREIZIEM", 3), Chf(180835));
    EXPECT_EQ(Read("JOURSENG", kAugust, kDeterminant), Fract64(165));
    EXPECT_EQ(Read("TREIZIEM", kAugust, kDeterminant), Chf(284167));
    EXPECT_EQ(Read("TREIZIEM", kAugust), Chf(103330));
    EXPECT_EQ(Read("QQ2AXE6I", kAugust), Chf(723330));
    EXPECT_EQ(YearOf("TREIZIEM"), Chf(284165));

    std::string records;
    std::string tooWide;
    ASSERT_TRUE(BuildAvsRecords(
        m_doc, {"12345678", "HOTEL DU GLACIER", "ROUTE 1", "1950", "SION", "22", "P  "}, records, tooWide))
        << tooWide;
    EXPECT_NE(records.find("01073108270001M 0007233"), std::string::npos) << records;
}

}  // namespace
