#include "duzazore/exchange/CComptaRubriquesState.h"

#include <gtest/gtest.h>

#include "duzazore/entry/CCalculState.h"
#include "duzazore/exchange/PostingCommands.h"
#include "duzazore/exchange/tests/PostingDocument.h"
#include "testsupport/TestUi.h"

namespace {

using namespace posttest;
using norvale::testing::TestUi;
using State = CComptaRubriquesState;

const char* const kPlaceholder = "< Selon calcul ... >";

class CComptaRubriquesStateTest : public PostingDocumentTest {
protected:
    void SetUp() override
    {
        PostingDocumentTest::SetUp();
        doc->GetSettings().postingText = "/compta";
        doc->GetSettings().docSetting = 4;
    }
    int RowOf(rub::FieldId fieldId, const State& s) const
    {
        for (size_t i = 0; i < s.m_rows.size(); ++i)
            if (s.m_rows[i].fieldId == fieldId)
                return int(i);
        return -1;
    }
};

// Allowances, deductions with their employer's value, then bases; never a
// data item.
TEST_F(CComptaRubriquesStateTest, ListsThePostedSubFields)
{
    State s(*doc);
    s.Init();
    ASSERT_EQ(s.m_rows.size(), 4u);
    EXPECT_EQ(s.m_rows[0].fieldId, Value(kSalary));
    EXPECT_EQ(s.m_rows[1].fieldId, Value(kAvs));
    EXPECT_EQ(s.m_rows[2].fieldId, EValue(kAvs));
    EXPECT_EQ(s.m_rows[2].elements[State::kElementDebit], "5700");
    EXPECT_EQ(s.m_rows[3].fieldId, Value(kNet));
    EXPECT_EQ(s.m_row, 0);
    EXPECT_EQ(s.m_edits[State::kElementDebit], "5000");
    EXPECT_EQ(s.m_libelle, "Salaires");
    EXPECT_EQ(s.m_folder, "/compta");
    EXPECT_EQ(s.m_number, "4");
}

// A plain account goes to the editor as a text literal; a calculation
// makes the element read-only until it is emptied again.
TEST_F(CComptaRubriquesStateTest, CalculationOfAnElement)
{
    State s(*doc);
    s.Init();
    s.EditElement(State::kElementVat, "1000");
    std::string proposed;
    TestUi().ExpectDialog(CCalculState::kTemplate, platform::kOk, [&](platform::DialogState& d) {
        auto& c = static_cast<CCalculState&>(d);
        c.Open();
        proposed = c.Text();
        c.m_tokens = Calculation("@Donn\xE9"
                                 "e:Code")
                         .substr(1);
    });
    s.OnCalcul(State::kElementVat);
    EXPECT_EQ(proposed, "\"1000\"");
    EXPECT_EQ(s.m_edits[State::kElementVat], kPlaceholder);
    EXPECT_EQ(s.m_rows[0].elements[State::kElementVat], kPlaceholder);
    EXPECT_TRUE(s.IsReadOnly(State::kElementVat));
    EXPECT_FALSE(s.IsReadOnly(State::kElementDebit));
    // Typing elsewhere keeps the calculation.
    s.EditElement(State::kElementDebit, "5010");
    EXPECT_EQ(s.m_table.FindByNumber(Value(kSalary))->GetCodeTva(Value(kSalary), true)[0], '\x01');

    TestUi().ExpectDialog(CCalculState::kTemplate, platform::kOk,
                          [](platform::DialogState& d) { static_cast<CCalculState&>(d).m_tokens.clear(); });
    s.OnCalcul(State::kElementVat);
    EXPECT_EQ(s.m_edits[State::kElementVat], "");
    EXPECT_FALSE(s.IsReadOnly(State::kElementVat));
    EXPECT_EQ(s.m_focus, State::kVat);
}

// OK hands the definitions to the document; with the posting library
// chosen, the folder and number stay as they were.
TEST_F(CComptaRubriquesStateTest, OkStoresDefinitionsAndTheWayOut)
{
    doc->GetSettings().accountingLink = 0;
    int menuChanges = 0;
    TestUi().ExpectDialog(State::kTemplate, platform::kOk, [&](platform::DialogState& d) {
        auto& s = static_cast<State&>(d);
        s.SelectRow(RowOf(EValue(kAvs), s));
        s.EditElement(State::kElementAnalytic, "A1");
        s.m_mode = kPostGroups;
        s.m_secure = true;
        s.m_folder = "/ailleurs";
        s.m_number = "9";
        s.OnOK();
    });
    OnComptabilisation(*doc, [&] { ++menuChanges; });
    EXPECT_EQ(Item(kAvs).GetCompteAnalytique(EValue(kAvs), true), "A1");
    EXPECT_EQ(Item(kAvs).GetModeCompta(EValue(kAvs)), kPostGroups);
    EXPECT_TRUE(doc->HasPostingLink());
    EXPECT_EQ(menuChanges, 1);
    EXPECT_EQ(doc->GetSettings().postingText, "/compta");
    EXPECT_EQ(doc->GetSettings().docSetting, 4);

    TestUi().ExpectDialog(State::kTemplate, platform::kOk, [&](platform::DialogState& d) {
        auto& s = static_cast<State&>(d);
        s.m_secure = false;
        s.m_folder = "/ailleurs";
        s.m_number = "x";
        s.OnOK();
    });
    OnComptabilisation(*doc, [&] { ++menuChanges; });
    EXPECT_EQ(doc->GetSettings().postingText, "/ailleurs");
    EXPECT_EQ(doc->GetSettings().docSetting, 1);
    EXPECT_EQ(menuChanges, 2);
}

TEST_F(CComptaRubriquesStateTest, BrowsingKeepsTheFolderOfEitherSeparator)
{
    State s(*doc);
    s.Init();
    EXPECT_EQ(s.BrowseFileName(), "/compta/sal00004.txt");
    s.OnBrowsed("/home/anne/compta/sal00004.txt");
    EXPECT_EQ(s.m_folder, "/home/anne/compta/");
    s.OnBrowsed("C:\\compta\\sal1.txt");
    EXPECT_EQ(s.m_folder, "C:\\compta\\");
}

}  // namespace
