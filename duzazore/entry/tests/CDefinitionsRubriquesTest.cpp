// The salary-item definitions editor without its window: the list, the
// commands, the pages' store and load, enabling and validation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/CDefinitionsContext.h"
#include "duzazore/entry/CDefinitionsRubriquesState.h"
#include "duzazore/entry/CEspionState.h"
#include "duzazore/entry/CFiltreRubriquesState.h"
#include "duzazore/entry/CImportRubriquesState.h"
#include "duzazore/entry/CNouvelleRubriqueState.h"
#include "duzazore/entry/CRaisonSalaireState.h"
#include "duzazore/entry/CRemettreNomsState.h"
#include "duzazore/document/CVideLangueState.h"
#include "duzazore/entry/RubriqueItemFile.h"
#include "duzazore/entry/tests/EntryTestDocument.h"
#include "kestrom/RegistryStrings.h"
#include "testsupport/TestRoot.h"

namespace {

using namespace rub;
using State = CDefinitionsRubriquesState;

// Fixture for the editor without a window. The document, AddItem and Ui() come from EntryTest;
// here are added the editor under test and helpers that drive it as a user would, by kind radio,
// row and control id. The editor works on a table of its own (WorkingTable), so a test looks there
// for what a page has stored and in doc for what has reached the document.
class DefinitionsTest : public entrytest::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // CDefinitionsContext outlives the editor and carries the kind and item left by one
        // opening to the next. Without this reset, a test would start where the previous one ended
        // instead of on the allowances.
        CDefinitionsContext::Get().Reset();
    }
    void TearDown() override
    {
        // The editor was built on the raw pointer doc.get(), so it goes before the base class
        // tears down its part.
        editor.reset();
        CDefinitionsContext::Get().Reset();
        EntryTest::TearDown();
    }
    // Loads the document's items before opening, since the list and the first page are filled from
    // them. Each call replaces the previous editor: a State& from an earlier Open dangles
    // afterwards, and a test that opens twice must use the new reference or the editor member.
    State& Open(bool maker = false)
    {
        editor = std::make_unique<State>(doc.get(), maker);
        editor->LoadRubriques(doc->GetTable());
        editor->Open();
        return *editor;
    }
    // Adds a base with its accumulation codes, one per language, separated by "|": "AVS|AHV" gives
    // "AVS" for language 0 and "AHV" for language 1, and "|ALV" leaves language 0 without a code.
    // The -1 passes the whole list at once instead of one language's code.
    CRubrique* Base(uint16_t number, const std::string& name, const std::string& codes,
                    bool byDefault = false)
    {
        CRubrique* base = AddItem(number, kBase, kModeNumerique, name);
        base->SetDeterminantFor(codes, -1);
        // This bit marks a base that a new allowance with a plain amount counts for from the
        // start.
        if (byDefault)
            base->ChangeModes(0x400000, 0x400000);
        return base;
    }
    // The names of the list's rows.
    std::vector<std::string> Names() const
    {
        // Column 1 holds the item's name as the list shows it, so the result follows the current
        // kind, filter and language fallback.
        std::vector<std::string> names;
        for (int r = 0; r < editor->List().GetCount(); ++r)
            names.push_back(editor->List().GetItemString(r, 1));
        return names;
    }
    // Makes the named row current through the list's own change notification, so the page follows
    // as after a click. With equal names the first row is taken. ASSERT_NE leaves only this
    // helper: after an unknown name the test goes on with the former selection.
    void Select(const std::string& name)
    {
        const std::vector<std::string> names = Names();
        const auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end()) << name;
        editor->List().OnItemChanged(int(at - names.begin()), 0);
    }
    // Removes the items the test added (the special items stay: the
    // document's sets refer to them).
    void RemoveAdded()
    {
        // A State& still held by the test is invalid from here on; the loops that call this open a
        // new editor in each round.
        editor.reset();
        // Gathered first and deleted afterwards, because GetNext() on a deleted item would read
        // freed memory.
        std::vector<CRubrique*> added;
        for (CRubrique* p = doc->GetTable().GetFirst(); p; p = p->GetNext()) {
            // Tests number their own items from 20 up, so this limit parts them from the items the
            // document was built with.
            if (p->GetNumero() >= 20)
                added.push_back(p);
        }
        for (CRubrique* p : added)
            delete p;
    }
    std::unique_ptr<State> editor;
};

// OnOK leaves the kind and the item in the context, and the second editor starts from them:
// deductions with AC (41), not the first deduction AVS (40). The tabs depend on the kind, three
// for an allowance and four for a deduction.
TEST_F(DefinitionsTest, FirstOpeningShowsAllowancesLaterOnesTheKindAndItemLeft)
{
    AddItem(20, kIndemnite, kModeNumerique, "Salaire");
    AddItem(21, kIndemnite, kModeNumerique, "Prime");
    AddItem(40, kDeduction, kModeNumerique, "AVS");
    AddItem(41, kDeduction, kModeNumerique, "AC");
    State& first = Open();
    EXPECT_EQ(first.Kind(), kIndemnite);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Salaire", "Prime"}));
    EXPECT_EQ(first.CurrentPage(), 1631);
    // The expected texts are single-byte: \xE9 is the Latin-1 é, not a UTF-8 sequence.
    EXPECT_EQ(first.Tabs(), (std::vector<std::string>{"Indemnit\xE9", "Calculs", "Modes"}));
    first.OnKindRadio(402);
    Select("AC");
    EXPECT_TRUE(first.OnOK());

    // From here first refers to a destroyed editor; only second may be used.
    State& second = Open();
    EXPECT_EQ(second.Kind(), kDeduction);
    EXPECT_EQ(second.Current()->GetNumero(), 41);
    EXPECT_EQ(second.Tabs().size(), 4u);
    second.OnKindRadio(401);
    EXPECT_EQ(second.Current()->GetNumero(), 20);
}

TEST_F(DefinitionsTest, FilterSortsByNumberAndDisablesTheListCommands)
{
    // The values are chosen so that text order and number order differ: as text "10" comes before
    // "9", as numbers 9 comes before 10.
    AddItem(20, kIndemnite, kModeNumerique, "Dix")->SetFieldNum(kValeur, "10");
    AddItem(21, kIndemnite, kModeNumerique, "Neuf")->SetFieldNum(kValeur, "9");
    AddItem(22, kIndemnite, kModeNumerique, "Autre neuf")->SetFieldNum(kValeur, "9");
    State& state = Open();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dix", "Neuf", "Autre neuf"}));
    Ui().ExpectDialog(CFiltreRubriquesState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& filter = dynamic_cast<CFiltreRubriquesState&>(s);
        // Both name patterns are left empty, so no row is dropped by name and the test sees the
        // effect of the sort alone.
        filter.Close("", "", 0x1F1F, CFiltreRubriquesState::kByNumber);
    });
    state.OnFilterButton();
    EXPECT_TRUE(state.IsFilterActive());
    // Sorting goes by the value field, not by the item number, which would give Dix (20) first.
    // The two nines do not keep their table order (21, 22) but stand in the order of their names.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Autre neuf", "Neuf", "Dix"}));
    // A sorted view no longer shows which items are neighbours in the table, so the commands that
    // place an item relative to the current row are off until the filter is lifted.
    for (int id : {State::kCreate, State::kSeparator, State::kDuplicate, State::kMoveUp, State::kMoveDown})
        EXPECT_FALSE(state.IsEnabled(id)) << id;
    state.OnFilterBox(false);
    EXPECT_TRUE(state.IsEnabled(State::kCreate));
}

