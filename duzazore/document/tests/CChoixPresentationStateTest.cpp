// The presentation list: names made unique, the limits of the table, copy
// on write until OK, deletion, duplication and import with its question.
#include "duzazore/document/CChoixPresentationState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CRemplacePresentationState.h"
#include "duzazore/document/tests/NewDocumentTest.h"
#include "duzazore/layout/CGraList.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;
using State = CChoixPresentationState;

// Each test fills slots of the inherited document with Add, builds a State over that document and
// drives the state directly, without opening the list's own dialog. Changes collect in the state
// and reach the document when the answer from TakeAnswer() is handed to ChoosePresentation(), so
// the tests compare state.Presentation() with doc->GetPresentation() to see which side has
// changed.
class CChoixPresentationStateTest : public NewDocumentTest {
protected:
    // Puts a presentation straight into the document's slot and returns a pointer that the
    // document owns. With an empty ident the list keeps whatever identifier it already had.
    CGraList* Add(int slot, const std::string& name, bool model = false, const std::string& ident = {})
    {
        auto list = std::make_unique<CGraList>();
        list->SetNameText(name, 0);
        list->SetModel(model);
        if (!ident.empty())
            list->SetIdent(ident);
        // Taken before the move, because list is null afterwards.
        CGraList* raw = list.get();
        doc->SetPresentation(slot, std::move(list));
        return raw;
    }
    static std::string NameOf(const State& state, int slot)
    {
        return state.Presentation(slot)->GetName().GetText(0, 0);
    }
    // Stands for a user who typed another name into the row now selected: the other fields stay as
    // the state shows them.
    static State::Edits Renamed(const State& state, const std::string& name)
    {
        State::Edits edits = state.Shown();
        edits.name = name;
        return edits;
    }
};

TEST_F(CChoixPresentationStateTest, NewAndClearedNamesAreMadeUnique)
{
    // Both "Nouveau" and "Nouveau1" are taken, so the next free name is "Nouveau2".
    Add(0, "Nouveau");
    Add(1, "Nouveau1");
    State state(*doc);
    EXPECT_EQ(state.Items()[0].text, " Nouveau");
    ASSERT_TRUE(state.Create(state.Shown()));
    const int created = state.SelectedSlot();
    EXPECT_EQ(NameOf(state, created), "Nouveau2");
    EXPECT_EQ(state.Count(), doc->GetPresentationOption() + 1);
    // A cleared name left behind becomes "(sans nom)", then "(sans nom)1".
    state.Select(0, Renamed(state, ""));
    // The edits belong to the row being left, not to the one being selected. The call before this
    // one cleared the created presentation, this one clears slot 0 and the next clears slot 1,
    // which gives the order of the numbers below.
    state.Select(1, Renamed(state, ""));
    // A name made of a single space counts as cleared too.
    state.Select(created, Renamed(state, " "));
    EXPECT_EQ(NameOf(state, created), "(sans nom)");
    EXPECT_EQ(NameOf(state, 0), "(sans nom)1");
    EXPECT_EQ(NameOf(state, 1), "(sans nom)2");
    // The document keeps its own until OK.
    EXPECT_EQ(doc->GetPresentation(0)->GetName().GetText(0, 0), "Nouveau");
}

TEST_F(CChoixPresentationStateTest, AtMost150OwnPresentationsModelsNotCounted)
{
    // 149 own presentations and one model make 150 entries, yet one more can be created, because
    // the model is left out of the count. That one is the 150th of its own kind and closes the
    // door.
    for (int slot = 0; slot < 149; ++slot)
        Add(slot, "P" + std::to_string(slot));
    // The escape is the letter è in the single-byte Western code page. It ends at the l, which is
    // not a hexadecimal digit; before a letter from a to f the literal would have to be split.
    Add(200, "Mod\xE8le: Fiche", true);
    State state(*doc);
    EXPECT_TRUE(state.CanCreate());
    ASSERT_TRUE(state.Create(state.Shown()));
    EXPECT_FALSE(state.CanCreate());
    EXPECT_FALSE(state.CanDuplicate());
    EXPECT_FALSE(state.Create(state.Shown()));
    EXPECT_FALSE(state.Duplicate(state.Shown()));
    // Create left the new presentation selected, so this removes it and the count falls back to
    // 149.
    state.Delete();
    EXPECT_TRUE(state.CanCreate());
}

