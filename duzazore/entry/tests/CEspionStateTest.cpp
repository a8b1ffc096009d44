/*
 * Drives CEspionState, the state behind a field explorer, without a real window, and checks its
 * search, usage, keyword, history and formula-editing pages. The fixture builds three items in a
 * test document, gives some of them calculations as raw token strings, then opens a state on a
 * field id, where 0 means no field. A test picks rows by index and reads back the page, tabs,
 * boxes and lists. The state works on the document's own table and explorer history, so edits and
 * picks are checked in the document too. The last test needs no document and checks the token scan
 * CalcUsedRefs by itself.
 */
#include "duzazore/entry/CEspionState.h"

#include <algorithm>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/tests/EntryTestDocument.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"

namespace {

using entrytest::EntryTest;
using S = CEspionState;
// ARRONDI and its "(".
const std::string kArrondi = "\x02\x32\x02\x0A";

std::string Ref(const CRubrique* item, int k)
{
    // A stored reference is this marker byte followed by the item's identifier for sub-field k.
    // The same form is used in calculations and in conditional lines.
    return "\x04" + item->GetIdent(rub::MakeFieldId(0, k));
}

rub::FieldId Field(const CRubrique* item, int k)
{
    // The full field id, item number plus sub-field, as the state reports it in CurrentField and
    // in the data of a list line.
    return rub::MakeFieldId(item->GetNumero(), k);
}

std::vector<std::string> Texts(const std::vector<S::Line>& lines)
{
    // Keeps the list's order, so comparing the result with an expected vector checks order as well
    // as content.
    std::vector<std::string> texts;
    for (const S::Line& line : lines)
        texts.push_back(line.text);
    return texts;
}

class CEspionStateTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        salary = AddItem(100, rub::kIndemnite, rub::kModeNumerique, "Salaire mensuel");
        // Gives salary a determinant, so sub-field 2 exists for it beside the value. The other two
        // items get none, and the search test relies on that when it expects exactly one more
        // line.
        salary->ChangeModes(rub::kModeDetermUsed, rub::kModeDetermUsed);
        doubled = AddItem(101, rub::kIndemnite, rub::kModeNumerique, "Salaire double");
        other = AddItem(102, rub::kDeduction, rub::kModeNumerique, "Retenue");
    }
    void SetCalcul(CRubrique* item, int k, const std::string& tokens)
    {
        CCalcul* calcul = nullptr;
        // A failed ASSERT returns from this helper alone; the calling test carries on. It also
        // keeps SetText from running on a null pointer.
        ASSERT_TRUE(item->GetCalcul(Field(item, k), calcul));
        calcul->SetText(tokens, &doc->GetTable());
    }
    std::unique_ptr<S> Open(rub::FieldId fieldId, int mode = S::kModeComplete)
    {
        // The state receives the address of the document's history, not a copy, which is why tests
        // can read picks back through doc.
        auto state =
            std::make_unique<S>(doc.get(), &doc->GetTable(), mode, &doc->GetExplorerHistory(), fieldId);
        state->Open();
        return state;
    }
    std::string Name(const CRubrique* item, int k) const
    {
        // The prefix flag is ORed into the field id itself. Lists show names in this form, while
        // box labels use the plain id.
        return item->GetName(Field(item, k) | rub::kNameWithPrefix);
    }

    CRubrique* salary = nullptr;
    CRubrique* doubled = nullptr;
    CRubrique* other = nullptr;
};

