#include "duzazore/exchange/PaymentCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "duzazore/core/CLangState.h"
#include "duzazore/exchange/CDTAListState.h"
#include "duzazore/exchange/CheckPayee.h"
#include "duzazore/exchange/PaymentRecords.h"
#include "duzazore/exchange/tests/PaymentDocument.h"
#include "testsupport/TestUi.h"

namespace {

using namespace paytest;

const std::string kPayerTail = "\xA6"
                               "B\xE9"
                               "dat & Fils SA\xA6Rue du Lac 12\r\nCase postale 40\xA6"
                               "2000 Neuch\xE2tel";
const std::string kDtaKey = "CH93 0076 2011 6238 5295 7" + kPayerTail;
const std::string kOpaeKey = "10-12345-2" + kPayerTail;

void MarkAll(CDTAList& list, int kind)
{
    for (int i = 0; i < list.GetCount(true); ++i) {
        list.GetAt(i).dta = kind == 0 ? 1 : 0;
        list.GetAt(i).opae = kind == 1 ? 1 : 0;
    }
}

std::string Records(CPayerData& payer, const CDTAList& list, PaymentKind kind)
{
    std::string out;
    int count = 0;
    Fract64 total;
    EXPECT_EQ(WritePaymentRecords(payer, list, kind, out, "BEDAT", Day(2025, 1, 27), count, total), 0);
    return out;
}

TEST_F(PaymentDocumentTest, SummaryCountsEachPaymentUnderBothPayerAccounts)
{
    AddFourEmployees();
    std::vector<std::string> entries;
    EXPECT_EQ(SummarizePayerAccounts(*doc, entries, Def(), 0, -1), 8);
    // The payees with a postal account go by the postal file.
    EXPECT_EQ(entries, (std::vector<std::string>{kDtaKey + "\xA6"
                                                           "2 \xE0 payer, 2 \xE9ventuels",
                                                 kOpaeKey + "\xA6"
                                                            "2 \xE0 payer, 2 \xE9ventuels"}));
    // Nobody in another period, nor in an empty group.
    EXPECT_EQ(SummarizePayerAccounts(*doc, entries, Def(), 1, -1), 0);
    EXPECT_TRUE(entries.empty());
}

TEST_F(PaymentDocumentTest, CollectedOrdersWriteTheFilesFieldByField)
{
    AddFourEmployees();
    CPayerData payer;
    CDTAList list;
    CollectPayments(*doc,
                    kDtaKey + "\xA6"
                              "2 \xE0 payer, 2 \xE9ventuels",
                    payer, Def(), list, 0, -1, false);
    ASSERT_EQ(list.GetCount(true), 4);
    const CDTAList expected = Orders(0);
    for (int i = 0; i < 4; ++i) {
        const CDTAObject& o = list.GetAt(i);
        const CDTAObject& e = expected.GetAt(i);
        EXPECT_EQ(o.employee, i);
        EXPECT_EQ(o.account, e.account) << i;
        EXPECT_EQ(o.account2, e.account2) << i;
        EXPECT_EQ(o.clearing, e.clearing) << i;
        EXPECT_EQ(o.name, e.name) << i;
        EXPECT_EQ(o.communication, e.communication) << i;
        EXPECT_EQ(o.amount, e.amount) << i;
        EXPECT_EQ(o.error, 0) << i;
        EXPECT_EQ(o.dta, i < 2 ? 1 : 0) << i;
        EXPECT_EQ(o.opae, i < 2 ? 0 : 1) << i;
    }
    EXPECT_EQ(list.dtaImpossible, 0);
    EXPECT_EQ(list.opaeImpossible, 0);

    MarkAll(list, 0);
    EXPECT_EQ(Records(payer, list, PaymentKind::Dta), ExpectedDta());
    MarkAll(list, 1);
    EXPECT_EQ(Records(payer, list, PaymentKind::Opae), ExpectedOpae());
}

TEST_F(PaymentDocumentTest, AlreadyPaidWithAndWithoutRedo)
{
    AddFourEmployees();
    doc->GetEmployee(0)->SetValue(Fract64(256 + 1), Value(kPaid), 0, 0);
    doc->GetEmployee(1)->SetValue(Fract64(1), Value(kPaid), 0, 0);  // another definition's bit
    std::vector<std::string> entries;
    SummarizePayerAccounts(*doc, entries, Def(), 0, -1);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], kDtaKey + "\xA6"
                                    "1 \xE0 payer, 2 \xE9ventuels, 1 d\xE9j\xE0 pay\xE9");

    CPayerData payer;
    CDTAList list;
    CollectPayments(*doc, entries[0], payer, Def(), list, 0, -1, false);
    ASSERT_EQ(list.GetCount(true), 3);
    EXPECT_EQ(list.GetAt(0).employee, 1);

    list.RemoveAll();
    CollectPayments(*doc, entries[0], payer, Def(), list, 0, -1, true);
    ASSERT_EQ(list.GetCount(true), 4);
    EXPECT_EQ(list.GetAt(0).alreadyPaid, 1);
    EXPECT_EQ(list.GetAt(0).dta + list.GetAt(0).opae, 0);
    EXPECT_EQ(list.GetAt(1).alreadyPaid, 0);
}