TEST_F(DefinitionsTest, FilterWithoutSelectionShowsItsNotice)
{
    AddItem(20, kIndemnite, kModeNumerique, "Salaire");
    State& state = Open();
    // The pattern is set directly and the filter switched on by its box, so no filter dialog has
    // to be scripted. No name contains "zzz", which leaves the list without a current item and the
    // editor without a page (0).
    state.m_include = "*zzz*";
    state.OnFilterBox(true);
    EXPECT_EQ(state.List().GetCount(), 0);
    EXPECT_EQ(state.CurrentPage(), 0);
    EXPECT_TRUE(state.IsFilterNoticeShown());
}

TEST_F(DefinitionsTest, PositionEditMovesTheItemOrToTheHead)
{
    struct Case {
        const char* typed;
        std::vector<std::string> order;
    };
    // Positions count from 1 within the kind. Starting from A, B, C with C current, "2" gives A,
    // C, B. What is not a position in the list (0, text, or 99 with three items) goes to the head;
    // a number that is too large is not cut down to the last place.
    const Case cases[] = {
        {"1", {"C", "A", "B"}},  {"0", {"C", "A", "B"}}, {"x", {"C", "A", "B"}},
        {"99", {"C", "A", "B"}}, {"2", {"A", "C", "B"}}, {"3", {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case needs the untouched order A, B, C, and the numbers 20 to 22 have to be free
        // again.
        RemoveAdded();
        AddItem(20, kIndemnite, kModeNumerique, "A");
        AddItem(21, kIndemnite, kModeNumerique, "B");
        AddItem(22, kIndemnite, kModeNumerique, "C");
        State& state = Open();
        Select("C");
        EXPECT_EQ(state.PositionText(), "3 / 3");
        state.MoveToPosition(c.typed);
        EXPECT_EQ(Names(), c.order);
        EXPECT_EQ(state.Current()->GetNumero(), 22);
        // Holds for "3" too, where C already stands in third place and the order does not change.
        EXPECT_TRUE(state.IsModified());
    }
}

// The deduction D stands between the two allowances in the table but not in their list, so moving
// B up one row has to pass over an item the user does not see.
TEST_F(DefinitionsTest, MovesFollowTheListIntoTheTable)
{
    AddItem(20, kIndemnite, kModeNumerique, "A");
    AddItem(40, kDeduction, kModeNumerique, "D");
    AddItem(21, kIndemnite, kModeNumerique, "B");
    State& state = Open();
    Select("B");
    // B is the last allowance, and the command looks at the kind's list, not at the whole table.
    EXPECT_FALSE(state.IsEnabled(State::kMoveDown));
    state.OnMoveUp();
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(state.PositionText(), "1 / 2");
    // OnOK ends the editing and StoreRubriques copies the result into the given table; the
    // document's order is unchanged until the second call.
    ASSERT_TRUE(state.OnOK());
    state.StoreRubriques(doc->GetTable());
    std::vector<int> order;
    for (CRubrique* p = doc->GetTable().GetFirst(); p; p = p->GetNext())
        order.push_back(p->GetNumero());
    // The moved kind comes after the others.
    EXPECT_EQ(std::vector<int>(order.end() - 3, order.end()), (std::vector<int>{40, 21, 20}));
}

TEST_F(DefinitionsTest, NewDataAndBasesAreNumberedNouveauThenNouveau2)
{
    // Data (400) and bases (403) are created at once, without the dialog that allowances and
    // deductions open; none is scripted here.
    State& state = Open();
    state.OnKindRadio(400);
    state.OnCreate();
    state.OnCreate();
    const std::vector<std::string> names = Names();
    // Counted instead of comparing the whole list, so the test does not depend on which other data
    // items the document holds.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Nouveau"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Nouveau 2"), 1);
    EXPECT_EQ(state.Current()->GetModes(), 0x221E1u);
    EXPECT_EQ(state.CurrentPage(), 1638);
    state.OnKindRadio(403);
    state.OnCreate();
    // The number runs on over the kinds: "Nouveau" and "Nouveau 2" are taken by data items, so the
    // base becomes the third, although it is the only row of its list.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Nouveau 3"}));
    EXPECT_EQ(state.Current()->GetModes(), kModeValeurUsed);
}

// Two of the three bases are marked as default. The first creation shows them being taken with a
// plain amount, the second that a percentage of a base drops them and writes calculations instead.
TEST_F(DefinitionsTest, NewAllowanceTakesItsNameTheDefaultBasesAndThePercentCalculation)
{
    AddItem(20, kIndemnite, kModeNumerique, "Prime");
    CRubrique* avs = Base(510, "Base AVS", "AVS|AHV", true);
    Base(511, "Base AC", "AC|ALV", true);
    Base(512, "Base LAA", "LAA|UVG");
    State& state = Open();
    // With a plain amount the default bases are taken; the name in use
    // gets " 2".
    Ui().ExpectDialog(CNouvelleRubriqueState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& how = dynamic_cast<CNouvelleRubriqueState&>(s);
        how.Open();
        how.SetName("Prime");
        // With neither determinant nor coefficient the amount is typed in by the user, so the new
        // item gets no calculation for its value.
        how.SetCheck(CNouvelleRubriqueState::kDeterminant, false);
        how.SetCheck(CNouvelleRubriqueState::kCoefficient, false);
        how.OnOK();
    });
    state.OnCreate();
    CRubrique* plain = state.Current();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(state.List().GetItemString(state.List().GetCurrentItem(), 1), "Prime 2");
    EXPECT_EQ(plain->GetModes(), 0x2100u);
    // avs is the document's item while plain lives in the editor's table; the ident is the same in
    // both, which is why membership is tested by ident and not by pointer or number. It stands
    // between bars as in the stored list.
    EXPECT_TRUE(plain->IsDeterminantFor("|" + avs->GetIdent() + "|", true, false));
    EXPECT_FALSE(plain->HasCalcul(MakeFieldId(plain->GetNumero(), kValeur)));

    // In percent of the AVS base: C%( determinant ; quantity ), the
    // determinant read from the base, no default bases.
    Ui().ExpectDialog(CNouvelleRubriqueState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& how = dynamic_cast<CNouvelleRubriqueState&>(s);
        how.Open();
        how.SetName("Bonus");
        how.SetUnitRadio(CNouvelleRubriqueState::kPourcent);
        // The choice of a base appears once the unit is percent; the AVS base is preselected, as
        // the determinant's calculation below shows.
        EXPECT_TRUE(how.IsBaseShown());
        how.OnOK();
    });
    state.OnCreate();
    CRubrique* bonus = state.Current();
    const uint16_t n = bonus->GetNumero();
    EXPECT_EQ(bonus->GetModes() & 0xFFFF00, 0xA700u);
    EXPECT_EQ(bonus->GetDeterminantFor(-1), "");
    // A reference in a calculation is the marker byte, the item's ident and one digit for the
    // column: 1 the value, 2 the determinant, 3 the quantity. Being tied to the ident, it does not
    // depend on the item's number.
    const std::string ref = std::string(1, kCalcRefByte) + bonus->GetIdent();
    const CCalcul* amount = nullptr;
    ASSERT_TRUE(bonus->GetCalcul(MakeFieldId(n, kValeur), amount));
    EXPECT_EQ(amount->GetText(), std::string("\x02\x39\x02\x0A ") + ref + "2 \x02\x02 " + ref + "3 \x02\x0B");
    const CCalcul* determinant = nullptr;
    ASSERT_TRUE(bonus->GetCalcul(MakeFieldId(n, kDeterminant), determinant));
    // The determinant takes the value (1) of the AVS base, so the percentage applies to that base
    // and not to an amount typed on the item.
    EXPECT_EQ(determinant->GetText(), std::string(1, kCalcRefByte) + avs->GetIdent() + "1");
    EXPECT_EQ(bonus->GetUniteQuantite(kQuantite), 2);
}