TEST_F(CEspionStateTest, SearchPageFindsFieldsWhateverTheirCaseAndAccents)
{
    const std::unique_ptr<S> state = Open(0);
    EXPECT_EQ(state->Page(), S::kRecherche);
    EXPECT_EQ(state->Tabs(), std::vector<int>{S::kRecherche});
    // Only "Valeur" is ticked: the value field of every item is listed.
    EXPECT_TRUE(state->BoxChecked(0));
    EXPECT_EQ(state->BoxLabel(0), "Valeur");
    for (int i = 1; i < S::kBoxes; ++i)
        EXPECT_FALSE(state->BoxChecked(i)) << i;
    // Counted by walking the table instead of being written as 3, so items added by the base
    // fixture do not matter.
    size_t items = 0;
    for (CRubrique* item = doc->GetTable().GetFirst(); item; item = item->GetNext())
        ++items;
    EXPECT_EQ(state->Search().size(), items);
    EXPECT_TRUE(std::all_of(state->Search().begin(), state->Search().end(),
                            [](const S::Line& l) { return rub::SubFieldOf(l.data) == rub::kValeur; }));

    std::vector<std::vector<std::string>> found;
    // The last spelling ends in an accented e. The three results are compared with each other, so
    // the test does not depend on which other items might match.
    for (const std::string filter : {"salaire", "SALAIRE", "Salair\xE9"}) {
        state->SetFilter(filter);
        found.push_back(Texts(state->Search()));
    }
    const auto has = [&](const std::string& name) {
        return std::find(found[0].begin(), found[0].end(), name) != found[0].end();
    };
    EXPECT_TRUE(has(Name(salary, 1)) && has(Name(doubled, 1)));
    EXPECT_FALSE(has(Name(other, 1)));
    EXPECT_EQ(found[1], found[0]);
    EXPECT_EQ(found[2], found[0]);
    // Ticking the determinant box adds the salary's determinant.
    state->OnBox(1, true);
    // The last filter is still active, and of the items it matches only salary is known to have a
    // determinant, hence one extra line.
    EXPECT_EQ(state->Search().size(), found[0].size() + 1);

    // Picking a field: the found page, its box alone ticked, what uses it.
    const auto row = std::find_if(state->Search().begin(), state->Search().end(),
                                  [&](const S::Line& l) { return l.data == Field(salary, 1); });
    // The row index is computed from this iterator, so a missing row must stop the test before the
    // pick.
    ASSERT_NE(row, state->Search().end());
    state->PickSearch(int(row - state->Search().begin()));
    EXPECT_EQ(state->Page(), S::kTrouve);
    EXPECT_EQ(state->CurrentField(), Field(salary, 1));
    EXPECT_EQ(state->Tabs(), (std::vector<int>{S::kRecherche, S::kTrouve, S::kHistorique}));
    EXPECT_TRUE(state->BoxChecked(0));
    EXPECT_FALSE(state->BoxChecked(1));
    // A box is shown when the item has that sub-field, whether or not it is ticked: salary has a
    // determinant but nothing for box 2.
    EXPECT_TRUE(state->BoxShown(1));
    EXPECT_FALSE(state->BoxShown(2));
    EXPECT_EQ(state->BoxLabel(0), salary->GetName(Field(salary, 1)));
    EXPECT_EQ(doc->GetExplorerHistory()[0], Field(salary, 1));
    // Back to the search page: no current field any more.
    state->ChangePage(S::kRecherche);
    EXPECT_EQ(state->CurrentField(), 0);
    EXPECT_TRUE(state->UsedBy().empty());
}

