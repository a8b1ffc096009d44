// Who owes AVS/AI/APG, AC and LPP by age, on slips of 2027 computed with the
// model's items. Figures worked by hand from the federal rates: AVS/AI/APG
// 5.3 %, AC 1.1 % each for employee and employer; the exemption of working
// AVS pensioners 1,400 a month (16,800 a year); contributions due from
// 1 January after the 17th birthday; AVS reference age 65, for women born in
// 1960 or earlier 64, in 1961 64 + 3 months, 1962 64 + 6, 1963 64 + 9.
#include <gtest/gtest.h>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"

namespace {

using namespace rub;

constexpr int kMan = 0;
constexpr int kWoman = 1;

class ModelAgeRulesTest : public ModelEmployeeTest {
protected:
    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        UseYear(2027);
    }
    void Born(int year, int month, int day, int sex)
    {
        EnterDate("NAISSANC", year, month, day);
        Enter("SEXEEMPL", sex);
    }
};

// A working pensioner pays AVS/AI/APG on what the month earns above 1,400
// and no AC; the year declares 24,000 - 16,800 = 7,200 (AVS 381.60 instead
// of 1,272.00, AC 0 instead of 264.00: 1,154.40 a year less, the employer
// the same).
TEST_F(ModelAgeRulesTest, WorkingPensionerPaysAvsAboveTheExemptionAndNoAc)
{
    // Born 01.03.1961: reference age 64 + 3 months on 01.06.2025, pensioner
    // from July 2025, so the whole of 2027.
    Born(1961, 3, 1, kWoman);
    Enter("SALMENSD", 2000);
    Fract64 declared(0);
    Fract64 avs(0);
    for (int period = 0; period < 12; ++period) {
        SCOPED_TRACE(period);
        Compute(period);
        // 2,000 - 1,400 = 600; x 5.3 % = 31.80.
        EXPECT_EQ(Read("SAKDKSIW", period), Chf(200000));
        EXPECT_EQ(Read("DEDAVSAI", period, kDeterminant), Chf(60000));
        EXPECT_EQ(Read("DEDAVSAI", period), Chf(3180));
        EXPECT_EQ(Read("DEDAVSAI", period, kEValeur), Chf(3180));
        EXPECT_EQ(Read("DEDACEMP", period, kDeterminant), Chf(0));
        EXPECT_EQ(Read("DEDACEMP", period), Chf(0));
        EXPECT_EQ(Read("DEDACEMP", period, kEValeur), Chf(0));
        // 2,000 - 31.80.
        EXPECT_EQ(Read("J4PRKGLA", period), Chf(196820));
        declared = declared + Read("NJH4P21V", period);
        avs = avs + Read("DEDAVSAI", period);
    }
    EXPECT_EQ(declared, Chf(720000));
    EXPECT_EQ(avs, Chf(38160));
}

// A file made before the model knew the exemption has no company value for
// it: the item's own calculation gives the legal 1,400, so the slip is the
// same (2,000 - 1,400 = 600, AVS 31.80).
TEST_F(ModelAgeRulesTest, ExemptionWithoutACompanyValueIsTheLegalOne)
{
    m_doc.GetCompany()->SetValue(Fract64::NaN(), Field("FRANCAVS"), -1, 0);
    m_doc.GetCompany()->Calculate(-1, kDonnee, CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Skip);
    Born(1961, 3, 1, kWoman);
    Enter("SALMENSD", 2000);
    Compute(0);
    EXPECT_EQ(Read("DEDAVSAI", 0, kDeterminant), Chf(60000));
    EXPECT_EQ(Read("DEDAVSAI", 0), Chf(3180));
}

// The reference age by birth date and sex, and what the month pays: the
// exemption and the end of AC start the month after the reference age.
// A salary of 5,000: before, AVS 265.00 and AC 55.00; after, AVS on 3,600 =
// 190.80 and no AC.
TEST_F(ModelAgeRulesTest, ReferenceAgeByBirthDateAndSex)
{
    struct Case {
        const char* who;
        int year, month, day, sex;
        int pensionYear, pensionMonth;  // first month of the pension
    };
    const Case cases[] = {
        // 65 on 15.05.2027.
        {"man born 15.05.1962", 1962, 5, 15, kMan, 2027, 6},
        // 64 + 3 months on 01.06.2025.
        {"woman born 01.03.1961", 1961, 3, 1, kWoman, 2025, 7},
        // 64 + 6 months on 20.03.2027.
        {"woman born 20.09.1962", 1962, 9, 20, kWoman, 2027, 4},
        // 64 + 9 months on 10.11.2027.
        {"woman born 10.02.1963", 1963, 2, 10, kWoman, 2027, 12},
        // 64 on 31.12.2024.
        {"woman born 31.12.1960", 1960, 12, 31, kWoman, 2025, 1},
        // 65 on 05.01.2029.
        {"woman born 05.01.1964", 1964, 1, 5, kWoman, 2029, 2},
        // 65 on 31.12.2026: the month after is January 2027.
        {"man born 31.12.1961", 1961, 12, 31, kMan, 2027, 1},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        m_employee = docbuild::AddEmployee(m_doc, ++number, "Muller", "Anne");
        Born(c.year, c.month, c.day, c.sex);
        Enter("SALMENSD", 5000);
        int32_t pension = 0;
        ASSERT_EQ(DateToDayNumber(c.pensionYear, c.pensionMonth, 1, pension), 0);
        for (int period = 0; period < 12; ++period) {
            SCOPED_TRACE(period);
            Compute(period);
            EXPECT_EQ(Read("RENTEAVS", period), Fract64(pension));
            const bool pensioner =
                c.pensionYear < 2027 || (c.pensionYear == 2027 && period + 1 >= c.pensionMonth);
            EXPECT_EQ(Read("DEDAVSAI", period, kDeterminant), Chf(pensioner ? 360000 : 500000));
            EXPECT_EQ(Read("DEDAVSAI", period), Chf(pensioner ? 19080 : 26500));
            EXPECT_EQ(Read("DEDACEMP", period), Chf(pensioner ? 0 : 5500));
        }
    }
}