// The calculations Créer writes, as the calculation editor shows them: in
// percent of the determinant (its own without an AVS base), determinant
// times quantity, the determinant alone; the employer part the same with
// the employer quantity.
TEST_F(DefinitionsTest, NewItemCalculationsReadAsTheirFormulas)
{
    // Rows with unit 0 leave the coefficient off, and their unit is never set. The texts use @Coef
    // for the quantity and @E.Coef for the employer's, which is the only difference between the
    // two deduction formulas.
    const struct {
        int kindRadio;
        const char* name;
        bool coefficient;
        int unit;
        const char* amount;
        const char* employer;  // null: no employer part
    } cases[] = {
        {402, "Cotisation", true, CNouvelleRubriqueState::kPourcent,
         "C%( @D\xE9term:Cotisation ; @Coef:Cotisation )",
         "C%( @D\xE9term:Cotisation ; @E.Coef:Cotisation )"},
        {401, "Heures", true, CNouvelleRubriqueState::kHeures, "@D\xE9term:Heures * @Coef:Heures", nullptr},
        {401, "Forfait", false, 0, "@D\xE9term:Forfait", nullptr},
    };
    State& state = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.OnKindRadio(c.kindRadio);
        // The script holds c by reference, which is sound because OnCreate runs it within the same
        // round of the loop.
        Ui().ExpectDialog(CNouvelleRubriqueState::kTemplate, platform::kOk, [&c](platform::DialogState& s) {
            auto& how = dynamic_cast<CNouvelleRubriqueState&>(s);
            how.Open();
            how.SetName(c.name);
            how.SetCheck(CNouvelleRubriqueState::kCoefficient, c.coefficient);
            if (c.coefficient)
                how.SetUnitRadio(c.unit);
            if (c.employer != nullptr)
                how.SetCheck(CNouvelleRubriqueState::kEmployerPart, true);
            // No base has the AVS code: none is chosen.
            EXPECT_EQ(how.SelectedBase(), -1);
            how.OnOK();
        });
        state.OnCreate();
        CRubrique* item = state.Current();
        ASSERT_NE(item, nullptr);
        // Turns a stored calculation into the text the user reads. References are resolved against
        // the working table, since the new item does not exist in the document yet. Without a
        // calculation the result is an empty string.
        const auto text = [&](int k) {
            const CCalcul* calcul = nullptr;
            std::string decompiled;
            if (item->GetCalcul(MakeFieldId(item->GetNumero(), k), calcul) && calcul != nullptr)
                DecompileCalcText(&doc->GetReasons(), &state.WorkingTable(), calcul->GetText(), decompiled);
            return decompiled;
        };
        EXPECT_EQ(text(kValeur), c.amount);
        // No AVS base exists here, so the determinant stays a value of the item's own; with such a
        // base it would carry a calculation, as in the test before.
        EXPECT_EQ(text(kDeterminant), "");
        // A null employer text stands for no calculation; it is turned into "" because a
        // std::string cannot be compared with a null pointer.
        EXPECT_EQ(text(kEValeur), c.employer != nullptr ? c.employer : "");
    }
}

// The dialog comes before the item is made, so cancelling leaves no row to take back and the
// current item stays as it was.
TEST_F(DefinitionsTest, CancelledNewItemCreatesNothing)
{
    AddItem(20, kIndemnite, kModeNumerique, "Prime");
    State& state = Open();
    Ui().ExpectDialog(CNouvelleRubriqueState::kTemplate, platform::kCancel);
    state.OnCreate();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Prime"}));
    EXPECT_EQ(state.Current()->GetNumero(), 20);
}

TEST_F(DefinitionsTest, DuplicateRefersToItselfAndADuplicatedBaseHasNoCode)
{
    CRubrique* source = AddItem(20, kIndemnite, kModeNumerique, "Heures");
    source->ChangeModes(kModeQuantUsed, kModeQuantUsed);
    // The value refers to the item's own quantity (column 3). Copied unchanged, the duplicate
    // would compute from the source's quantity.
    source->GetField(kValeur)->calcul.SetText(std::string(1, kCalcRefByte) + source->GetIdent() + "3");
    source->SetSpecialId(21);
    Base(510, "Base AVS", "AVS|AHV");
    State& state = Open();
    Select("Heures");
    state.OnDuplicate();
    CRubrique* copy = state.Current();
    ASSERT_NE(copy->GetNumero(), 20);
    EXPECT_EQ(copy->GetField(kValeur)->calcul.GetText(),
              std::string(1, kCalcRefByte) + copy->GetIdent() + "3");
    // The special number marks one particular item, so it stays with the source.
    EXPECT_EQ(copy->GetSpecialNumber(), 0);
    state.OnKindRadio(403);
    state.OnDuplicate();
    // Two bases may not share an accumulation code; the copy starts without one, and the user has
    // to give it its own.
    EXPECT_EQ(state.Current()->GetDeterminantFor(-1), "");
    EXPECT_EQ(state.List().GetCount(), 2);
}

TEST_F(DefinitionsTest, ModelItemCannotBeDeletedOutsideMakerMode)
{
    AddItem(20, kIndemnite, kModeNumerique, "Salaire")->SetFromModel(true);
    AddItem(21, kIndemnite, kModeNumerique, "Prime");
    // Item 20 is current as the first allowance. The same item is tried in both modes, and the
    // second Open replaces the first editor.
    EXPECT_FALSE(Open().IsEnabled(State::kDelete));
    EXPECT_TRUE(Open(true).IsEnabled(State::kDelete));
    Select("Prime");
    editor->OnDelete();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Salaire"}));
    // After a deletion the selection passes to the row that remains, so the next OnDelete hits the
    // model item, which maker mode allows.
    EXPECT_EQ(editor->Current()->GetNumero(), 20);
    editor->OnDelete();
    // With the last item of the kind gone there is nothing to show, and the page number falls to
    // 0.
    EXPECT_EQ(editor->CurrentPage(), 0);
}

TEST_F(DefinitionsTest, EscapeAfterChangesAsksAndNoStays)
{
    AddItem(20, kIndemnite, kModeNumerique, "Salaire");
    State& state = Open();
    // OnCancel returns whether the editor may close. Nothing has been changed yet, so it agrees
    // without a message, and none is expected here.
    EXPECT_TRUE(state.OnCancel());
    state.OnPageCheck(927, 1);
    state.OnPageText(260, "Salaire de base");
    // Question 159 is asked on each attempt: after No the changes are still there and the next
    // cancel asks again.
    Ui().ExpectMessage(159, platform::kNo);
    EXPECT_FALSE(state.OnCancel());
    Ui().ExpectMessage(159, platform::kYes);
    EXPECT_TRUE(state.OnCancel());
    // Cancel leaves the document's table alone.
    EXPECT_EQ(doc->GetTable().FindByNumber(20)->GetName(MakeFieldId(20, kValeur)), "Salaire");
}

