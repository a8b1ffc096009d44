/*
 * Drives the calculation editor's state without a window, by reporting text and caret as its edit
 * field would. The first fixture works on a document to which it adds item 100, and covers typing
 * aids, completion, OK with its error caret, the caption and the dialog's cancel path. The second
 * loads a copy of the model document and sends its calculations from tokens to text and back,
 * expecting identical tokens.
 */
#include "duzazore/entry/CCalculState.h"

#include <filesystem>
#include <iostream>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/entry/tests/EntryTestDocument.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"

namespace {

using entrytest::EntryTest;
using Key = CCalculState::EditKey;

class CCalculStateTest : public EntryTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the item and the state both need its document.
        EntryTest::SetUp();
        AddItem(100, rub::kIndemnite, 0, "Salaire horaire");
        state = std::make_unique<CCalculState>(doc.get(), &doc->GetTable());
    }
    void TearDown() override
    {
        // The state was given pointers to the document and its table, so it is released before the
        // base class tears down.
        state.reset();
        EntryTest::TearDown();
    }
    void Open(const std::string& source = std::string())
    {
        // The tokens are set before Open, which makes the editable text from them.
        state->m_tokens = source.empty() ? std::string() : Compile(source);
        state->Open();
    }
    // Types text at the caret, as the field reports it.
    void Type(const std::string& text)
    {
        std::string now = state->Text();
        // Text goes in at the end of the selection, nothing is replaced, and the whole new text is
        // reported with the caret just after the insertion.
        const int at = state->SelEnd();
        now.insert(size_t(at), text);
        state->SetEdit(now, at + int(text.size()), at + int(text.size()));
    }
    void Put(const std::string& text, int caret) { state->SetEdit(text, caret, caret); }

    std::unique_ptr<CCalculState> state;
};

TEST_F(CCalculStateTest, EditingAids)
{
    Open();
    // SI(;;) from "Test" leaves the caret after "SI(".
    state->SelectCategory(401);
    ASSERT_EQ(state->Operations().front().text, "SI(;;)");
    Put("x ", 2);
    state->InsertOperation(state->Operations().front().slot);
    EXPECT_EQ(state->Text(), "x SI(;;)");
    // Two characters stood before the insertion and "SI(" adds three, so the caret is at 5, where
    // the first argument belongs.
    EXPECT_EQ(state->SelEnd(), 5);
    // Enter keeps the indentation of the line.
    Put("a\n    b", 7);
    // The caret at 7 is the end of the text; the line break and four copied blanks move it to 12.
    EXPECT_EQ(state->OnKey(Key::kEnter, false), CCalculState::Key::kHandled);
    EXPECT_EQ(state->Text(), "a\n    b\n    ");
    EXPECT_EQ(state->SelEnd(), 12);
    // With the second argument true, Enter means OK instead of a new line, and Tab further down is
    // left to its default handling.
    EXPECT_EQ(state->OnKey(Key::kEnter, true), CCalculState::Key::kOk);
    // Tab after five characters of a line: three blanks.
    Put("zz\nabcde", 8);
    // The column is counted from the last line break: caret 8 less the three characters "zz" and
    // the break is 5, and three blanks bring the line to 8.
    state->OnKey(Key::kTab, false);
    EXPECT_EQ(state->Text(), "zz\nabcde   ");
    EXPECT_EQ(state->OnKey(Key::kTab, true), CCalculState::Key::kDefault);
    // Up and Down move the caret themselves outside a completion.
    EXPECT_EQ(state->OnKey(Key::kUp, false), CCalculState::Key::kDefault);
}

