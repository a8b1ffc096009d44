/*
 * Tests the fund editor against a document list of three funds, with message boxes answered by a
 * scripted test interface. An expected message and its answer are queued before the call that
 * raises it, and the boxes shown can be looked at afterwards. The cases cover the yearly display
 * of amounts, the working copy, brackets, the naming rules, deletion and the fields that turn
 * typed text into stored values.
 */
#include "duzazore/document/CAssuranceEditor.h"

#include <gtest/gtest.h>

#include "duzazore/core/CLangState.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

class CAssuranceEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        // Appended out of order and in mixed case, so a sorted list can be told from the
        // document's own order, where "alpha" is at index 1.
        for (const char* name : {"Zeta", "alpha", "Beta"})
            m_document.Append(std::make_unique<CAssurance>())->SetName(name);
    }
    // The language state is shared by the whole process, so it is reset after each test.
    void TearDown() override { CLangState::Instance().Reset(); }

    static std::vector<std::string> Names(const CAssuranceEditor& editor)
    {
        std::vector<std::string> names;
        for (const CAssurance* fund : editor.SortedFunds())
            names.push_back(fund->GetName());
        return names;
    }

    CAssuranceList m_document;
};

// With annual amounts on, showing multiplies by 12 and rounds to 0.05, and storing divides by 12:
// 6450.00 is shown as 77400 and comes back as 6450. Empty values stay empty both ways.
TEST_F(CAssuranceEditorTest, AnnualAmountsAreShownTimesTwelveAndStoredBack)
{
    CAssuranceEditor editor(CAssuranceEditor::kLpp, m_document, true);
    EXPECT_EQ(editor.ShowAmount(Fract64(645000, 2)), Fract64(645000, 2));
    editor.SetAnnualAmounts(true);
    EXPECT_EQ(editor.ShowAmount(Fract64(645000, 2)), Fract64(77400));
    EXPECT_EQ(editor.StoreAmount(Fract64(77400)), Fract64(6450));
    EXPECT_EQ(editor.ShowAmount(Fract64(10021, 2)), Fract64(120250, 2));  // 1202.52 to 0.05
    EXPECT_EQ(editor.ShowAmount(Fract64(1002, 2)), Fract64(12025, 2));    // 120.24 to 0.05
    EXPECT_EQ(editor.ShowAmount(Fract64(18125, 5)), Fract64(220, 2));     // 2.175: half up
    EXPECT_TRUE(editor.ShowAmount(Fract64::NaN()).IsNaN());
    EXPECT_TRUE(editor.StoreAmount(Fract64::NaN()).IsNaN());
}

// Changes reach the document only through CopyBack, which keeps the document's order and the
// funds' identifiers. The selected "alpha" must therefore be another object than the document's
// entry at index 1.
TEST_F(CAssuranceEditorTest, WorksOnACopyInAlphabeticalOrder)
{
    CAssuranceEditor editor(CAssuranceEditor::kSickness, m_document, false);
    EXPECT_EQ(Names(editor), (std::vector<std::string>{"alpha", "Beta", "Zeta"}));
    ASSERT_NE(editor.GetSelected(), nullptr);
    EXPECT_EQ(editor.GetSelected()->GetName(), "alpha");
    EXPECT_NE(editor.GetSelected(), m_document.GetAt(1));
    editor.GetSelected()->SetName("changed");
    EXPECT_EQ(m_document.GetAt(1)->GetName(), "alpha");
    editor.CopyBack(m_document);
    EXPECT_EQ(m_document.GetAt(1)->GetName(), "changed");
    EXPECT_EQ(m_document.GetAt(1)->GetIdent(), editor.GetList().GetAt(1)->GetIdent());
}

// Bracket numbers count from 0, so SelectBracket(2) makes the third one along with the second
// before it. Selecting a fund goes back to bracket 0, and number 5 is refused without moving the
// selection.
TEST_F(CAssuranceEditorTest, BracketsAreCreatedWhenSelected)
{
    CAssuranceEditor editor(CAssuranceEditor::kLpp, m_document, true);
    EXPECT_TRUE(editor.FundFieldsEditable());
    editor.SelectBracket(2);
    EXPECT_EQ(editor.GetBracket(), 2);
    EXPECT_FALSE(editor.FundFieldsEditable());
    ASSERT_NE(editor.GetSelected()->GetContinuation(), nullptr);
    EXPECT_EQ(editor.GetBracketRecord(), editor.GetSelected()->GetBracket(2));
    editor.Select(editor.SortedFunds().back());
    EXPECT_EQ(editor.GetBracket(), 0);
    editor.SelectBracket(5);  // there is no sixth bracket
    EXPECT_EQ(editor.GetBracket(), 0);
}

