#include "duzazore/exchange/PaymentCommand.h"

#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/exchange/CDTAListState.h"
#include "duzazore/exchange/CheckPayee.h"
#include "duzazore/exchange/CDTADefState.h"
#include "duzazore/exchange/CPaiementState.h"
#include "duzazore/exchange/PaymentCollection.h"
#include "duzazore/exchange/tests/PaymentDocument.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace paytest;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestRoot;
using norvale::testing::TestUi;

class PaymentCommandTest : public PaymentDocumentTest {
protected:
    void SetUp() override
    {
        PaymentDocumentTest::SetUp();
        const CDTAList orders = Orders(0);
        for (int i : {0, 1, 3})
            Employee(orders.GetAt(i), i + 1);
        doc->SetCurrentEmployeePeriod(0, 0);
    }
};

// The clerk pays January: the bank file, then the postal file, and the
// dialog comes back with everything paid.
TEST_F(PaymentCommandTest, ClerkPaysTheMonth)
{
    const std::string dta = TestRoot() + "/janvier.dta";
    const std::string opae = TestRoot() + "/janvier.sog";
    TestUi()
        .ExpectDialog(CPaiementState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) {
                          auto& c = static_cast<CPaiementState&>(s);
                          EXPECT_EQ(c.m_dateText, "25.01.2025");
                          const std::vector<std::string> lines = c.AccountLines();
                          ASSERT_EQ(lines.size(), 2u);
                          EXPECT_EQ(lines[size_t(c.m_entryChoice)],
                                    "CH93 0076 2011 6238 5295 7 (2 \xE0 payer, 1 \xE9ventuel)");
                          EXPECT_EQ(lines[1], "10-12345-2 (1 \xE0 payer, 2 \xE9ventuels)");
                          EXPECT_EQ(c.PayerText(), "B\xE9"
                                                   "dat & Fils SA\nRue du Lac 12, Case postale 40\n"
                                                   "2000 Neuch\xE2tel");
                          EXPECT_TRUE(c.OkEnabled());
                          c.m_dateText = "27.1.25";
                          EXPECT_TRUE(c.OnOK());
                      })
        .ExpectDialog(CDTAListState::kTemplate, platform::kCancel,
                      [](platform::DialogState& s) {
                          auto& l = static_cast<CDTAListState&>(s);
                          ASSERT_EQ(l.m_rows.size(), 3u);
                          EXPECT_EQ(l.m_dateText, "27.01.2025");
                          EXPECT_EQ(l.CountText(PaymentKind::Dta), "2/3");
                          EXPECT_EQ(l.TotalText(PaymentKind::Dta), "6'734.50");
                          EXPECT_EQ(l.TotalText(PaymentKind::Opae), "2'750.00");
                          EXPECT_EQ(l.CancelText(), "Annuler");
                          l.OnWrite(PaymentKind::Dta);
                          EXPECT_FALSE(l.m_closed);  // the postal order is left
                          EXPECT_EQ(l.CancelText(), "&Termine");
                          EXPECT_FALSE(l.WriteEnabled(PaymentKind::Dta));
                          l.OnWrite(PaymentKind::Opae);
                          EXPECT_TRUE(l.m_closed);
                      })
        .ExpectFileChoice(dta)
        .ExpectMessage(42155)
        .ExpectFileChoice(opae)
        .ExpectMessage(42155)
        .ExpectDialog(CPaiementState::kTemplate, platform::kCancel, [](platform::DialogState& s) {
            auto& c = static_cast<CPaiementState&>(s);
            EXPECT_EQ(c.AccountLines().at(0),
                      "CH93 0076 2011 6238 5295 7 (0 \xE0 payer, 3 d\xE9j\xE0 pay\xE9s)");
            EXPECT_FALSE(c.OkEnabled());
            c.m_redo = true;
            EXPECT_TRUE(c.OkEnabled());
        });
    OnFichierDTA(*doc);
    EXPECT_TRUE(TestUi().Verify());
    const std::string dtaFile = ReadFileBytes(dta);
    EXPECT_EQ(dtaFile.size(), size_t(130 * (4 + 5 + 1)));
    EXPECT_EQ(dtaFile.substr(38, 5), "BEDAT");  // the company's sender identification
    EXPECT_EQ(ReadFileBytes(opae).size(), size_t(702 * 3));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetPaidMarkers(*doc, i, 0), 256u) << i;
    EXPECT_NE(doc->IsModified(), 0);
    EXPECT_EQ(doc->GetSettings().paymentSetting1, uint32_t(Day(2025, 1, 27)));
    EXPECT_EQ(doc->GetSettings().paymentSetting2, uint32_t(Day(2025, 1, 24)));
}