// Créer, Dupliquer and Séparateur stop at 2000 items with a message; a
// larger table is loaded and handed back whole.
TEST_F(DefinitionsTest, LargeTableSurvivesWholeAndCreationRefusesWithAMessage)
{
    // Numbers 100 to 2599, alternating by kind: odd n gives 1250 allowances, even n 1250
    // deductions. The total lies well above the limit of 2000 for new items, which must not cut
    // the loading.
    for (int n = 0; n < 2500; ++n)
        AddItem(uint16_t(100 + n), n % 2 ? kIndemnite : kDeduction, kModeNumerique, "R" + std::to_string(n));
    State& state = Open();
    EXPECT_EQ(state.List().GetCount(), 1250);
    state.OnKindRadio(400);
    Ui().ExpectMessage(163000011);
    state.OnCreate();
    Ui().ExpectMessage(163000011);
    state.OnSeparator();
    EXPECT_TRUE(Ui().Verify());
    state.OnKindRadio(402);
    Select("R2498");
    // The move makes StoreRubriques rewrite the order of a whole kind, the step in which items of
    // a large table could get lost.
    state.OnMoveUp();
    ASSERT_TRUE(state.OnOK());
    state.StoreRubriques(doc->GetTable());
    int count = 0;
    for (CRubrique* p = doc->GetTable().GetFirst(); p; p = p->GetNext())
        ++count;
    // 2500 added items and the ten the document had from the start; the refused creations add
    // none.
    EXPECT_EQ(count, 2500 + 10);
}

TEST_F(DefinitionsTest, SeparatorShowsItsPageWithoutTabs)
{
    AddItem(40, kDeduction, kModeNumerique, "AVS");
    State& state = Open();
    state.OnKindRadio(402);
    state.OnSeparator();
    ASSERT_TRUE(state.Current()->IsSeparator());
    // "Vide" shown: the page stores no used value column.
    EXPECT_EQ(state.Current()->GetModes(), 0x200000E0u);
    EXPECT_EQ(state.CurrentPage(), State::kSeparatorPage);
    EXPECT_FALSE(state.IsTabControlShown());
    // A separator prints through a calculation of its own, preset to the constant 0.
    EXPECT_EQ(state.Current()->GetCalculImprime().GetText(), "0");
    // Going back to an ordinary deduction has to bring the tab control back, since the separator
    // page hid it.
    Select("AVS");
    EXPECT_EQ(state.CurrentPage(), 1634);
    EXPECT_TRUE(state.IsTabControlShown());
}

// ---- pages

TEST_F(DefinitionsTest, NameOfAnotherItemRefusedInEditorLanguageOnlyReportedInItalian)
{
    AddItem(20, kIndemnite, kModeNumerique, "Prime");
    AddItem(40, kDeduction, kModeNumerique, "AVS");
    State& state = Open();
    state.OnKindRadio(402);
    state.OnPageText(260, "Prime");
    Ui().ExpectMessageText("Une rubrique de ce nom existe");
    state.OnKindRadio(400);
    // The refused page stays: the kind does not change, and the editor asks for the focus on the
    // name field so that the user can correct it.
    EXPECT_EQ(state.Kind(), kDeduction);
    EXPECT_EQ(state.TakeFocus(), 260);
    // An Italian name used elsewhere is refused while the editor is in
    // Italian, and only reported once it is back in French.
    state.OnPageText(260, "AVS");
    state.OnLanguage(3);
    state.OnPageText(260, "Prime");
    Ui().ExpectMessageText("(Italien)");
    state.OnLanguage(0);
    // The same Italian clash is reported a second time when the page is left, but now the change
    // of kind goes through.
    Ui().ExpectMessageText("(Italien)");
    state.OnKindRadio(400);
    EXPECT_EQ(state.Kind(), kDonnee);
    EXPECT_TRUE(Ui().Verify());
}

TEST_F(DefinitionsTest, AccumulationCodeUsedElsewhereIsRefused)
{
    Base(510, "Base AVS", "AVS|AHV");
    Base(511, "Base AC", "AC|ALV");
    State& state = Open();
    state.OnKindRadio(403);
    Select("Base AC");
    // Typed in lower case and still found to clash with "AVS", because the code is compared in
    // upper case.
    state.OnPageText(271, "avs");
    Ui().ExpectMessage(280);
    state.OnKindRadio(400);
    EXPECT_EQ(state.Kind(), kBase);
    EXPECT_EQ(state.TakeFocus(), 271);
    // Codes are per language and upper case.
    state.OnPageText(271, "ac");
    // Leaving French stores the code typed there, so the two languages are entered one after the
    // other on the same field.
    state.OnLanguage(1);
    state.OnPageText(271, "alv2");
    state.OnKindRadio(400);
    const CRubrique* ac = state.WorkingTable().FindByNumber(511);
    EXPECT_EQ(ac->GetDeterminantFor(0), "AC");
    EXPECT_EQ(ac->GetDeterminantFor(1), "ALV2");
}

TEST_F(DefinitionsTest, EmptiedNameShowsAnotherLanguageInTheList)
{
    CRubrique* item = AddItem(20, kIndemnite, kModeNumerique, "Prime");
    item->SetName(MakeFieldId(20, kValeur), "Bonus", 1);
    State& state = Open();
    // The list follows each change of the name field without waiting for the page to be stored. An
    // empty French name falls back to the German one, so the row never goes blank here.
    state.OnPageText(260, "");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bonus"}));
    // The ampersand, the usual Windows mark for an access key, may be typed in a name but is left
    // out in the list.
    state.OnPageText(260, "P&rime fixe");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Prime fixe"}));
}

// Dependencies first, then the masks of a model item: a mask never lets a
// dependent control on, a dependency may switch one off.
TEST_F(DefinitionsTest, MasksApplyOverTheDependents)
{
    struct Case {
        int kind;
        int tab;
        uint32_t mask;
        int control;
        bool enabled;
    };
    // A cleared mask bit takes the permission away: ~0x4 leaves every bit but that one and greys
    // 1230 on the allowance's second tab. The row with 1244 has the full mask and is still off,
    // because the dependency alone decides there.
    const Case cases[] = {
        {kIndemnite, 1, 0xFFFFFFFF, 1230, true},  {kIndemnite, 1, ~0x4u, 1230, false},
        {kIndemnite, 1, 0xFFFFFFFF, 1244, false},  // determinant not used
        {kDeduction, 2, ~0x20u, 911, false},      {kIndemnite, 2, ~0x40000u, 408, false},
        {kDonnee, 0, ~0x20000000u, 401, false},   {kDonnee, 1, ~0x4u, 1244, false},
        {kDonnee, 2, 0xFFFFFFFEu, 1234, false},   {kBase, 0, ~0x80u, 271, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.tab) + "/" + std::to_string(c.control));
        RemoveAdded();
        CRubrique* item = AddItem(20, c.kind, kModeNumerique, "Item");
        // The masks limit model items, so the flag is needed for the mask to have an effect.
        item->SetFromModel(true);
        item->SetAutorisations(c.mask);
        // The second mask grants everything, so a greyed control can only come from the first mask
        // or from a dependency.
        item->SetAutorisations2(0xFFFFFFFF);
        State& state = Open();
        // The radios 400 to 403 stand for data, allowance, deduction and base in this order.
        state.OnKindRadio(400 + (c.kind == kDonnee      ? 0
                                 : c.kind == kIndemnite ? 1
                                 : c.kind == kDeduction ? 2
                                                        : 3));
        Select("Item");
        state.OnTab(c.tab);
        // Makes sure that a false result means a greyed control on this page and not one that
        // belongs to another page.
        ASSERT_TRUE(state.Page().Has(c.control));
        EXPECT_EQ(state.Page().IsEnabled(c.control), c.enabled);
    }
}