TEST_F(CCalculStateTest, CompletionFollowsTheTypedWord)
{
    Open();
    // Letters arrive one call at a time, as from a keyboard, so the completion can follow the word
    // as it grows.
    Type("s");
    Type("a");
    Type("l");
    EXPECT_TRUE(state->Completing());
    EXPECT_EQ(state->SearchText(), "sal");
    EXPECT_EQ(state->Categories().Preset(), CRubriqueCategories::kContextuelPreset);
    CMyListState& list = state->List();
    ASSERT_GT(list.GetCount(), 0);
    // The first letter is left out of the search text so that "Salaire" and "salaire" both match.
    for (int row = 0; row < list.GetCount(); ++row)
        EXPECT_NE(list.GetItemString(row, 3).find("alaire"), std::string::npos) << row;
    // Up at the end of the typed word goes to the list; the field replaces the word.
    for (int row = 0; row < list.GetCount(); ++row) {
        // Stands in for the user picking the row; the id expected below shows that the selection
        // reached the state.
        if (list.GetItemString(row, 3) == "Salaire horaire")
            list.OnItemChanged(row, 0);
    }
    EXPECT_EQ(state->SelectedFieldId(), rub::MakeFieldId(100, rub::kValeur));
    // OK from the list inserts the field in place of the typed "sal"; had it been added after it,
    // the text would begin with "sal".
    EXPECT_EQ(state->OnOK(true), CCalculState::OkResult::kInserted);
    EXPECT_EQ(state->Text(), "@Ind:Salaire horaire");
    EXPECT_FALSE(state->Completing());
    EXPECT_EQ(state->SearchText(), "");

    // A digit or operator ends the completion and empties the search.
    state->Clear();
    Type("ab");
    EXPECT_TRUE(state->Completing());
    Type("+");
    EXPECT_FALSE(state->Completing());
    EXPECT_EQ(state->SearchText(), "");
    // Inside a quoted text nothing starts.
    Put("\"abc\"", 5);
    // The second text has an "x" typed between the quotes with the caret right behind it, which
    // outside quotes would start a completion.
    Put("\"abxc\"", 4);
    EXPECT_FALSE(state->Completing());
    EXPECT_EQ(state->SearchText(), "");
}

TEST_F(CCalculStateTest, OkCompilesAndPlacesTheCaretAtTheError)
{
    Open();
    // An empty calculation is valid and gives empty tokens.
    EXPECT_EQ(state->OnOK(false), CCalculState::OkResult::kAccepted);
    EXPECT_EQ(state->m_tokens, "");

    // An accented word and line breaks before the unknown reference do not
    // shift the caret.
    const std::string text = "\"\xE9t\xE9\" +\n\n@Ind:Inconnu";
    // The caret starts at 0, so finding it at the "@", position 9, proves that the refusal moved
    // it. Each accented letter is one byte in this text.
    Put(text, 0);
    Ui().ExpectMessage(kCalcMsgIncorrect);
    // A marker value shows that a refused text leaves the former tokens alone.
    state->m_tokens = "untouched";
    EXPECT_EQ(state->OnOK(false), CCalculState::OkResult::kRefused);
    EXPECT_EQ(state->SelEnd(), int(text.find('@')));
    EXPECT_EQ(state->m_tokens, "untouched");

    Put("@Ind:Salaire horaire * 2", 0);
    EXPECT_EQ(state->OnOK(false), CCalculState::OkResult::kAccepted);
    EXPECT_EQ(state->m_tokens, Compile("@Ind:Salaire horaire * 2"));
}

TEST_F(CCalculStateTest, CaptionNamesTheTitle)
{
    EXPECT_EQ(state->Caption(), LangString(13900000));
    state->m_title = "Salaire";
    EXPECT_EQ(state->Caption(), "Calcul \xE0 effectuer pour Salaire");
}