// The processing date proposed is tomorrow, whichever the file's year and
// period (2025, January current): a payment run in December for a file of
// the next year is not dated at the end of its January; choosing another
// period leaves the date as it is.
TEST_F(PaymentCommandTest, ProposedDateIsTomorrow)
{
    struct Case {
        int32_t today;
        const char* proposed;
    } cases[] = {
        {Day(2025, 1, 24), "25.01.2025"},  {Day(2024, 12, 31), "01.01.2025"},
        {Day(2024, 12, 15), "16.12.2024"}, {Day(2025, 12, 31), "01.01.2026"},
        {Day(2026, 3, 10), "11.03.2026"},
    };
    for (const Case& c : cases) {
        CPaiementState choice(*doc, c.today);
        choice.Init();
        EXPECT_EQ(choice.m_dateText, c.proposed) << c.today;
        choice.SetPeriod(11);
        EXPECT_EQ(choice.m_dateText, c.proposed) << c.today;
    }
}

// The date the clerk chose is the document's processing date: the order
// list shows it, and the payment dialog offers it again in the next round
// rather than tomorrow.
TEST_F(PaymentCommandTest, ClerksDateIsKeptForTheNextRound)
{
    TestUi()
        .ExpectDialog(CPaiementState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) {
                          auto& c = static_cast<CPaiementState&>(s);
                          c.SetPeriod(0);
                          c.m_dateText = "3.2.25";
                          EXPECT_TRUE(c.OnOK());
                      })
        .ExpectDialog(CDTAListState::kTemplate, platform::kCancel,
                      [](platform::DialogState& s) {
                          EXPECT_EQ(static_cast<CDTAListState&>(s).m_dateText, "03.02.2025");
                      })
        .ExpectDialog(CPaiementState::kTemplate, platform::kCancel, [](platform::DialogState& s) {
            EXPECT_EQ(static_cast<CPaiementState&>(s).m_dateText, "03.02.2025");
        });
    OnFichierDTA(*doc);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(doc->GetSettings().paymentSetting1, uint32_t(Day(2025, 2, 3)));
}

TEST_F(PaymentCommandTest, ClosingChangesNothing)
{
    TestUi().ExpectDialog(CPaiementState::kTemplate, platform::kCancel);
    OnFichierDTA(*doc);
    EXPECT_EQ(doc->IsModified(), 0);
    EXPECT_EQ(GetPaidMarkers(*doc, 0, 0), 0u);
}

// A salary made before a company or group value it reads changed is paid
// as it was made only once the clerk, told whose, goes on.
TEST_F(PaymentCommandTest, SalariesMadeBeforeAChangeAreNamedBeforeTheyArePaid)
{
    constexpr int kMsgStaleSalaries = 47307;
    CValueSet* stale = doc->GetEmployee(1);
    stale->MarkSalaryStale(0);
    const std::string name = doc->FormatEmployeeName(stale);
    const auto pay = [](platform::DialogState& s) { EXPECT_TRUE(static_cast<CPaiementState&>(s).OnOK()); };
    for (const int answer : {platform::kNo, platform::kYes}) {
        SCOPED_TRACE(answer);
        TestUi()
            .ExpectDialog(CPaiementState::kTemplate, platform::kOk, pay)
            .ExpectMessage(kMsgStaleSalaries, answer);
        if (answer == platform::kYes)
            TestUi()
                .ExpectDialog(CDTAListState::kTemplate, platform::kCancel)
                .ExpectDialog(CPaiementState::kTemplate, platform::kCancel);
        OnFichierDTA(*doc);
        EXPECT_TRUE(TestUi().Verify());
        const std::vector<platform::MessageBoxRequest> boxes = TestUi().Boxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.back().text.find(name), std::string::npos) << boxes.back().text;
        EXPECT_EQ(boxes.back().text.find(doc->FormatEmployeeName(doc->GetEmployee(0))), std::string::npos);
    }
}