TEST_F(PaymentDocumentTest, RegroupAddsThePaymentsToTheSamePayee)
{
    const CDTAList orders = Orders(0);
    Employee(orders.GetAt(3), 1);
    Employee(orders.GetAt(0), 2);
    CDTAObject same = orders.GetAt(3);
    same.amount = Fract64(100005, 3);
    Employee(same, 3);
    Def().SetRegroup(true);
    CPayerData payer;
    CDTAList list;
    CollectPayments(*doc, kOpaeKey, payer, Def(), list, 0, -1, false);
    ASSERT_EQ(list.GetCount(true), 3);
    EXPECT_EQ(list.GetCount(false), 2);
    EXPECT_EQ(list.GetAt(0).amount, Fract64(2850005, 3));
    EXPECT_EQ(list.GetAt(2).link, -1);
    EXPECT_EQ(list.GetAt(2).amount, Fract64(0));
    int dtaCount = 0, opaeCount = 0;
    Fract64 dtaTotal, opaeTotal;
    list.GetTotals(dtaCount, dtaTotal, opaeCount, opaeTotal);
    EXPECT_EQ(opaeCount, 1);
    EXPECT_EQ(opaeTotal, Fract64(285001, 2));  // the payee once, rounded as written
    list.GetAt(0).link = CDTAObject::kWrittenOpae;
    EXPECT_TRUE(list.IsWritten(2));
    EXPECT_FALSE(list.IsWritten(1));
}

TEST_F(PaymentDocumentTest, PayeeErrorsClearTheMarks)
{
    const CDTAList orders = Orders(0);
    CDTAObject noTown = orders.GetAt(0);
    noTown.town.clear();
    Employee(noTown, 1);
    CDTAObject notPostal = orders.GetAt(3);
    notPostal.account = "80-2-3";
    Employee(notPostal, 2);
    CDTAObject zero = orders.GetAt(1);
    zero.amount = Fract64(0);
    Employee(zero, 3);
    CPayerData payer;
    CDTAList list;
    CollectPayments(*doc, kDtaKey, payer, Def(), list, 0, -1, false);
    ASSERT_EQ(list.GetCount(true), 2);  // no order for an amount of 0
    EXPECT_EQ(list.GetAt(0).error, kMsgNoPayeeTown);
    EXPECT_EQ(list.GetAt(1).error, 41098);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(list.GetAt(i).dta + list.GetAt(i).opae, 0) << i;
}