TEST_F(DefinitionsTest, DataTypeOfModelItemStaysOutsideMakerMode)
{
    CRubrique* item = AddItem(20, kDonnee, kModeNumerique, "Item");
    item->SetFromModel(true);
    item->SetAutorisations(0x100);
    State& state = Open();
    state.OnKindRadio(400);
    Select("Item");
    // On the page, 401 is the control for the data type. It shares its number with the radio for
    // allowances, which goes through OnKindRadio.
    EXPECT_FALSE(state.Page().IsEnabled(401));
    // This opening ends the life of state; the checks below go through editor for that reason.
    Open(true).OnKindRadio(400);
    Select("Item");
    EXPECT_TRUE(editor->Page().IsEnabled(401));
}

// The item's value is read from the AVS base (column 1). Counting it for that same base would make
// the base depend on itself, so the box is cleared and greyed although the item was stored as a
// member. The LAA membership is not touched.
TEST_F(DefinitionsTest, BaseComputedFromTheAllowanceIsDisabledAndCleared)
{
    CRubrique* avs = Base(510, "Base AVS", "AVS|AHV");
    Base(511, "Base LAA", "LAA|UVG");
    CRubrique* item = AddItem(20, kIndemnite, kModeNumerique, "Part AVS");
    item->SetDeterminantFor("|" + avs->GetIdent() + "|" + doc->GetTable().FindByNumber(511)->GetIdent() + "|",
                            -1);
    item->GetField(kValeur)->calcul.SetText(std::string(1, kCalcRefByte) + avs->GetIdent() + "1");
    // With both flags at 1 the AC and professional bases keep members of their own; at 0 they
    // would mirror the AVS base, as the next test shows for AC.
    doc->GetSettings().acBaseFlag = 1;
    doc->GetSettings().professionalBaseFlag = 1;
    State& state = Open();
    // Box i has control id 901 + i, so 901 stands for base 510 and 902 for base 511.
    ASSERT_EQ(state.BaseBoxes()[0], 510);
    EXPECT_FALSE(state.Page().Checked(901));
    EXPECT_FALSE(state.Page().IsEnabled(901));
    EXPECT_TRUE(state.Page().Checked(902));
    EXPECT_EQ(state.Page().Text(901), "Base AVS");
    state.OnPageCheck(927, 1);
    // Leaving the page stores it, and only then does the cleared membership reach the working
    // table.
    state.OnKindRadio(400);
    EXPECT_FALSE(
        state.WorkingTable().FindByNumber(20)->IsDeterminantFor("|" + avs->GetIdent() + "|", true, false));
}

// A base that follows the AVS base shows, greyed, what the item counts for
// there; ticking the AVS box ticks it too.
TEST_F(DefinitionsTest, BasesFollowingTheAvsBaseShowTheItemsAvsMembership)
{
    Base(509, "Base AC", "AC|ALV")->SetIdent("NBJKY5JZ");
    // A fixed ident allows the membership of item 20 to be written out as "|SAKDKSIW|" below.
    Base(510, "Base AVS", "AVS|AHV")->SetIdent("SAKDKSIW");
    AddItem(20, kIndemnite, kModeNumerique, "Salaire mensuel")->SetDeterminantFor("|SAKDKSIW|", -1);
    AddItem(21, kIndemnite, kModeNumerique, "Prime");
    doc->GetSettings().acBaseFlag = 0;
    doc->GetSettings().professionalBaseFlag = 1;
    State& state = Open();
    ASSERT_EQ(state.BaseBoxes()[0], 509);
    ASSERT_EQ(state.BaseBoxes()[1], 510);
    Select("Salaire mensuel");
    // The item is a member of the AVS base alone. The AC box is ticked because that base follows,
    // not because the item lists it.
    EXPECT_TRUE(state.Page().Checked(901));
    EXPECT_FALSE(state.Page().IsEnabled(901));
    EXPECT_TRUE(state.Page().Checked(902));
    Select("Prime");
    EXPECT_FALSE(state.Page().Checked(901));
    state.OnPageCheck(902, 1);
    // Updated at once with the AVS box, before the page is stored.
    EXPECT_TRUE(state.Page().Checked(901));
    EXPECT_FALSE(state.Page().IsEnabled(901));
}

// Bases without a box keep their members: past the 22 boxes, and without a
// code in the editor language.
TEST_F(DefinitionsTest, StoringAnAllowanceKeepsTheBasesWithoutBox)
{
    std::string all = "|";
    // Bases 500 to 522 make 23 for 22 boxes: 500 to 521 get the controls 901 to 922, and 522 has
    // no box although it has a French code.
    for (int b = 0; b < 23; ++b)
        all +=
            Base(uint16_t(500 + b), "Base " + std::to_string(b), "C" + std::to_string(b) + "|D")->GetIdent() +
            "|";
    CRubrique* german = Base(523, "Basis", "|ALV");
    ASSERT_EQ(german->GetDeterminantFor(0), "");
    all += german->GetIdent() + "|";
    CRubrique* item = AddItem(20, kIndemnite, kModeNumerique, "Prime");
    item->SetDeterminantFor(all, -1);
    State& state = Open();
    EXPECT_EQ(state.BaseBoxes()[21], 521);
    EXPECT_TRUE(state.Page().Checked(922));
    // One box is cleared so that the stored list really changes; the page then has to rebuild it
    // from its boxes without dropping the members it cannot show.
    state.OnPageCheck(901, 0);
    state.OnKindRadio(400);
    const CRubrique* stored = state.WorkingTable().FindByNumber(20);
    // 522 lies past the last box and 523 has no code in French. For both, the former membership is
    // the only source.
    for (uint16_t n : {522, 523})
        EXPECT_TRUE(
            stored->IsDeterminantFor("|" + doc->GetTable().FindByNumber(n)->GetIdent() + "|", true, false))
            << n;
    EXPECT_FALSE(
        stored->IsDeterminantFor("|" + doc->GetTable().FindByNumber(500)->GetIdent() + "|", true, false));
}

TEST_F(DefinitionsTest, JamaisAfficheSetsTheBitToujoursClearsIt)
{
    AddItem(20, kDonnee, kModeNumerique, "Item");
    State& state = Open();
    state.OnKindRadio(400);
    Select("Item");
    state.OnTab(2);
    ASSERT_EQ(state.CurrentPage(), 1640);
    state.OnPageCheck(408, 1);
    // A change of tab stores the page being left, which is why the bit is read from the item only
    // after going back to the first tab.
    state.OnTab(0);
    EXPECT_NE(state.Current()->GetModes() & 0x40000, 0u);
    state.OnTab(2);
    EXPECT_TRUE(state.Page().Checked(408));
    // 407 and 408 are opposite choices for one bit: ticking 407 has to clear what 408 set, not
    // just leave it.
    state.OnPageCheck(407, 1);
    state.OnTab(0);
    EXPECT_EQ(state.Current()->GetModes() & 0x40000, 0u);
}