TEST_F(PaymentCommandTest, ListClicksAndMarks)
{
    CPayerData payer = Payer();
    CDTAList list;
    std::vector<std::string> entries;
    SummarizePayerAccounts(*doc, entries, Def(), 0, -1);
    CollectPayments(*doc, entries.at(0), payer, Def(), list, 0, -1, false);
    CDTAListState l(*doc, list, payer, 0);
    l.Init();
    list.dtaImpossible = 1;
    TestUi().ExpectMessage(627);
    l.OnClick(2, CDTAListState::kDtaColumn);  // the postal order cannot go to the bank file
    EXPECT_EQ(list.GetAt(2).opae, 1);
    l.OnClick(0, CDTAListState::kOpaeColumn);
    EXPECT_EQ(list.GetAt(0).opae, 1);
    EXPECT_EQ(list.GetAt(0).dta, 0);
    l.OnMarkNone();
    EXPECT_FALSE(l.WriteEnabled(PaymentKind::Dta) || l.WriteEnabled(PaymentKind::Opae));
    list.dtaImpossible = 0;
    l.OnMarkAll();  // the bank orders with a clearing number go to the bank
    EXPECT_EQ(list.GetAt(0).dta, 1);
    EXPECT_EQ(list.GetAt(2).opae, 1);
    list.GetAt(1).error = kMsgNoPayeeTown;
    TestUi().ExpectMessage(kMsgNoPayeeTown);
    l.OnClick(1, CDTAListState::kDtaColumn);
    EXPECT_EQ(l.GetRowState(1), CDTAListState::RowState::Error);
}

TEST_F(PaymentCommandTest, ConfigureAddsRenamesAndRemovesDefinitions)
{
    CPaiementState c(*doc, Day(2025, 1, 24));
    c.Init();
    ASSERT_EQ(c.m_definitions.size(), 2u);  // "Salaires" and "autre..."
    EXPECT_EQ(c.m_definitions[1].first, "autre...");
    c.SetDefinition(1);
    EXPECT_FALSE(c.OkEnabled());
    TestUi().ExpectDialog(CDTADefState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& d = static_cast<CDTADefState&>(s);
        EXPECT_EQ(d.m_name, "Nouvelle");
        EXPECT_EQ(d.m_def.GetId(), 512u);
        d.m_name = "Avances";
        d.m_regroup = true;
        d.OnOK();
    });
    c.OnConfigure();
    ASSERT_NE(doc->GetPaymentDef(1), nullptr);
    EXPECT_EQ(doc->GetPaymentDef(1)->GetName().GetText(0, 0), "Avances");
    EXPECT_TRUE(doc->GetPaymentDef(1)->GetRegroup());
    EXPECT_EQ(c.m_definitionLine, 1);
    EXPECT_EQ(c.m_definitions.size(), 3u);

    TestUi().ExpectDialog(CDTADefState::kTemplate, platform::kOk,
                          [](platform::DialogState& s) { static_cast<CDTADefState&>(s).m_name.clear(); });
    c.OnConfigure();
    EXPECT_EQ(doc->GetPaymentDef(1), nullptr);
    EXPECT_EQ(c.m_definitions.size(), 2u);
}

// An IBAN typed as the text of a bank account's calculation is checked
// there, with a message naming the account.
TEST_F(PaymentCommandTest, DefinitionRefusesAnIbanTextThatFailsItsCheck)
{
    CDTADefState state(Def(), "Salaires");
    const std::string before = Def().GetCalcul(CDTADef::kPayerBankAccount).GetText();
    const auto typed = [&](const char* source) {
        std::string tokens;
        int error = -1;
        EXPECT_EQ(CompileCalc(nullptr, &doc->GetTable(), source, tokens, error), 1) << source;
        TestUi().ExpectDialog(CCalculState::kTemplate, platform::kOk, [tokens](platform::DialogState& s) {
            dynamic_cast<CCalculState&>(s).m_tokens = tokens;
        });
        return tokens;
    };
    typed("\"CH93 0076 2011 6238 5295 8\"");  // check digits: 28 modulo 97, not 1
    TestUi().ExpectMessageText("N\xB0 compte bancaire du donneur d'ordre : l'IBAN est incorrect");
    EXPECT_FALSE(state.EditCalculation(1026));
    EXPECT_EQ(Def().GetCalcul(CDTADef::kPayerBankAccount).GetText(), before);
    const std::string valid = typed("\"CH93 0076 2011 6238 5295 7\"");
    EXPECT_TRUE(state.EditCalculation(1026));
    EXPECT_EQ(Def().GetCalcul(CDTADef::kPayerBankAccount).GetText(), valid);
}

TEST_F(PaymentCommandTest, EnabledWhenWritableAndSetUpOrInMakerMode)
{
    EXPECT_FALSE(PaymentCommandEnabled(*doc));  // the company's bank data are missing
    CDocumentContext::Get().makerMode = true;
    EXPECT_TRUE(PaymentCommandEnabled(*doc));
    CDocumentContext::Get().makerMode = false;
}

}  // namespace