// Names are compared without regard to case, so "ALPHA" collides with "alpha", and the message
// quotes the name as typed. A fund that is created becomes the selected one.
TEST_F(CAssuranceEditorTest, CreateRefusesANameAlreadyListed)
{
    CAssuranceEditor editor(CAssuranceEditor::kLpp, m_document, true);
    TestUi().ExpectMessage(CAssuranceEditor::kLppExists);
    EXPECT_EQ(editor.Create("ALPHA"), nullptr);
    EXPECT_NE(TestUi().Boxes().back().text.find("\"ALPHA\""), std::string::npos);
    CAssurance* fund = editor.Create("Gamma");
    ASSERT_NE(fund, nullptr);
    EXPECT_EQ(editor.GetSelected(), fund);
    EXPECT_EQ(editor.GetList().GetCount(), 4);
}

TEST_F(CAssuranceEditorTest, RenameRules)
{
    CAssuranceEditor editor(CAssuranceEditor::kSickness, m_document, false);  // "alpha" selected
    EXPECT_FALSE(editor.CanRename("   "));
    // Blanks around the text are dropped first, which leaves the present name and nothing to
    // rename.
    EXPECT_FALSE(editor.CanRename(" alpha "));
    EXPECT_TRUE(editor.CanRename("Alpha"));
    // Its own name in other case is still a listed name.
    TestUi()
        .ExpectMessage(CAssuranceEditor::kSicknessExists)
        .ExpectMessage(CAssuranceEditor::kSicknessExists);
    EXPECT_FALSE(editor.Rename("Alpha"));
    EXPECT_FALSE(editor.Rename("beta"));
    EXPECT_TRUE(editor.Rename("  Omega "));
    EXPECT_EQ(editor.GetSelected()->GetName(), "Omega");
    EXPECT_EQ(Names(editor), (std::vector<std::string>{"Beta", "Omega", "Zeta"}));
}

// A refused question leaves the list as it was. After a confirmed deletion the selection passes to
// "Beta", the first of those left.
TEST_F(CAssuranceEditorTest, DeleteAsksWithNoAsDefault)
{
    CAssuranceEditor editor(CAssuranceEditor::kLpp, m_document, true);
    TestUi().ExpectMessage(CAssuranceEditor::kAskDeleteLpp, platform::kNo);
    EXPECT_FALSE(editor.Delete());
    EXPECT_EQ(TestUi().Boxes().back().defaultButton, 1);
    EXPECT_EQ(editor.GetList().GetCount(), 3);
    TestUi().ExpectMessage(CAssuranceEditor::kAskDeleteLpp, platform::kYes);
    EXPECT_TRUE(editor.Delete());
    EXPECT_EQ(Names(editor), (std::vector<std::string>{"Beta", "Zeta"}));
    EXPECT_EQ(editor.GetSelected()->GetName(), "Beta");

    CAssuranceList none;
    CAssuranceEditor empty(CAssuranceEditor::kSickness, none, false);
    EXPECT_FALSE(empty.ControlsEnabled());
    EXPECT_FALSE(empty.Delete());  // without a selection nothing is asked
}

TEST_F(CAssuranceEditorTest, FieldsShowAndStoreAmountsByTheFactor)
{
    CAssuranceEditor editor(CAssuranceEditor::kLpp, m_document, true);
    const auto field = [&editor](int id) {
        for (const CAssuranceEditor::Field& f : editor.Fields()) {
            if (f.id == id)
                return f;
        }
        // ADD_FAILURE does not stop the test, so the lambda still has to return some field.
        ADD_FAILURE() << id;
        return editor.Fields().front();
    };
    const CAssuranceEditor::Field maximum = field(1210);
    const CAssuranceEditor::Field maxAge = field(1202);
    const CAssuranceEditor::Field womenRate = field(1199);
    // Stored while amounts are still monthly, so 6450 goes in unchanged and is shown as 77400 once
    // the factor is on.
    editor.StoreField(maximum, "6450");
    editor.SetAnnualAmounts(true);
    EXPECT_EQ(editor.FieldValue(maximum), Fract64(77400));
    // The apostrophe is a thousands separator, and 77400 divided by 12 is stored as 6450.
    editor.StoreField(maximum, "77'400.00");
    EXPECT_EQ(editor.GetSelected()->GetStored(CAssurance::kMaximum, CAssurance::kMan), Fract64(6450));
    // Ages are whole numbers; a text without digits is the empty value.
    editor.StoreField(maxAge, "64.9 ans");
    EXPECT_EQ(editor.GetSelected()->GetMaxAge(CAssurance::kMan), 64);
    editor.StoreField(womenRate, "-");
    EXPECT_TRUE(editor.FieldValue(womenRate).IsNaN());
    // Fund-wide values belong to the first bracket.
    editor.SelectBracket(1);
    // With the second bracket selected the typed 1 is not taken, and the maximum still reads 6450
    // times 12.
    editor.StoreField(maximum, "1");
    EXPECT_EQ(editor.FieldValue(maximum), Fract64(77400));
    // A rate belongs to the selected bracket and is stored as typed, without the division by 12
    // that amounts get.
    editor.StoreField(womenRate, "7.5");
    EXPECT_EQ(editor.GetSelected()->GetBracket(1)->GetStored(CAssurance::kRate, CAssurance::kWoman),
              Fract64(75, 1));
}

}  // namespace