TEST_F(DefinitionsTest, CalculationIndicatorOpensTheEditorAndFollowsTheCalculation)
{
    AddItem(20, kIndemnite, kModeNumerique, "Prime");
    State& state = Open();
    state.OnTab(1);
    ASSERT_EQ(state.CurrentPage(), 1632);
    Ui().ExpectDialog(CCalculState::kTemplate, platform::kCancel);
    // A click on the indicator does not tick it; it opens the calculation editor. After a cancel
    // there is still no calculation, so 913 stays clear and 923, its counterpart, ticked.
    state.OnPageCheck(913, 1);
    EXPECT_FALSE(state.Page().Checked(913));
    EXPECT_TRUE(state.Page().Checked(923));
    Ui().ExpectDialog(CCalculState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) { dynamic_cast<CCalculState&>(s).m_tokens = "100"; });
    // The button leads to the same editor as the indicator. Its tokens become the item's
    // calculation text, and the two indicators are set from the result.
    state.OnPageButton(1230);
    EXPECT_TRUE(state.Page().Checked(913));
    EXPECT_TRUE(state.Page().IsEnabled(923));
    EXPECT_EQ(state.Current()->GetField(kValeur)->calcul.GetText(), "100");
}

// Spy on the maker page: the usage explorer in its editing mode on the
// current item.
TEST_F(DefinitionsTest, SpyExploresTheCurrentItemOfTheWorkingTable)
{
    AddItem(20, kIndemnite, kModeNumerique, "Prime");
    State& state = Open(true);
    // The maker page is the last tab, wherever the kind's own tabs end.
    state.OnTab(int(state.Tabs().size()) - 1);
    ASSERT_EQ(state.CurrentPage(), State::kMakerPage);
    EXPECT_TRUE(state.Page().IsEnabled(State::kSpy));
    Ui().ExpectDialog(CEspionState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& spy = dynamic_cast<CEspionState&>(s);
        EXPECT_EQ(spy.Mode(), CEspionState::kModeDefinitions);
        // A field id carries the item number in its low 16 bits, so the mask leaves 20 whatever
        // the column.
        EXPECT_EQ(spy.CurrentField() & 0xFFFF, 20u);
    });
    state.OnPageButton(State::kSpy);
    // Closing the explorer with OK is no change by itself; the editor would otherwise ask about
    // changes on leaving.
    EXPECT_FALSE(state.IsModified());
    EXPECT_EQ(state.CurrentPage(), State::kMakerPage);
}

// Exporter and Importer: failures are reported and change nothing; an
// import that takes an item marks the editor changed; the maker gets the
// compare program.
TEST_F(DefinitionsTest, ExportAndImportReportFailuresAndMarkTheEditorChanged)
{
    AddItem(20, kIndemnite, kModeNumerique, "Prime");
    const std::string folder = norvale::testing::TestRoot();
    const std::string own = folder + "/propres.srb";
    std::ofstream(folder + "/texte.srb") << "Prime\r\n";
    // An ordinary file named like a folder: a path below it cannot be created, which makes the
    // export fail without relying on access rights.
    std::ofstream(folder + "/plain") << "x";
    State& state = Open();
    // The export comes first because its file is read back further down, where all items must be
    // found equal.
    Ui().ExpectFileChoice(own);
    state.OnExport();
    Ui().ExpectFileChoice(folder + "/plain/rubriques.srb").ExpectMessage(164590004);
    state.OnExport();
    Ui().ExpectFileChoice(folder + "/texte.srb").ExpectMessage(164590002);
    state.OnImport();
    Ui().ExpectFileChoice(folder + "/absent.srb").ExpectMessage(164590001);
    state.OnImport();
    // The editor's own items: all equal, nothing taken.
    Ui().ExpectFileChoice(own).ExpectDialog(CImportRubriquesState::kTemplate, platform::kOk,
                                            [](platform::DialogState& s) {
                                                auto& import = dynamic_cast<CImportRubriquesState&>(s);
                                                import.Open();
                                                // Equal items are listed but not chosen, so OK takes
                                                // nothing over and the editor stays unmodified.
                                                EXPECT_EQ(import.Selected(CImportRubriquesState::kEqual), 0);
                                                EXPECT_TRUE(import.m_compareProgram.empty());
                                            });
    state.OnImport();
    EXPECT_TRUE(Ui().Verify());
    EXPECT_FALSE(state.IsModified());

    // Another company's file with an allowance of its own.
    CRubriqueTable other;
    other.CopyFrom(doc->GetTable());
    // The constructor places the item in the table it is given, so no separate call adds it.
    // Number 60 is free in the copy, and its ident is unknown to the document.
    auto* bonus = new CRubrique(&other, 60);
    bonus->SetGenre(kIndemnite);
    bonus->SetModes(kModeNumerique | kModeValeurUsed);
    bonus->SetName(MakeFieldId(60, kValeur), "Gratification", 0);
    const std::string theirs = folder + "/autres.srb";
    ASSERT_TRUE(itemfile::WriteItemFile(other, theirs));
    const std::string program = folder + "/compare";
    // The temporary stream is closed at the end of the statement, so the script is complete before
    // it is made executable. It would write its arguments to a file beside itself.
    std::ofstream(program) << "#!/bin/sh\necho \"$@\" > \"$0.args\"\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // The entry names the root, the key, the value, an empty field and the data, separated by
    // commas. It must be in place before the maker's import dialog opens.
    ProcessRegistryString(
        ("HKLM,Software\\Norvale\\Tobrin Rozizuze\\Setup,CompareProgram,," + program).c_str());
    State& maker = Open(true);
    Ui().ExpectFileChoice(theirs).ExpectDialog(CImportRubriquesState::kTemplate, platform::kOk,
                                               [&program](platform::DialogState& s) {
                                                   auto& import = dynamic_cast<CImportRubriquesState&>(s);
                                                   EXPECT_EQ(import.m_compareProgram, program);
                                                   import.Open();
                                                   EXPECT_EQ(import.Selected(CImportRubriquesState::kNew), 1);
                                               });
    maker.OnImport();
    EXPECT_TRUE(Ui().Verify());
    EXPECT_TRUE(maker.IsModified());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Prime", "Gratification"}));
    // Numbers belong to one table only: the item had 60 in the file and gets 11 here, while the
    // ident stays and is the way to find it again.
    EXPECT_EQ(maker.WorkingTable().FindById(bonus->GetIdent())->GetNumero(), 11);
}

TEST_F(DefinitionsTest, StoreTimerValidatesTheNameLeft)
{
    AddItem(20, kIndemnite, kModeNumerique, "Prime");
    AddItem(21, kIndemnite, kModeNumerique, "Bonus");
    State& state = Open();
    state.OnPageText(260, "Bonus");
    // Losing the focus only starts the timer; the check and its message come with OnStoreTimer,
    // outside the focus change itself.
    state.OnEditFocusLost(260);
    ASSERT_TRUE(state.IsStoreTimerRunning());
    Ui().ExpectMessageText("Une rubrique de ce nom existe");
    state.OnStoreTimer();
    // The timer ends even though the name was refused, so the message is not repeated with every
    // tick; the focus goes back to the name instead.
    EXPECT_FALSE(state.IsStoreTimerRunning());
    EXPECT_EQ(state.TakeFocus(), 260);
}

}  // namespace