TEST_F(CCalculStateTest, CancelLeavesTheCallersTokens)
{
    std::string tokens = Compile("1 + 2");
    // The dialog's own OK runs and accepts "3", yet the dialog closes with Cancel. The caller's
    // tokens must still be those of "1 + 2": only the closing result decides whether they are
    // replaced, as the second run with OK shows.
    Ui().ExpectDialog(CCalculState::kTemplate, platform::kCancel, [](platform::DialogState& s) {
        auto& calc = dynamic_cast<CCalculState&>(s);
        calc.Open();
        calc.SetEdit("3", 1, 1);
        calc.OnOK(false);
    });
    EXPECT_FALSE(CCalculState::Edit(doc.get(), &doc->GetTable(), "Titre", tokens));
    EXPECT_EQ(tokens, Compile("1 + 2"));
    Ui().ExpectDialog(CCalculState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& calc = dynamic_cast<CCalculState&>(s);
        calc.Open();
        calc.SetEdit("3", 1, 1);
        calc.OnOK(false);
    });
    EXPECT_TRUE(CCalculState::Edit(doc.get(), &doc->GetTable(), "Titre", tokens));
    EXPECT_EQ(tokens, "3");
}

class CCalculModelTest : public PayrollStateTest {
protected:
    // True when the tokens reference a field that has no display name (the
    // decompiled text cannot show it, so it cannot come back).
    static bool HasUnnamedReference(const CRubriqueTable& table, const std::string& tokens)
    {
        // A reference is the marker byte, the item's identifier and one digit for the sub-field.
        // The bound ensures that all of it lies within the tokens before it is read.
        for (size_t i = 0; i + kCalcRefTokenSize <= tokens.size(); ++i) {
            if (tokens[i] != kCalcRefByte)
                continue;
            const CRubrique* item = table.FindById(tokens.substr(i + 1, kCalcIdentLength));
            const int k = tokens[i + 1 + kCalcIdentLength] - '0';
            // An identifier that finds no item does not count as unnamed; such a calculation goes
            // on to the round trip.
            if (item != nullptr &&
                item->GetName(rub::MakeFieldId(item->GetNumero(), k) | rub::FieldId(rub::kNameWithPrefix))
                    .empty())
                return true;
        }
        return false;
    }
};

TEST_F(CCalculModelTest, EveryCalculationOfTheModelComesBackUnchanged)
{
    CDuzazoreDoc model;
    const std::string copy = norvale::testing::TestRoot() + "/MODELE6.SAL6";
    // The model is loaded from a copy in the test folder, not from the program folder; a copy left
    // by an earlier run is overwritten.
    std::filesystem::copy_file(platform::ProgramFolder() + "/MODELE6.SAL6", copy,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(model.LoadFile(copy));
    int count = 0;
    int unnamed = 0;
    for (CRubrique* item = model.GetTable().GetFirst(); item; item = item->GetNext()) {
        // Codes 1 to 12 are tried on each item; those without a calculation, or with an empty one,
        // are skipped below and not counted.
        for (int code = 1; code <= 12; ++code) {
            CCalcul* calcul = nullptr;
            const rub::FieldId id = rub::MakeFieldId(item->GetNumero(), code);
            if (!item->GetCalcul(id, calcul) || calcul == nullptr || calcul->IsEmpty())
                continue;
            // Known: the model gives some bases a determinant or a quantity,
            // which have no display name on a base.
            if (HasUnnamedReference(model.GetTable(), calcul->GetText())) {
                ++unnamed;
                continue;
            }
            // A new state for each calculation keeps text, caret and search of one from reaching
            // the next. Tokens and context field are set before Open, which uses the tokens.
            CCalculState state(&model, &model.GetTable());
            state.m_tokens = calcul->GetText();
            state.m_contextFieldId = id;
            state.Open();
            // A refused text ends the test at once, naming the field and its text; differing
            // tokens are only recorded, so that the remaining calculations are still compared.
            ASSERT_EQ(state.OnOK(false), CCalculState::OkResult::kAccepted)
                << item->GetName(id) << ": " << state.Text();
            EXPECT_EQ(state.m_tokens, calcul->GetText()) << item->GetName(id);
            ++count;
        }
    }
    // Guards against passing without having compared anything, for instance if the model loaded
    // with few or no calculations.
    EXPECT_GT(count, 20);
    std::cout << count << " calculations back unchanged, " << unnamed << " with an unnamed reference\n";
}

}  // namespace