TEST_F(CEspionStateTest, UsedByListsTabsCalculationsAndPresentations)
{
    CEmplTab* own = AddTab(CDuzazoreDoc::kTabsEmployee, rub::kIndemnite, "Salaire");
    CEmplTab* month = AddTab(CDuzazoreDoc::kTabsMonthSalary, rub::kIndemnite, "Mois");
    CEmplTab* added = AddTab(CDuzazoreDoc::kTabsIdentity, rub::kIndemnite, "Banque");
    // The item's own list names both tabs, then two user settings override it: month is hidden and
    // added is shown. A hidden tab is still listed below, with a remark.
    salary->SetTabMembership("|" + own->GetId() + "|" + month->GetId() + "|", 2, false);
    salary->SetTabMembership(month->GetId(), 0, true);
    salary->SetTabMembership(added->GetId(), 1, true);
    // Both ticked sub-fields in one calculation: one line.
    SetCalcul(doubled, rub::kValeur, Ref(salary, 1) + "*" + Ref(salary, 2));
    // Reads the determinant and not the value, so this item is listed only while box 1 is ticked.
    SetCalcul(other, rub::kValeur, Ref(salary, 2) + "\x02\x14" + "1");
    // Uses no field at all. It appears because it is the calculation of the explored field itself,
    // marked by "> " in the expected list.
    SetCalcul(salary, rub::kValeur,
              kArrondi + "5000\x02\x02"
                         "1\x02\x0B");
    auto list = std::make_unique<CGraList>();
    list->SetNameText("Fiche", 0);
    // Two cells and one conditional line on the same field must collapse into a single
    // presentation line carrying the counts 2, 1 and 0.
    for (int i = 0; i < 2; ++i) {
        CGraObject* cell = list->AddObject(std::make_unique<CGraObject>());
        cell->SetKind(CGraObject::kMoney);
        cell->SetReference(salary->GetIdent(Field(salary, 1)));
    }
    CGraObject* line = list->AddObject(std::make_unique<CGraObject>());
    line->SetKind(CGraObject::kCondLine);
    line->SetText(Ref(salary, 1));
    // The document takes ownership of the list, and the cell pointers obtained above belong to
    // that list.
    doc->SetPresentation(3, std::move(list));

    // Opening directly on a field leaves the determinant box ticked as well, unlike a pick from
    // the search page, which ticks the picked field's box alone.
    const std::unique_ptr<S> state = Open(Field(salary, 1));
    EXPECT_EQ(state->Page(), S::kHistorique);
    EXPECT_EQ(Texts(state->UsedBy()),
              (std::vector<std::string>{
                  " Onglet: Employ\xE9s - Modifier employ\xE9 -> Salaire",
                  " Onglet: Employ\xE9s - Salaire du mois -> Mois (cach\xE9 par l'utilisateur)",
                  " Onglet: Entreprise - Identit\xE9 -> Banque (ajout\xE9 l\xE0 par l'utilisateur)",
                  "> " + Name(salary, 1),
                  Name(doubled, 1),
                  Name(other, 1),
                  " Pr\xE9sentation: Fiche: " + Name(salary, 1) +
                      " utilis\xE9 dans 2 cellules rubriques, 1 lignes conditionnelles, 0 calculs",
              }));
    // Lines that are not calculations carry 0; a calculation line carries the field it computes,
    // which is what selecting it relies on.
    EXPECT_EQ(state->UsedBy()[0].data, 0);
    EXPECT_EQ(state->UsedBy()[4].data, Field(doubled, 1));

    // Only the value ticked: the deduction reading the determinant goes.
    state->OnBox(1, false);
    // Seven lines become six. The one removed was at index 5, so doubled keeps index 4 for the
    // selection that follows.
    EXPECT_EQ(Texts(state->UsedBy()).size(), 6u);

    // A calculation line: its text, the fields it uses once each, page 2.
    state->SelectUsedBy(4);
    EXPECT_TRUE(state->FormulaFlag());
    EXPECT_EQ(state->Page(), S::kUtilisees);
    // Row 0 is the calculated field itself and the used fields start at row 1, so picking row 2
    // below means salary's determinant. It is listed although its box is unticked.
    EXPECT_EQ(Texts(state->UsedFields()),
              (std::vector<std::string>{" > " + Name(doubled, 1), Name(salary, 1), Name(salary, 2)}));
    EXPECT_EQ(state->FormulaText(), Name(salary, 1) + "*" + Name(salary, 2));
    EXPECT_EQ(state->Tabs(), (std::vector<int>{S::kRecherche, S::kUtilisees, S::kFormule, S::kHistorique}));
    // A tab line has no calculation: the history page.
    state->SelectUsedBy(0);
    EXPECT_FALSE(state->FormulaFlag());
    EXPECT_EQ(state->Page(), S::kHistorique);
    // Picking a used field explores it.
    state->SelectUsedBy(4);
    state->PickUsedField(2);
    EXPECT_EQ(state->CurrentField(), Field(salary, 2));
    EXPECT_EQ(doc->GetExplorerHistory()[0], Field(salary, 2));
}