namespace {

// ---- the document's command

class DefinitionsCommandTest : public DefinitionsTest {
protected:
    // The editor's script: the item named so deleted, then OK or not.
    static platform::ScriptedUi::DialogScript DeleteItem(const std::string& name, bool ok)
    {
        // The values are captured by copy, because the script runs long after this function has
        // returned.
        return [name, ok](platform::DialogState& s) {
            auto& state = dynamic_cast<State&>(s);
            state.Open();
            for (int r = 0; r < state.List().GetCount(); ++r) {
                if (state.List().GetItemString(r, 1) == name)
                    state.List().OnItemChanged(r, 0);
            }
            state.OnDelete();
            // On a read-only document the item can still be deleted on the screen, but the OK
            // button is greyed and nothing is confirmed.
            EXPECT_EQ(state.IsEnabled(State::kOk), ok);
            if (ok) {
                EXPECT_TRUE(state.OnOK());
            }
        };
    }
    Fract64 Value(CValueSet* set, uint16_t number) const
    {
        // A value the set does not hold comes back as NaN, which is how a deleted item's value is
        // recognised below.
        Fract64 v;
        set->GetValue(v, MakeFieldId(number, kValeur), -1, 0);
        return v;
    }
};

TEST_F(DefinitionsCommandTest, OkKeepsTheValuesOfKeptItemsCancelAndReadOnlyTouchNothing)
{
    AddItem(20, kIndemnite, kModeNumerique, "Prime");
    AddItem(21, kIndemnite, kModeNumerique, "Bonus");
    CValueSet* employee = docbuild::AddEmployee(*doc, 1, "Muster", "Anna");
    employee->SetValue(Fract64(100), MakeFieldId(20, kValeur), -1, 0);
    employee->SetValue(Fract64(50), MakeFieldId(21, kValeur), -1, 0);

    // The script confirms inside the editor, but the dialog itself ends with cancel; EditDocument
    // goes by the dialog's result and leaves table and values alone.
    Ui().ExpectDialog(State::kTemplate, platform::kCancel, DeleteItem("Bonus", true));
    EXPECT_FALSE(State::EditDocument(*doc, false));
    EXPECT_NE(doc->GetTable().FindByNumber(21), nullptr);
    EXPECT_EQ(Value(employee, 21), Fract64(50));

    doc->SetAccess(0, 1, false);
    ASSERT_FALSE(doc->IsWritable());
    // Here the dialog even returns OK, and EditDocument must still refuse because the document is
    // not writable.
    Ui().ExpectDialog(State::kTemplate, platform::kOk, DeleteItem("Bonus", false));
    EXPECT_FALSE(State::EditDocument(*doc, false));
    EXPECT_NE(doc->GetTable().FindByNumber(21), nullptr);

    doc->SetAccess(0, 1, true);
    Ui().ExpectDialog(State::kTemplate, platform::kOk, DeleteItem("Bonus", true));
    EXPECT_TRUE(State::EditDocument(*doc, false));
    EXPECT_TRUE(Ui().Verify());
    EXPECT_EQ(doc->GetTable().FindByNumber(21), nullptr);
    // Taking over the edited table must carry the values of the kept items along; only those of
    // the deleted item disappear.
    EXPECT_EQ(Value(employee, 20), Fract64(100));
    EXPECT_TRUE(Value(employee, 21).IsNaN());
    EXPECT_TRUE(doc->IsModified());
}

}  // namespace

namespace {

std::vector<std::string> Reasons(int count)
{
    std::vector<std::string> reasons;
    // A reason is an eight-character ident, a colon and its text, such as "ABCDEFGA:Raison 1" for
    // i = 0. The tests cut off the ident with substr(8), which leaves ":Raison 1". The last letter
    // keeps the idents distinct.
    for (int i = 0; i < count; ++i)
        reasons.push_back("ABCDEFG" + std::string(1, char('A' + i)) + ":Raison " + std::to_string(i + 1));
    return reasons;
}

TEST_F(DefinitionsTest, SalaryReasonDialogOpensWithANewReasonUnlessFullAndDeletesFromTheEighth)
{
    struct Case {
        int count;
        int rows;
        bool added;
    };
    // Twenty is the limit. Seven reasons open as eight rows with the new one selected; twenty open
    // as they are.
    for (const Case& c : {Case{20, 20, false}, Case{7, 8, true}, Case{0, 1, true}}) {
        SCOPED_TRACE(c.count);
        CRaisonSalaireState state(Reasons(c.count));
        state.Open();
        EXPECT_EQ(int(state.RowTexts().size()), c.rows);
        // Opening already adds one reason: from 19 the list is full at 20 and adding is off, while
        // 18 leaves room for one more.
        EXPECT_EQ(state.IsAddEnabled(), c.count < 19);
        if (c.added) {
            EXPECT_EQ(state.SelectedRow(), c.rows - 1);
            EXPECT_EQ(state.EditText(), "Nouveau");
        }
    }
    CRaisonSalaireState state(Reasons(9));
    state.Open();
    // Rows count from 0: row 6 is the seventh reason, which is fixed, and row 7 the eighth, the
    // first that can be deleted.
    state.SelectRow(6);
    EXPECT_FALSE(state.IsDeleteEnabled());
    state.SelectRow(7);
    ASSERT_TRUE(state.IsDeleteEnabled());
    state.OnDelete();
    EXPECT_EQ(state.RowTexts().back(), "Nouveau");
    state.SetEditText("Prime");
    state.OnOK();
    // A deleted reason leaves an empty slot, so the later ones keep their index; items refer to
    // reasons by number and would otherwise point to the wrong one.
    EXPECT_TRUE(state.m_reasons[7].empty());
    EXPECT_EQ(state.m_reasons[9].substr(8), ":Prime");
    // Rows and slots differ after a deletion: the new reason is in slot 9 but in row 8, because
    // the empty slot is not shown.
    EXPECT_EQ(state.m_resultRow, 8);
}

// The reasons change only with the editor's OK on a writable document; an
// item whose reason is gone is no longer declared.
TEST_F(DefinitionsCommandTest, SalaryReasonsChangeOnlyWithTheEditorsOk)
{
    // An item's reason counts from 1: 9 means doc->GetReasons()[8], the last of the nine, which
    // the script deletes.
    AddItem(20, kIndemnite, kModeNumerique, "Prime")->SetRaison(9);
    doc->GetReasons() = Reasons(9);
    const auto edit = [](bool ok) {
        return [ok](platform::DialogState& s) {
            auto& state = dynamic_cast<State&>(s);
            // Set before Open, so that the page is built with its reason control.
            state.m_showReasons = true;
            state.Open();
            ASSERT_TRUE(state.IsReasonShown());
            EXPECT_EQ(state.ReasonIndex(), 9);
            Ui().ExpectDialog(CRaisonSalaireState::kTemplate, platform::kOk, [](platform::DialogState& r) {
                auto& reasons = dynamic_cast<CRaisonSalaireState&>(r);
                reasons.Open();
                reasons.SelectRow(8);
                reasons.OnDelete();
                reasons.OnOK();
            });
            // The last entry of the combo is no reason but opens the reasons dialog, so that
            // dialog has to be announced beforehand.
            state.OnPageIndex(State::kReasonCombo, int(state.ReasonEntries().size()) - 1);
            // The new reason becomes the item's choice. It lies in slot 9, hence number 10; the
            // deleted slot 8 keeps its place.
            EXPECT_EQ(state.ReasonEntries()[size_t(state.ReasonIndex())].second, 10);
            if (ok) {
                EXPECT_TRUE(state.OnOK());
            }
        };
    };
    Ui().ExpectDialog(State::kTemplate, platform::kCancel, edit(false));
    EXPECT_FALSE(State::EditDocument(*doc, false));
    // The inner dialog was confirmed, yet its result stayed with the editor and went away with it.
    EXPECT_EQ(doc->GetReasons(), Reasons(9));
    doc->SetAccess(0, 1, false);
    // OnOK succeeds inside the editor here too; it is EditDocument that keeps the result from the
    // read-only document.
    Ui().ExpectDialog(State::kTemplate, platform::kOk, edit(true));
    EXPECT_FALSE(State::EditDocument(*doc, false));
    EXPECT_EQ(doc->GetReasons(), Reasons(9));
    EXPECT_EQ(doc->GetTable().FindByNumber(20)->GetRaison(), 9);

    doc->SetAccess(0, 1, true);
    Ui().ExpectDialog(State::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<State&>(s);
        state.m_showReasons = true;
        state.Open();
        Ui().ExpectDialog(CRaisonSalaireState::kTemplate, platform::kOk, [](platform::DialogState& r) {
            auto& reasons = dynamic_cast<CRaisonSalaireState&>(r);
            reasons.Open();
            reasons.SelectRow(8);
            reasons.OnDelete();
            reasons.OnOK();
        });
        state.OnPageIndex(State::kReasonCombo, int(state.ReasonEntries().size()) - 1);
        // Back to the item's former reason, now deleted.
        state.OnPageIndex(State::kReasonCombo, 0);
        EXPECT_TRUE(state.OnOK());
    });
    EXPECT_TRUE(State::EditDocument(*doc, false));
    EXPECT_TRUE(Ui().Verify());
    // Nine old slots and the new one; the deleted reason is an empty string in slot 8 and not
    // removed.
    ASSERT_EQ(doc->GetReasons().size(), 10u);
    EXPECT_TRUE(doc->GetReasons()[8].empty());
    EXPECT_EQ(doc->GetReasons()[9].substr(8), ":Nouveau");
    // Number 0 means no reason: the item must not keep 9, which would now point to the empty slot.
    EXPECT_EQ(doc->GetTable().FindByNumber(20)->GetRaison(), 0);
}

}  // namespace