// A payment whose accounts fail their check, or whose sender id is empty,
// is listed red with its reason in the list itself and never marked for a
// file; the postal orders of the same payer are not concerned.
TEST_F(PaymentDocumentTest, BadIbansAndAnEmptySenderIdAreListedWithTheReason)
{
    struct Case {
        const char* what;
        const char* payerIban;
        const char* sender;
        const char* payeeIban;  // the first employee's
        int bankError;          // of the first two orders, which go to the bank
        int firstError;
        bool payeeClearing = true;  // false: the clerk leaves it to the IBAN
    } cases[] = {
        // CH93 ... 5295 8: 10^6 more than a valid IBAN, 28 modulo 97.
        {"payer's check digits", "CH93 0076 2011 6238 5295 8", "BEDAT", nullptr, 41311, 41311},
        {"payer's IBAN cut to 24 characters", "CH93 0076 2011 6238 5295", "BEDAT", nullptr, 41311, 41311},
        {"empty sender id", "CH93 0076 2011 6238 5295 7", "  ", nullptr, 41312, 41312},
        {"payee's check digits", "CH93 0076 2011 6238 5295 7", "BEDAT", "CH56 0483 5012 3456 7800 8", 0,
         kMsgBadPayeeIban},
        {"payee's check digits, no clearing typed", "CH93 0076 2011 6238 5295 7", "BEDAT",
         "CH56 0483 5012 3456 7800 8", 0, kMsgBadPayeeIban, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (doc->GetEmployeeCount() > 0)
            doc->RemoveEmployeeAt(0);
        AddFourEmployees();
        CPayerData company = Payer();
        company.bankAccount = c.payerIban;
        SetPayer(*doc->GetCompany(), company);
        doc->GetCompany()->SetText(c.sender, docbuild::Special(rub::kSpecialDtaSender), -1, 0);
        if (c.payeeIban != nullptr)
            doc->GetEmployee(0)->SetText(c.payeeIban, Value(kPayeeBank), -1, 0);
        if (!c.payeeClearing)
            doc->GetEmployee(0)->SetText("", Value(kPayeeClearing), -1, 0);
        std::vector<std::string> entries;
        std::vector<std::string> missing;
        SummarizePayerAccounts(*doc, entries, Def(), 0, -1, &missing);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(std::count(missing.begin(), missing.end(), LangString(unsigned(c.bankError))),
                  c.bankError != 0 ? 1 : 0);

        CPayerData payer;
        CDTAList list;
        CollectPayments(*doc, entries[0], payer, Def(), list, 0, -1, false);
        ASSERT_EQ(list.GetCount(true), 4);
        EXPECT_EQ(list.dtaError, c.bankError);
        EXPECT_EQ(list.GetAt(0).error, c.firstError);
        EXPECT_EQ(list.GetAt(1).error, c.bankError);
        CDTAListState shown(*doc, list, payer, 0);
        shown.Init();
        for (int row = 0; row < 4; ++row) {
            const CDTAObject& o = list.GetAt(row);
            const bool red = shown.GetRowState(row) == CDTAListState::RowState::Error;
            EXPECT_EQ(red, o.error != 0) << row;
            EXPECT_EQ(shown.RowTexts(row)[CDTAListState::kReason],
                      red ? LangString(unsigned(o.error)) : std::string())
                << row;
            if (red) {
                EXPECT_EQ(o.dta + o.opae, 0) << row;
            }
        }
        EXPECT_EQ(list.GetAt(3).opae, 1);  // the postal order still goes
        if (c.bankError != 0) {
            // The bank file cannot be chosen for a postal order either.
            norvale::testing::TestUi().ExpectMessage(c.bankError);
            shown.OnClick(3, CDTAListState::kDtaColumn);
            EXPECT_EQ(list.GetAt(3).dta, 0);
        }
    }
}

// Each group pays from its own account: the payer of the chosen entry is
// the one written, whichever employee comes last.
TEST_F(PaymentDocumentTest, PayerDataComeFromTheChosenPayerOnly)
{
    CValueSet* other = docbuild::AddGroup(*doc, 301, "Atelier");
    CPayerData second = Payer();
    second.bankAccount = "CH56 0483 5012 3456 7800 9";
    second.clearing = "4835";
    second.postalAccount = "aucun";
    SetPayer(*other, second);
    doc->LinkEmployeesToGroups();
    const CDTAList orders = Orders(0);
    Employee(orders.GetAt(0), 1, 300);
    Employee(orders.GetAt(1), 2, 301);
    doc->LinkEmployeesToGroups();

    std::vector<std::string> entries;
    SummarizePayerAccounts(*doc, entries, Def(), 0, -1);
    ASSERT_EQ(entries.size(), 3u);
    CPayerData payer;
    CDTAList list;
    CollectPayments(*doc, entries[0], payer, Def(), list, 0, -1, false);
    ASSERT_EQ(list.GetCount(true), 1);
    EXPECT_EQ(payer.bankAccount, "CH93 0076 2011 6238 5295 7");
    EXPECT_EQ(payer.postalAccount, "10-12345-2");
    EXPECT_EQ(list.opaeImpossible, 0);
    const std::string file = Records(payer, list, PaymentKind::Dta);
    EXPECT_EQ(file.substr(69, 24), F("CH9300762011623852957", 24));

    list.RemoveAll();
    CollectPayments(*doc, entries[2], payer, Def(), list, 0, -1, false);
    ASSERT_EQ(list.GetCount(true), 1);
    EXPECT_EQ(list.GetAt(0).employee, 1);
    EXPECT_EQ(payer.bankAccount, "CH56 0483 5012 3456 7800 9");
    EXPECT_EQ(list.opaeImpossible, 1);
    EXPECT_EQ(list.GetAt(0).dta, 1);
}

// A payment run looks each employee up once through one pass over the
// list, not by walking the list from its head for every employee.
TEST_F(PaymentDocumentTest, APaymentRunWalksTheEmployeeListOnce)
{
    const CDTAList orders = Orders(0);
    const int count = 40;
    for (int i = 0; i < count; ++i)
        Employee(orders.GetAt(i % 4), i + 1);
    const uint64_t before = doc->GetEmployeeLookupSteps();
    std::vector<std::string> entries;
    EXPECT_EQ(SummarizePayerAccounts(*doc, entries, Def(), 0, -1), 2 * count);
    CPayerData payer;
    CDTAList list;
    CollectPayments(*doc, entries.at(0), payer, Def(), list, 0, -1, true);
    EXPECT_EQ(list.GetCount(true), count);
    EXPECT_EQ(list.GetAt(count - 1).employee, count - 1);
    EXPECT_LE(doc->GetEmployeeLookupSteps() - before, uint64_t(count));
}

}  // namespace