// The exemption is the year's: 1,400 for each month as a pensioner, applied
// to the pensioner's salaries of the year so far; a waiver subjects the
// whole salary.
TEST_F(ModelAgeRulesTest, ExemptionIsCountedOverTheYearAndCanBeWaived)
{
    Born(1958, 4, 12, kMan);
    // January 1,000: exempt 1,000, AVS 0. February 2,000: the year's 3,000
    // against 2 x 1,400 = 2,800 exempt, 1,000 already: 1,800 exempt, 200
    // subject, AVS 10.60. March 1,000: 4,000 against 4,200: exempt
    // everything left (1,000), AVS 0.
    const int64_t salary[] = {1000, 2000, 1000};
    const int64_t subject[] = {0, 20000, 0};
    const int64_t avs[] = {0, 1060, 0};
    for (int period = 0; period < 3; ++period) {
        SCOPED_TRACE(period);
        Enter("X2TOKC4Y", salary[period], period);
        Compute(period);
        EXPECT_EQ(Read("DEDAVSAI", period, kDeterminant), Chf(subject[period]));
        EXPECT_EQ(Read("DEDAVSAI", period), Chf(avs[period]));
    }
    // Waived: April's 2,000 is subject whole, 106.00.
    Enter("RENFRAVS", 1);
    Enter("X2TOKC4Y", 2000, 3);
    Compute(3);
    EXPECT_EQ(Read("DEDAVSAI", 3, kDeterminant), Chf(200000));
    EXPECT_EQ(Read("DEDAVSAI", 3), Chf(10600));
    EXPECT_EQ(Read("DEDACEMP", 3), Chf(0));
}

// The pension fund takes contributions up to the month of the reference
// age: a man born 15.05.1962 at 6,000 a month, 65 in May 2027. 72,000 -
// 26,460 = 45,540 a year, 3,795.00 a month; at 55 and over 18 %, 9 % each:
// 341.55. From June nothing.
TEST_F(ModelAgeRulesTest, PensionFundStopsAtTheReferenceAge)
{
    const CAssurance* fund = m_doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0);
    ASSERT_NE(fund, nullptr);
    m_employee->SetText(fund->GetIdent(), Field("CAISSLPP"), -1, 0);
    Born(1962, 5, 15, kMan);
    Enter("SALMENSD", 6000);
    for (int period = 0; period < 7; ++period) {
        SCOPED_TRACE(period);
        Compute(period);
        EXPECT_EQ(Read("DEDLPPEM", period, kDeterminant), Chf(period < 5 ? 379500 : 0));
        EXPECT_EQ(Read("DEDLPPEM", period), Chf(period < 5 ? 34155 : 0));
    }
    // A woman born 05.01.1964 (65 in January 2029) is still insured in
    // 2027, at 63: 341.55 again.
    m_employee = docbuild::AddEmployee(m_doc, 2, "Muller", "Eva");
    m_employee->SetText(fund->GetIdent(), Field("CAISSLPP"), -1, 0);
    Born(1964, 1, 5, kWoman);
    Enter("SALMENSD", 6000);
    Compute(0);
    EXPECT_EQ(Read("DEDLPPEM", 0), Chf(34155));
}

// AVS/AI/APG and AC are due from 1 January after the 17th birthday: at
// 1,000 a month in 2027, nothing for someone born in 2010 or 2011; AVS 53.00
// and AC 11.00 for someone born in 2009.
TEST_F(ModelAgeRulesTest, YoungPeoplePayFromTheYearAfterTheir17thBirthday)
{
    struct Case {
        int year, month;
        int64_t avs, ac;
    };
    const Case cases[] = {{2011, 6, 0, 0}, {2010, 1, 0, 0}, {2010, 12, 0, 0}, {2009, 12, 5300, 1100}};
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        m_employee = docbuild::AddEmployee(m_doc, ++number, "Muller", "Anne");
        Born(c.year, c.month, 1, kMan);
        Enter("SALMENSD", 1000);
        // The whole year is paid: December settles a small salary on the
        // year really paid, 12,000.00 here.
        for (int period = 0; period < 12; ++period)
            Compute(period);
        for (const int period : {0, 11}) {
            EXPECT_EQ(Read("DEDAVSAI", period), Chf(c.avs));
            EXPECT_EQ(Read("DEDAVSAI", period, kEValeur), Chf(c.avs));
            EXPECT_EQ(Read("DEDACEMP", period), Chf(c.ac));
            EXPECT_EQ(Read("J4PRKGLA", period), Chf(100000 - c.avs - c.ac));
        }
    }
}

}  // namespace
