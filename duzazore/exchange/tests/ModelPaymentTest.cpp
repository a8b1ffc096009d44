// The model's payment definition paying a month: an employee with an IBAN
// alone is paid (the clearing number read from the IBAN) under her first
// name and surname; one without any account is named with what is missing;
// the order's text is in the employee's language, the program's when she
// has none; a foreign IBAN is paid to the bank's code, typed before or after
// the month's salary is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "duzazore/exchange/CDTAListState.h"
#include "duzazore/exchange/PaymentCollection.h"
#include "duzazore/exchange/PaymentRecords.h"
#include "duzazore/exchange/tests/PaymentOrdersFixture.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"
#include "kestrom/KestromClock.h"
#include "platform/Cp1252.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

// The evaluated amount on the certificate's row of a box.
std::string CertificateBox(const CGraList& certificate, const std::string& box)
{
    int32_t top = -1;
    for (const auto& object : certificate.GetObjectList()) {
        if (object->GetText() == box)
            top = object->GetRect(false, false).top;
    }
    std::string amount;
    for (const auto& object : certificate.GetObjectList()) {
        if (top >= 0 && object->GetRect(false, false).top == top && object->GetKind() != CGraObject::kText)
            amount = object->GetValueText();
    }
    return amount;
}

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
    // The order of the first payer account found.
    CDTAObject FirstOrder()
    {
        CDTADef& def = *m_doc.GetPaymentDefs();
        std::vector<std::string> entries;
        SummarizePayerAccounts(m_doc, entries, def, 0, -1);
        CPayerData payer;
        CDTAList list;
        if (!entries.empty())
            CollectPayments(m_doc, entries[0], payer, def, list, 0, -1, false);
        return list.GetCount(true) > 0 ? list.GetAt(0) : CDTAObject();
    }
    void Salary(CValueSet& employee, int64_t monthly)
    {
        m_employee = &employee;
        Enter("SALMENSD", monthly);
        employee.MarkSalary(0);
        Compute(0);
    }
    // Sophie Lambert of Paris, paid to her French IBAN.
    CValueSet& AddSophie()
    {
        CValueSet& sophie = *docbuild::AddEmployee(m_doc, 2, "Lambert", "Sophie");
        SetText(sophie, "ADRESEMP", "12 rue de la Paix");
        SetText(sophie, "NPAEMPLO", "75002");
        SetText(sophie, "LOCALEMP", "Paris");
        SetText(sophie, "IBANEMPL", "FR76 3000 6000 0112 3456 7890 189");
        SetText(sophie, "BANQUEEM", "LCL Le Crédit Lyonnais");
        SetText(sophie, "LIEUBANQ", "75002 Paris");
        return sophie;
    }
    // The employee is chosen in the general table, in the month.
    void Select(const CValueSet& employee, int period)
    {
        for (int i = 0; i < m_doc.GetEmployeeCount(); ++i) {
            if (m_doc.GetEmployee(i) == &employee)
                m_doc.SetCurrentEmployeePeriod(i, period);
        }
    }
    // The current employee's salary of the current month, saved by OK.
    void MonthSalary()
    {
        norvale::testing::TestUi().ExpectDialog(CDataSheet::kTemplate, platform::kOk);
        CDataFormCommands(m_doc, nullptr, false).OnSalaireDuMois();
    }
    // January's only payment, selected, listed and written to a DTA file
    // paid 27.01.2025: the file's bytes.
    std::string WriteJanuary(const std::string& name)
    {
        CDTADef& def = *m_doc.GetPaymentDefs();
        std::vector<std::string> entries;
        std::vector<std::string> missing;
        EXPECT_EQ(SummarizePayerAccounts(m_doc, entries, def, 0, -1, &missing), 1);
        EXPECT_TRUE(missing.empty()) << missing.at(0);
        if (entries.size() != 1)
            return {};
        CPayerData payer;
        CDTAList list;
        CollectPayments(m_doc, entries[0], payer, def, list, 0, -1, false);
        EXPECT_EQ(list.GetCount(true), 1);
        EXPECT_EQ(list.GetCount(true) > 0 ? list.GetAt(0).error : -1, 0);
        m_doc.GetSettings().paymentSetting1 = uint32_t(paytest::Day(2025, 1, 27));
        CDTAListState orders(m_doc, list, payer, 0);
        orders.Init();
        const std::string path = norvale::testing::TestRoot() + "/" + name + ".dta";
        norvale::testing::TestUi().ExpectFileChoice(path).ExpectMessage(42155);
        orders.OnWrite(PaymentKind::Dta);
        EXPECT_TRUE(norvale::testing::TestUi().Verify());
        EXPECT_TRUE(orders.m_closed);
        return norvale::testing::ReadFileBytes(path);
    }
    // Sophie's January paid to the bank of the code, by hand: created
    // 24.01.2025, paid 27.01.2025; 6,000.00 less AVS 5.3 % (318.00) and AC
    // 1.1 % (66.00) is 5,616.00; entry 1, then the total record with entry 2.
    // Names and towns are written in capitals without accents, addresses
    // and the text as typed.
    static std::string SophiesFile(const std::string& bic)
    {
        const std::string blanks(128, ' ');
        auto segment = [&](const std::string& text) { return (text + blanks).substr(0, 128) + "\r\n"; };
        auto field = [&](const std::string& text, size_t width) { return (text + blanks).substr(0, width); };
        return segment("01000000" + field("", 12) + "00000250124762    BOULA0000183610BOULA00000000001" +
                       field("CH9300762011623852957", 24) + "250127CHF5616,00") +
               segment("02" + field("", 12) + field("BOULANGERIE DU LAC SA", 35) +
                       field("Rue du Port 3", 35) + field("1003 LAUSANNE", 35)) +
               segment("03A" + field(bic, 35) + field("", 35) + "FR7630006000011234567890189") +
               segment("04" + field("SOPHIE LAMBERT", 35) + field("12 rue de la Paix", 35) +
                       field("75002 PARIS", 35)) +
               segment("05 " + field("Salaire", 105) + "2") +
               segment("01000000" + field("", 12) + "00000250124" + field("", 7) + "BOULA0000289000" +
                       "5616,00");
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

// Without a language of her own, Anna's order and slip take the program's
// language (the file has none); her own language, once typed, holds.
TEST_F(ModelPaymentTest, EmployeeWithoutLanguageTakesTheProgramsLanguage)
{
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    SetText(*m_employee, "NOMEMPLO", "Muster");
    SetText(*m_employee, "NPAEMPLO", "2800");
    SetText(*m_employee, "LOCALEMP", "Delemont");
    SetText(*m_employee, "IBANEMPL", "CH56 0483 5012 3456 7800 9");
    Salary(*m_employee, 6000);
    CGraList* slip = nullptr;
    for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots && slip == nullptr; ++slot) {
        CGraList* list = m_doc.GetPresentation(slot);
        if (list != nullptr && list->GetKind() == CGraList::kEachEmployee)
            slip = list;
    }
    ASSERT_NE(slip, nullptr);
    struct Case {
        int program;
        int own;  // -1: none typed
        const char* text;
    } cases[] = {{1, -1, "Lohn"}, {0, -1, "Salaire"}, {1, 0, "Salaire"}, {0, 1, "Lohn"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(LangPush(c.program));
        m_employee->SetValue(c.own < 0 ? Fract64::NaN() : Fract64(c.own),
                             rub::SpecialFieldId(rub::kSpecialEmployeeLanguage), -1, 0);
        m_employee->InvalidatePeriod(0, 0, false);
        Compute(0);
        EXPECT_EQ(FirstOrder().communication, c.text) << c.program << ' ' << c.own;
        slip->Evaluate(nullptr, m_doc.GetDefaultFormat(), m_employee, 0, CGraList::kInitAll);
        EXPECT_EQ(slip->GetLanguage(), c.own < 0 ? c.program : c.own) << c.program << ' ' << c.own;
        LangPop();
    }
}

// A cross-border employee: a French IBAN and her bank's identifier code (8
// or 11 characters) in "Clearing ou BIC de la banque" pass the selection and
// go out as a payment to an IBAN (TA 836, "A": the bank by its code), from
// the order list to the file (the file by hand: SophiesFile).
TEST_F(ModelPaymentTest, ForeignIbanWithBicIsWrittenToTheFile)
{
    KestromClock::Set([] { return LocalTime{2025, 1, 24, 10, 0, 0}; });
    CValueSet& sophie = AddSophie();
    for (const char* bic : {"CRLYFRPP", "CRLYFRPPXXX"}) {
        // A made salary keeps the data it was made with: the month is made
        // again after the code is typed.
        sophie.ClearSalary(0, 15);
        SetText(sophie, "CLEARBIC", bic);
        Salary(sophie, 6000);
        EXPECT_EQ(WriteJanuary(std::string("sophie-") + bic), SophiesFile(bic)) << bic;
    }
    KestromClock::Set({});
}

// The clerk makes January's salary, then types the bank's code in the
// employee's form, while January is the current month or once February is;
// January's salary, reopened and saved, is paid to the bank of that code
// (the file as in ForeignIbanWithBicIsWrittenToTheFile). The bank's data go
// with the IBAN, for every month not yet posted.
TEST_F(ModelPaymentTest, BicTypedAfterTheSalaryIsMadeIsPaid)
{
    KestromClock::Set([] { return LocalTime{2025, 1, 24, 10, 0, 0}; });
    CValueSet& sophie = AddSophie();
    sophie.SetValue(Fract64(6000), Field("SALMENSD"), -1, 0);
    for (const int typedIn : {0, 1}) {
        SCOPED_TRACE(typedIn);
        sophie.ClearSalary(0, 15);
        SetText(sophie, "CLEARBIC", "");
        Select(sophie, 0);
        MonthSalary();
        ASSERT_TRUE(sophie.HasSalary(0));
        Select(sophie, typedIn);
        if (sophie.HasSalary(typedIn))
            norvale::testing::TestUi().ExpectDialog(CEmplDataChoiceState::kTemplate, platform::kOk);
        norvale::testing::TestUi().ExpectDialog(
            CDataSheet::kTemplate, platform::kOk, [](platform::DialogState& s) {
                auto& sheet = dynamic_cast<CDataSheet&>(s);
                int row = -1;
                for (size_t t = 0; t < sheet.GetShownTabs().size() && row < 0; ++t) {
                    sheet.SelectTab(int(t));
                    for (size_t r = 0; r < sheet.GetRows().size() && row < 0; ++r) {
                        if (platform::Cp1252ToUtf8(sheet.LabelText(int(r))).starts_with("Clearing ou BIC"))
                            row = int(r);
                    }
                }
                ASSERT_GE(row, 0);
                EXPECT_TRUE(sheet.CommitText(row, 6, "crlyfrpp"));
            });
        CDataFormCommands(m_doc, nullptr, false).OnEmployeeData(false);
        Select(sophie, 0);
        MonthSalary();
        EXPECT_TRUE(norvale::testing::TestUi().Verify());
        EXPECT_EQ(WriteJanuary("sophie-typed-" + std::to_string(typedIn)), SophiesFile("CRLYFRPP"));
    }
    KestromClock::Set({});
}

// A club's president receives only a flat expense allowance of 100.00 a
// month, typed in January's salary: each month's salaries ("Fait tous les
// salaires du mois") carry it, make his salary and pay him 100.00 (no AVS on
// expenses); the certificate's box 13.2.3 (flat allowances, other) adds up
// 12 x 100.00 = 1,200.00 and box 1 stays empty.
TEST_F(ModelPaymentTest, FlatExpensesAloneAreMadeAndPaidEachMonth)
{
    SetText(*m_employee, "NOMEMPLO", "Vogel");
    SetText(*m_employee, "PRENOMEM", "Urs");
    SetText(*m_employee, "IBANEMPL", "CH56 0483 5012 3456 7800 9");
    Enter("FRAISFOR", 100, 0);
    CDTADef& def = *m_doc.GetPaymentDefs();
    for (int period = 0; period < 12; ++period) {
        SCOPED_TRACE(period);
        std::vector<const CValueSet*> leftOut;
        EXPECT_EQ(m_doc.MakeMonthSalaries(period, -1, 0, nullptr, &leftOut), 1);
        EXPECT_TRUE(leftOut.empty());
        EXPECT_EQ(Read("FRAISFOR", period), Fract64(100));
        EXPECT_EQ(Read("QQ2AXE6I", period), Fract64(0));
        EXPECT_EQ(Read("XHBO4TKI", period), Fract64(100));
        std::vector<std::string> entries;
        ASSERT_EQ(SummarizePayerAccounts(m_doc, entries, def, period, -1), 1);
        CPayerData payer;
        CDTAList list;
        CollectPayments(m_doc, entries[0], payer, def, list, period, -1, false);
        ASSERT_EQ(list.GetCount(true), 1);
        EXPECT_EQ(list.GetAt(0).name, "Urs Vogel");
        EXPECT_EQ(list.GetAt(0).amount, Fract64(100));
    }
    CGraList* certificate = m_doc.FindPresentation("CERTISAL", CGraList::kEachEmployee);
    ASSERT_NE(certificate, nullptr);
    certificate->Evaluate(nullptr, m_doc.GetDefaultFormat(), m_employee, 11, CGraList::kInitAll);
    EXPECT_EQ(CertificateBox(*certificate, "13.2.3"), "1'200.00");
    EXPECT_EQ(CertificateBox(*certificate, "1."), "");
}

}  // namespace