TEST_F(CEspionStateTest, AKeywordListsOnlyTheCalculationsUsingIt)
{
    CEmplTab* own = AddTab(CDuzazoreDoc::kTabsEmployee, rub::kIndemnite, "Salaire");
    // The tab is there to prove that a keyword search leaves tabs out; without a keyword it would
    // be listed.
    salary->SetTabMembership(own->GetId(), 2, false);
    // Reads the same field without the keyword, so it must be absent from the result.
    SetCalcul(doubled, rub::kValeur, Ref(salary, 1) + "*2");
    SetCalcul(other, rub::kValeur,
              kArrondi + Ref(salary, 1) +
                  "\x02\x02"
                  "1\x02\x0B");
    const std::unique_ptr<S> state = Open(Field(salary, 1), S::kModeDefinitions);
    const auto arrondi = std::find_if(state->Keywords().begin(), state->Keywords().end(),
                                      [](const S::Line& l) { return l.text == "ARRONDI"; });
    ASSERT_NE(arrondi, state->Keywords().end());
    EXPECT_EQ(state->Keywords().front().data, 50048);
    state->ChooseKeyword(int(arrondi - state->Keywords().begin()));
    EXPECT_EQ(state->Page(), S::kHistorique);
    for (int i = 0; i < S::kBoxes; ++i)
        EXPECT_FALSE(state->BoxShown(i));
    EXPECT_EQ(Texts(state->UsedBy()), std::vector<std::string>{Name(other, 1)});
}

TEST_F(CEspionStateTest, HistoryKeepsEachFieldOnceNewestFirst)
{
    // Zero-filled, and 0 marks an empty slot. AddToHistory works on the array it is given, so the
    // document's history is untouched here.
    CDuzazoreDoc::ExplorerHistory history{};
    S::AddToHistory(history, Field(salary, 1));
    S::AddToHistory(history, Field(doubled, 1));
    // The flag must be stripped before comparing: the entry counts as salary's value and moves
    // from second place to first instead of being added again. The 0 added next is ignored.
    S::AddToHistory(history, Field(salary, 1) | rub::kNameWithPrefix);
    S::AddToHistory(history, 0);
    EXPECT_EQ(history[0], Field(salary, 1));
    EXPECT_EQ(history[1], Field(doubled, 1));
    EXPECT_EQ(history[2], 0);
    // These item numbers are not in the table, which does not matter because adding does no
    // lookup. Afterwards index i holds item 1030 - i, for example 1002 at index 28.
    for (uint16_t n = 1; n <= 30; ++n)
        S::AddToHistory(history, rub::MakeFieldId(1000 + n, 1));
    EXPECT_EQ(history[0], rub::MakeFieldId(1030, 1));
    EXPECT_EQ(history[28], rub::MakeFieldId(1002, 1));
    // The 31st and 32nd pushed the two oldest out.
    EXPECT_EQ(history[29], rub::MakeFieldId(1001, 1));

    // The list stops at an entry whose item is gone, and picking an entry
    // ticks every box.
    doc->GetExplorerHistory() = {Field(doubled, 1), Field(salary, 2), rub::MakeFieldId(999, 1),
                                 Field(other, 1)};
    const std::unique_ptr<S> state = Open(0);
    state->ChangePage(S::kHistorique);
    // Item 999 does not exist, so the valid entry for other behind it is not listed either.
    EXPECT_EQ(Texts(state->History()), (std::vector<std::string>{Name(doubled, 1), Name(salary, 2)}));
    // Going to the history page makes the newest entry the current field.
    EXPECT_EQ(state->CurrentField(), Field(doubled, 1));
    state->PickHistory(1);
    EXPECT_EQ(state->CurrentField(), Field(salary, 2));
    EXPECT_TRUE(state->BoxChecked(0) && state->BoxChecked(1));
}