TEST_F(CChoixPresentationStateTest, AFullTableTakesNothingMore)
{
    // Slots from 100 on are models, so just 100 presentations count towards the limit of 150. The
    // refusals below therefore come from the lack of a free slot.
    for (int slot = 0; slot < State::kSlots; ++slot)
        Add(slot, "M" + std::to_string(slot), slot >= 100);
    State state(*doc);
    // Import must refuse before it asks for a file, so a call to this importer is itself a
    // failure.
    state.importer = [](CDuzazoreDoc&, CGraList&, std::string&) {
        ADD_FAILURE() << "no file asked for";
        return 0;
    };
    EXPECT_FALSE(state.Create(state.Shown()));
    EXPECT_FALSE(state.Duplicate(state.Shown()));
    EXPECT_FALSE(state.Import(state.Shown()));
}

TEST_F(CChoixPresentationStateTest, DeletingTheLastItemSelectsTheOneAbove)
{
    Add(0, "A");
    Add(1, "B");
    Add(2, "C");
    doc->SetCurrentPresentation(2);
    State state(*doc);
    ASSERT_EQ(state.SelectedRow(), 2);
    // "C" was the last row, so the selection moves up to "B". Deleting "A" further down instead
    // selects the row that takes its place, again "B".
    state.Delete();
    EXPECT_EQ(state.SelectedSlot(), 1);
    state.Select(0, state.Shown());
    state.Delete();
    EXPECT_EQ(state.SelectedSlot(), 1);  // "B" now first
    EXPECT_EQ(state.Count(), doc->GetPresentationOption() - 2);
    state.Accept(state.Shown());
    ASSERT_EQ(doc->ChoosePresentation(state.TakeAnswer()), 1);
    // Rows close up but slots do not: "B" stays in slot 1 between two empty slots, and the current
    // slot still points to it.
    EXPECT_EQ(doc->GetPresentation(0), nullptr);
    EXPECT_EQ(doc->GetPresentation(2), nullptr);
    EXPECT_EQ(doc->GetCurrentPresentationSlot(), 1);
}

TEST_F(CChoixPresentationStateTest, RenamingKeepsTheIdentifierAndCancelKeepsTheDocument)
{
    CGraList* own = Add(0, "Liste", false, "LISTE001");
    doc->SetCurrentPresentation(0);
    // Adding and selecting may have marked the document, so the flag is cleared to let the later
    // checks see the state's work alone.
    doc->SetModifiedFlag(0);
    {
        State state(*doc);
        state.TypeName("Liste mensuelle");
        state.Select(0, Renamed(state, "Liste mensuelle"));
        ASSERT_TRUE(state.Create(state.Shown()));
        // No Accept: the copies go with the state, the file is as it was.
        EXPECT_FALSE(state.TakeAnswer().ok);
    }
    EXPECT_FALSE(doc->IsModified());
    // OK on the list as it was changes nothing either.
    {
        State state(*doc);
        // Accepting unchanged edits must not swap in a copy, which is why the pointer in slot 0 is
        // compared with own below.
        state.Accept(state.Shown());
        EXPECT_EQ(doc->ChoosePresentation(state.TakeAnswer()), 1);
    }
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPresentation(0), own);
    EXPECT_EQ(own->GetName().GetText(0, 0), "Liste");
    EXPECT_EQ(doc->GetPresentation(1), nullptr);

    State state(*doc);
    state.Accept(Renamed(state, "Liste mensuelle"));
    ASSERT_EQ(doc->ChoosePresentation(state.TakeAnswer()), 1);
    // Read again from the document, since an accepted copy may have taken the place of own.
    EXPECT_EQ(doc->GetPresentation(0)->GetName().GetText(0, 0), "Liste mensuelle");
    EXPECT_EQ(doc->GetPresentation(0)->GetIdent(), "LISTE001");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(CChoixPresentationStateTest, DuplicatesOfAModelLoseItsPrefix)
{
    CGraList* model = Add(0, "Mod\xE8le: Fiche", true);
    model->SetChainedIdent("SUITE001");
    Add(1, "Liste");
    State state(*doc);
    EXPECT_TRUE(state.ShowModels());
    ASSERT_EQ(state.SelectedSlot(), 0);
    // The copy of a model becomes an ordinary presentation: "Modèle: Fiche" turns into "Fiche",
    // the link to the chained presentation is dropped and the identifier is a new one.
    ASSERT_TRUE(state.Duplicate(state.Shown()));
    const CGraList* copy = state.Presentation(state.SelectedSlot());
    EXPECT_EQ(copy->GetName().GetText(0, 0), "Fiche");
    EXPECT_FALSE(copy->IsModel());
    EXPECT_TRUE(copy->GetChainedIdent().empty());
    EXPECT_NE(copy->GetIdent(), model->GetIdent());
    state.Select(1, state.Shown());
    ASSERT_TRUE(state.Duplicate(state.Shown()));
    // A duplicate of an ordinary presentation does not take over its name "Liste"; it gets the
    // first free "Nouveau".
    EXPECT_EQ(NameOf(state, state.SelectedSlot()), "Nouveau");
}

