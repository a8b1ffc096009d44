// An allowance of the loss of earnings scheme (maternity, paternity,
// service) passed on through the salary, with the model's items through a
// year of 2027. Hand figures at the federal rates of the model: AVS/AI/APG
// 5.3 %, AC 1.1 %, each rounded to 0.05; the model's pension fund.
#include <gtest/gtest.h>

#include <cstdint>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"

namespace {

using namespace rub;

constexpr int kApril = 3;
constexpr int kMay = 4;

class ModelApgAllowanceTest : public ModelEmployeeTest {
protected:
    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        UseYear(2027);
    }
};

// 9,000.00 a month, born in 1990 (37 in 2027: 5 % each side for the LPP),
// on maternity leave from 1 May: the clerk types May's salary down to
// 2,180.00 and the maternity allowance, 31 x 220.00 = 6,820.00, on its own
// line. The allowance is salary for AVS/AI/APG and AC, so the month's AVS
// and AC bases are 9,000.00: AVS 5.3 % = 477.00 and AC 1.1 % = 99.00, for
// the employee and the employer (2,180.00 alone gave 115.55 and 24.00:
// 361.45 and 75.00 short on each side). The gross and the salary subject to
// withholding tax take it too; the accident insurance keeps 2,180.00. The
// LPP keeps April's coordinated salary: 12 x 9,000 = 108,000 capped at
// 90,720, less 26,460 = 64,260, 5,355.00 a month, 267.75 each side. The
// certificate declares the allowance in box 7, the salary in box 1.
TEST_F(ModelApgAllowanceTest, MaternityAllowanceThroughTheSalaryPaysAvsAndAc)
{
    JoinPensionFund();
    EnterDate("NAISSANC", 1990, 3, 1);
    Enter("SEXEEMPL", 1);
    Enter("SALMENSD", 9000);
    m_employee->SetValue(Chf(218000), Field("X2TOKC4Y"), kMay, 0);
    m_employee->SetValue(Chf(682000), Field("ALLOCAPG"), kMay, 0);
    for (int period = 0; period <= kMay; ++period)
        m_doc.MakeMonthSalaries(period, -1, 0, nullptr, nullptr);
    ASSERT_TRUE(m_employee->HasSalary(kMay));

    for (const char* base : {"QQ2AXE6I", "SAKDKSIW", "NBJKY5JZ", "D16EP6ZC"})
        EXPECT_EQ(Read(base, kMay), Chf(900000)) << base;
    EXPECT_EQ(Read("V4LVQCJW", kMay), Chf(218000));
    EXPECT_EQ(Read("M4R2PF4U", kMay), Chf(218000));
    EXPECT_EQ(Read("DEDAVSAI", kMay, kDeterminant), Chf(900000));
    EXPECT_EQ(Read("DEDAVSAI", kMay), Chf(47700));
    EXPECT_EQ(Read("DEDAVSAI", kMay, kEValeur), Chf(47700));
    EXPECT_EQ(Read("DEDACEMP", kMay), Chf(9900));
    EXPECT_EQ(Read("DEDACEMP", kMay, kEValeur), Chf(9900));
    EXPECT_EQ(Read("DEDLAAEM", kMay, kDeterminant), Chf(218000));
    EXPECT_EQ(Read("DEDLPPEM", kApril, kDeterminant), Chf(535500));
    EXPECT_EQ(Read("DEDLPPEM", kMay, kDeterminant), Chf(535500));
    EXPECT_EQ(Read("DEDLPPEM", kMay), Chf(26775));
    EXPECT_EQ(CertificateAmount("7.", kMay), Chf(682000));
    EXPECT_EQ(CertificateAmount("1.", kMay), Chf(218000));
}

}  // namespace