TEST_F(CEspionStateTest, CalculInDefinitionsModeStoresTheNewText)
{
    SetCalcul(doubled, rub::kValeur, Ref(salary, 1) + "*2");
    const std::unique_ptr<S> state = Open(Field(salary, 1), S::kModeDefinitions);
    EXPECT_TRUE(state->Shown(S::kCalcul));
    // In this mode the button is visible from the start but stays disabled until a calculation
    // line is selected.
    EXPECT_FALSE(state->CalculEnabled());
    ASSERT_EQ(state->UsedBy().size(), 1u);
    state->SelectUsedBy(0);
    ASSERT_TRUE(state->CalculEnabled());
    // Sets a known low time so that the stamp left by the edit can be recognised as later.
    doubled->SetModifiedTime(1);
    const std::string newTokens = Ref(salary, 1) + "*3";
    // The expectation is registered before OnCalcul opens the dialog. The lambda plays the user:
    // it checks what the editor was given, changes the tokens, and the dialog then closes with OK.
    Ui().ExpectDialog(CCalculState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& editor = dynamic_cast<CCalculState&>(s);
        EXPECT_EQ(editor.m_tokens, Ref(salary, 1) + "*2");
        EXPECT_EQ(editor.m_contextFieldId, Field(doubled, 1));
        editor.m_tokens = newTokens;
    });
    EXPECT_TRUE(state->OnCalcul());
    const CCalcul* calcul = nullptr;
    doubled->GetCalcul(Field(doubled, 1), calcul);
    EXPECT_EQ(calcul->GetText(), newTokens);
    // The displayed formula must follow the stored text without selecting the line again.
    EXPECT_EQ(state->FormulaText(), Name(salary, 1) + "*3");
    EXPECT_GT(doubled->GetModifiedTime(), 1u);
    // Cancel leaves the calculation alone; the other modes have no button.
    Ui().ExpectDialog(CCalculState::kTemplate, platform::kCancel);
    EXPECT_FALSE(state->OnCalcul());
    EXPECT_EQ(calcul->GetText(), newTokens);
    EXPECT_FALSE(Open(Field(salary, 1), S::kModeComplete)->Shown(S::kCalcul));
    // Simplified mode has no formula tab even with a calculation selected, and OnCalcul returns
    // false with no dialog expected.
    const std::unique_ptr<S> simple = Open(Field(salary, 1), S::kModeSimplified);
    simple->SelectUsedBy(0);
    EXPECT_EQ(simple->Tabs(), (std::vector<int>{S::kRecherche, S::kUtilisees, S::kHistorique}));
    EXPECT_FALSE(simple->OnCalcul());
}

// The scan of a stored calculation: references in order, a compiled filter's
// codes and a reference cut short by the end of the text are not read.
TEST(CalcUsedRefsTest, ReadsTheReferencesAsTheDecompilerDoes)
{
    // The literal is split because A and B are hexadecimal digits and would otherwise be read as
    // part of the escape.
    const std::string a = "\x04"
                          "AAAAAAAA1";
    const std::string b = "\x04"
                          "BBBBBBBB2";
    struct Case {
        std::string tokens;
        std::vector<std::string> refs;
    };
    // A repeated reference is returned each time it occurs, so removing duplicates is left to the
    // caller. In the cut-short case four characters follow the marker where a whole identifier
    // here has nine.
    const Case cases[] = {
        {a + "+" + b + "+" + a, {"AAAAAAAA1", "BBBBBBBB2", "AAAAAAAA1"}},
        // A keyword whose code is the reference byte is no reference.
        {std::string("\x02\x04") + a, {"AAAAAAAA1"}},
        // CUMUL's filter holds codes that may look like tokens.
        {std::string("\x02\x6E\x02\x0A \"=\x04XYZ\"\x02\x02") + b, {"BBBBBBBB2"}},
        {a + "+\x04" + "BBBB", {"AAAAAAAA1"}},
        {std::string(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcUsedRefs(c.tokens), c.refs);
}

}  // namespace