namespace {

// A model item renamed by the user: its standard names are the model's.
CRubrique* Renamed(CRubrique* item, const std::string& standard)
{
    // Standard names are given for French (0) and Italian (3) and put on the value field, beside
    // the item's current name. An item counts as renamed where the two differ.
    CLangStr names;
    names.SetText(standard, 0, 0);
    names.SetText(standard + " IT", 0, 3);
    item->GetField(kValeur)->nomsModele = names;
    item->SetFromModel(true);
    return item;
}

TEST_F(DefinitionsTest, RestoreListsOnlyChangedNamesAndPutsTheChosenBack)
{
    CRubrique* same = Renamed(AddItem(20, kIndemnite, kModeNumerique, "Salaire"), "Salaire");
    CRubrique* changed = Renamed(AddItem(21, kIndemnite, kModeNumerique, "Prime fixe"), "Prime");
    Renamed(AddItem(40, kDeduction, kModeNumerique, "AVS employ\xE9"), "AVS");
    // With an item the dialog handles that item alone, with a table it goes through all items. An
    // unchanged name gives no row, and the command to empty a language is not offered for one
    // item.
    CRemettreNomsState one(same, nullptr);
    EXPECT_EQ(one.Left().GetCount(), 0);
    EXPECT_FALSE(one.IsEmptyLanguageShown());

    CRemettreNomsState all(nullptr, &doc->GetTable());
    ASSERT_EQ(all.Left().GetCount(), 2);
    // The left list shows the standard name and the right one the current name, row by row, with
    // the kind as a prefix.
    EXPECT_EQ(all.Left().GetItemString(0, 1), "@Ind:Prime");
    EXPECT_EQ(all.Right().GetItemString(0, 1), "@Ind:Prime fixe");
    // The controls 902 to 904 count per kind; here data has no changed name, and allowances and
    // deductions have one each.
    EXPECT_EQ(all.Total(902), 0);
    EXPECT_EQ(all.Selected(903), 1);
    // The deductions' box deselects its row; a click on the right picture
    // chooses it again.
    all.OnBox(904);
    EXPECT_EQ(all.Selected(904), 0);
    EXPECT_EQ(all.Right().GetItemCheck(1), 1);
    all.Right().OnClick(1, 0);
    EXPECT_EQ(all.Selected(904), 1);
    // A click on either side switches the row over: the right one chose it, the left one drops it
    // again. The deduction therefore keeps the user's name on OK.
    all.Left().OnClick(1, 0);
    EXPECT_EQ(all.Selected(904), 0);
    all.OnOK();
    EXPECT_EQ(changed->GetName(MakeFieldId(21, kValeur), 0), "Prime");
    EXPECT_EQ(doc->GetTable().FindByNumber(40)->GetName(MakeFieldId(40, kValeur), 0), "AVS employ\xE9");
}

TEST_F(DefinitionsTest, EmptyingTheItalianNamesMarksTheEditorModified)
{
    CRubrique* item = Renamed(AddItem(20, kIndemnite, kModeNumerique, "Prime"), "Prime");
    item->SetName(MakeFieldId(20, kValeur), "Premio", 3);
    State& state = Open();
    // Closing the names dialog with cancel does not undo the emptying, which is carried out at
    // once on the working table. The editor must therefore count as modified.
    Ui().ExpectDialog(CRemettreNomsState::kTemplate, platform::kCancel, [](platform::DialogState& s) {
        // The inner dialog is announced before OnEmptyLanguage opens it.
        Ui().ExpectDialog(CVideLangueState::kTemplate, platform::kOk, [](platform::DialogState& l) {
            dynamic_cast<CVideLangueState&>(l).m_italian = true;
        });
        dynamic_cast<CRemettreNomsState&>(s).OnEmptyLanguage();
    });
    state.OnPageButton(1026);
    // With the Italian name gone, the lookup falls back to the French one, while the document
    // still holds "Premio".
    EXPECT_EQ(state.WorkingTable().FindByNumber(20)->GetName(MakeFieldId(20, kValeur), 3, nullptr), "Prime");
    EXPECT_EQ(doc->GetTable().FindByNumber(20)->GetName(MakeFieldId(20, kValeur), 3), "Premio");
    // The question about unsaved changes is the proof that the emptying was noticed; an unmodified
    // editor would close without it.
    Ui().ExpectMessage(159, platform::kYes);
    EXPECT_TRUE(state.OnCancel());
    EXPECT_TRUE(Ui().Verify());
}

}  // namespace