TEST_F(CChoixPresentationStateTest, OkWithoutASelectionStillTellsTheDocument)
{
    Add(0, "Mod\xE8le: Fiche", true);
    Add(1, "Liste");
    doc->SetCurrentPresentation(1);
    doc->SetModifiedFlag(0);
    State state(*doc);
    // This deletes "Liste" and leaves just the model, so the state ends with no selection (-1).
    // The deletion must still reach the document on OK.
    state.Delete();
    state.Accept(state.Shown());
    EXPECT_EQ(state.SelectedSlot(), -1);
    doc->ChoosePresentation(state.TakeAnswer());
    EXPECT_EQ(doc->GetPresentation(1), nullptr);
    EXPECT_TRUE(doc->IsModified());
}

// Replaces the reading of a file with a prepared importer, so that each test chooses the name and
// identifier found in it.
class PresentationImportTest : public CChoixPresentationStateTest {
protected:
    // The file read: a presentation named name with the file's identifier.
    State::Importer File(const std::string& name, const std::string& ident)
    {
        // Captured by value, because the importer is called after File() has returned. The result
        // 1 means a file was read, 0 that the user cancelled. The identifier comes back apart from
        // target, so the state can decide whether to use it.
        return [name, ident](CDuzazoreDoc&, CGraList& target, std::string& fileIdent) {
            target.SetNameText(name, 0);
            fileIdent = ident;
            return 1;
        };
    }
};

TEST_F(PresentationImportTest, ANewPresentationKeepsTheFilesIdentifier)
{
    Add(0, "Liste");
    State state(*doc);
    state.importer = File("Fiche annuelle", "ANNUEL01");
    ASSERT_TRUE(state.Import(state.Shown()));
    const CGraList* added = state.Presentation(state.SelectedSlot());
    // No other presentation has this identifier, so the new one may take it over.
    EXPECT_EQ(added->GetIdent(), "ANNUEL01");
    EXPECT_EQ(added->GetName().GetText(0, 0), "Fiche annuelle");
    EXPECT_EQ(state.Count(), doc->GetPresentationOption() + 1);

    // A cancelled import leaves the table.
    state.importer = [](CDuzazoreDoc&, CGraList&, std::string&) { return 0; };
    const size_t items = state.Items().size();
    EXPECT_FALSE(state.Import(state.Shown()));
    EXPECT_EQ(state.Items().size(), items);
}

TEST_F(PresentationImportTest, ANewVersionOfAModelsCopyAsksBeforeReplacingIt)
{
    // The model and the ordinary presentation share an identifier. The file matches both, but the
    // one to be replaced is slot 1, not the model.
    Add(0, "Mod\xE8le: Fiche", true, "FICHE001");
    Add(1, "Fiche", false, "FICHE001");
    Add(2, "Liste");
    std::string folder;
    // Nothing is accepted, so the document is the same at the start of both rounds.
    for (const int answer : {platform::kYes, platform::kNo}) {
        State state(*doc);
        state.importer = File("Fiche", "FICHE001");
        TestUi().ExpectDialog(CRemplacePresentationState::kTemplate, answer, [&](platform::DialogState& s) {
            auto& question = dynamic_cast<CRemplacePresentationState&>(s);
            // Kept outside the handler, because the folder must exist while the question is open
            // and be gone once Import returns.
            folder = question.Folder();
            EXPECT_TRUE(std::filesystem::exists(question.OldPath()));
            EXPECT_TRUE(std::filesystem::exists(question.NewPath()));
            // "Fiche ?" has 7 characters, so its first occurrence must be the very end of the
            // question.
            EXPECT_EQ(question.Question().find("Fiche ?"), question.Question().size() - 7);
        });
        const int count = state.Count();
        ASSERT_TRUE(state.Import(state.Shown()));
        // No listing is left behind.
        EXPECT_FALSE(folder.empty());
        EXPECT_FALSE(std::filesystem::exists(folder));
        if (answer == platform::kYes) {
            EXPECT_EQ(state.SelectedSlot(), 1);
            EXPECT_EQ(state.Count(), count);
            EXPECT_EQ(state.Presentation(1)->GetIdent(), "FICHE001");
            // The replacement stays in the state; the document still holds its own object.
            EXPECT_NE(state.Presentation(1), doc->GetPresentation(1));
        } else {
            EXPECT_EQ(state.Count(), count + 1);
            EXPECT_NE(state.SelectedSlot(), 1);
            // After No the file is added as a new presentation, and as "Fiche" is taken it becomes
            // "Fiche1".
            EXPECT_EQ(NameOf(state, state.SelectedSlot()), "Fiche1");
        }
    }
}

}  // namespace
