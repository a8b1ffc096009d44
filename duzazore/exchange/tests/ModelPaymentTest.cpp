// The model's payment definition paying a month: an employee with an IBAN
// alone is paid (the clearing number read from the IBAN) under her first
// name and surname; one without any account is named with what is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duzazore/document/CDTADef.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/exchange/PaymentCollection.h"
#include "duzazore/exchange/PaymentRecords.h"
#include "platform/Cp1252.h"

namespace {

class ModelPaymentTest : public ModelEmployeeTest {
protected:
    void SetText(CValueSet& set, const char* ident, const std::string& utf8)
    {
        set.SetText(platform::Utf8ToCp1252(utf8), Field(ident), -1, 0);
    }
    void SetUp() override
    {
        ModelEmployeeTest::SetUp();
        CValueSet& company = *m_doc.GetCompany();
        company.SetText("Boulangerie du Lac SA", Field("WV3LWYXT"), -1, 0);
        company.SetText("Rue du Port 3", Field("DNAKVHE3"), -1, 0);
        company.SetText("1003", Field("BMPB1A2T"), -1, 0);
        company.SetText("Lausanne", Field("KSUJHLHK"), -1, 0);
        company.SetText("CH93 0076 2011 6238 5295 7", Field("IBANENTR"), -1, 0);
        company.SetText("762", Field("CLEARENT"), -1, 0);
        company.SetText("BOULA", Field("EMETTDTA", rub::kEValeur), -1, 0);  // the DTA sender id
    }
    void Salary(CValueSet& employee, int64_t monthly)
    {
        m_employee = &employee;
        Enter("SALMENSD", monthly);
        employee.MarkSalary(0);
        Compute(0);
    }
};

TEST_F(ModelPaymentTest, IbanAloneIsPaidAndWhatIsMissingIsSaid)
{
    CValueSet& anna = *m_employee;
    SetText(anna, "NOMEMPLO", "Muster");
    SetText(anna, "PRENOMEM", "Anna");
    SetText(anna, "ADRESEMP", "Rue des Pins 4");
    SetText(anna, "NPAEMPLO", "2800");
    SetText(anna, "LOCALEMP", "Delémont");
    SetText(anna, "IBANEMPL", "CH56 0483 5012 3456 7800 9");
    Salary(anna, 6000);
    CValueSet& luc = *docbuild::AddEmployee(m_doc, 2, "Perret", "Luc");
    Salary(luc, 5000);

    CDTADef& def = *m_doc.GetPaymentDefs();
    std::vector<std::string> entries;
    std::vector<std::string> missing;
    EXPECT_EQ(SummarizePayerAccounts(m_doc, entries, def, 0, -1, &missing), 1);
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("PERRET Luc"), std::string::npos) << missing[0];
    EXPECT_NE(missing[0].find("il manque l'IBAN ou le compte postal"), std::string::npos) << missing[0];

    CPayerData payer;
    CDTAList list;
    CollectPayments(m_doc, entries[0], payer, def, list, 0, -1, false);
    ASSERT_EQ(list.GetCount(true), 1);
    const CDTAObject& order = list.GetAt(0);
    // CH56 0483 5...: the bank's clearing number 04835, 4835.
    EXPECT_EQ(order.clearing, "4835");
    EXPECT_EQ(order.name, "Anna Muster");
    EXPECT_EQ(order.error, 0);
    ASSERT_EQ(order.dta, 1);
    // 6,000.00 less AVS 318.00 and AC 66.00: 5,616.00.
    EXPECT_EQ(order.amount, Fract64(5616));

    std::string out;
    int count = 0;
    Fract64 total;
    ASSERT_EQ(WritePaymentRecords(payer, list, PaymentKind::Dta, out, "BOULA", 46030, count, total), 0);
    EXPECT_EQ(count, 1);
    // A domestic order (827) to the clearing 4835, the payee first name first.
    EXPECT_EQ(out.substr(8, 12), "4835        ");
    EXPECT_NE(out.find("/C/CH5604835012345678009"), std::string::npos);
    EXPECT_NE(out.find("ANNA MUSTER"), std::string::npos);
}

// The company's Swiss IBAN alone pays too: CH93 0076 2... carries the
// clearing 00762, 762, written for the payer.
TEST_F(ModelPaymentTest, CompanyIbanAloneGivesItsClearing)
{
    m_doc.GetCompany()->SetText("", Field("CLEARENT"), -1, 0);
    SetText(*m_employee, "NOMEMPLO", "Muster");
    SetText(*m_employee, "NPAEMPLO", "2800");
    SetText(*m_employee, "LOCALEMP", "DelÃ©mont");
    SetText(*m_employee, "IBANEMPL", "CH56 0483 5012 3456 7800 9");
    Salary(*m_employee, 6000);
    CDTADef& def = *m_doc.GetPaymentDefs();
    std::vector<std::string> entries;
    std::vector<std::string> missing;
    EXPECT_EQ(SummarizePayerAccounts(m_doc, entries, def, 0, -1, &missing), 1);
    EXPECT_TRUE(missing.empty()) << missing[0];
    ASSERT_EQ(entries.size(), 1u);

    CPayerData payer;
    CDTAList list;
    CollectPayments(m_doc, entries[0], payer, def, list, 0, -1, false);
    EXPECT_EQ(payer.clearing, "762");
    ASSERT_EQ(list.GetCount(true), 1);
    EXPECT_EQ(list.GetAt(0).error, 0);
    EXPECT_EQ(list.GetAt(0).dta, 1);
}

// A negative amount is never paid silently.
TEST_F(ModelPaymentTest, NegativeAmountIsNamed)
{
    SetText(*m_employee, "IBANEMPL", "CH56 0483 5012 3456 7800 9");
    Enter("AVANCESA", 7000, 0);
    Salary(*m_employee, 6000);
    std::vector<std::string> entries;
    std::vector<std::string> missing;
    EXPECT_EQ(SummarizePayerAccounts(m_doc, entries, *m_doc.GetPaymentDefs(), 0, -1, &missing), 0);
    ASSERT_EQ(missing.size(), 1u);
    // 6,000 - 318 - 66 - 7,000 advance = -1,384.00.
    EXPECT_NE(missing[0].find("n\xE9gatif (-1'384.00)"), std::string::npos) << missing[0];
}

}  // namespace
