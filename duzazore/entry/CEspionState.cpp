/*
 * Finds where a field of a salary item, or a formula keyword, is used: in the tab lists, in the
 * formulas of the table and in the presentations. The state turns on the current field, the
 * keyword and the flags of the sub-field boxes; a keyword other than 0 takes the place of the
 * field. Picking a field sets these, relabels the boxes and rebuilds the used-by list. Selecting a
 * used-by line that has a formula shows its text and the fields it uses, and these can be picked
 * in turn. Open must run first, because it fills the history, the keywords and the boxes.
 */
#include "duzazore/entry/CEspionState.h"

#include <algorithm>
#include <initializer_list>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/IdentList.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/layout/CGraList.h"
#include "platform/UiService.h"

namespace {

constexpr unsigned kT = CEspionState::kTemplate;
// " Présentation: %s: %s utilisé dans %d cellules rubriques, ..."
constexpr unsigned kPresentationLine = 90;
constexpr unsigned kTabWord = 450;
// " (caché par l'utilisateur)" and " (ajouté là par l'utilisateur)": the
// short numbers of the table hold the nationalities.
constexpr unsigned kHiddenByUser = 164900425;
constexpr unsigned kAddedByUser = 164900426;
// The box labels without a current item: Valeur, Déterminant, Coefficient,
// E. Coeff., E. Valeur.
constexpr unsigned kDefaultBoxLabels[CEspionState::kBoxes] = {180, 182, 183, 184, 181};
constexpr int kFirstKeywordString = 50048;
constexpr int kLastCalculCode = rub::kListe;
// Drops the other bits of an id, such as the name flags, so that one field asked for in two ways
// takes a single place in the history.
constexpr uint32_t kHistoryMask = rub::kNumberMask | rub::kSubFieldMask;
constexpr int kAllKinds = rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase;

// The format's %s and %d in order take the arguments; the format is never
// handed to printf.
std::string FillFormat(const std::string& format, std::initializer_list<std::string> args)
{
    std::string out;
    auto arg = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        // A placeholder is replaced while arguments remain; after that it is copied as plain text,
        // and surplus arguments are dropped. "%s: %d" with "A" and "3" gives "A: 3".
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd') &&
            arg != args.end()) {
            out += *arg++;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// Works on its own copy. The filter and the names are both folded, so the search ignores case and
// accents.
std::string Folded(std::string text)
{
    StringToUpperNoAccent(text);
    return text;
}

}  // namespace

CEspionState::CEspionState(CDuzazoreDoc* document, CRubriqueTable* table, int mode,
                           CDuzazoreDoc::ExplorerHistory* history, rub::FieldId fieldId)
    : m_document(document)
    , m_table(table)
    , m_mode(mode)
    , m_history(history)
    , m_fieldId(fieldId)
{
}

bool CEspionState::Explore(CDuzazoreDoc& document, CRubriqueTable& table, rub::FieldId fieldId, int mode)
{
    // The history belongs to the document, so fields visited in one run of the dialog are offered
    // again in the next.
    CEspionState state(&document, &table, mode, &document.GetExplorerHistory(), fieldId);
    platform::Ui().RunDialog(kTemplate, state);
    return state.m_changed;
}

void CEspionState::AddToHistory(CDuzazoreDoc::ExplorerHistory& history, rub::FieldId fieldId)
{
    const rub::FieldId id = rub::FieldId(uint32_t(fieldId) & kHistoryMask);
    if (id == 0)
        return;
    // Moves a known id to the front, or inserts a new one and drops the last. With A, B, C, D,
    // adding C shifts A and B up by one and gives C, A, B, D; adding E gives E, A, B, C. The
    // history must have at least one place.
    auto place = std::find(history.begin(), history.end(), id);
    if (place == history.end())
        place = history.end() - 1;
    std::move_backward(history.begin(), place, place + 1);
    history.front() = id;
}

void CEspionState::Open()
{
    m_page = m_fieldId != 0 ? kHistorique : kRecherche;
    // The opening field enters the history before the lines are built, so it becomes the first
    // line, the one FillHistory selects.
    if (m_history)
        AddToHistory(*m_history, m_fieldId);
    FillHistory();
    LabelBoxes();
    m_keywords.clear();
    // The keyword strings have consecutive numbers, and the first empty one ends the list. A gap
    // in the string table would hide the keywords after it.
    for (int id = kFirstKeywordString;; ++id) {
        std::string text = LangString(unsigned(id));
        if (text.empty())
            break;
        m_keywords.push_back({std::move(text), id});
    }
    ReadBoxes();
}

std::string CEspionState::Caption() const
{
    return LangString(kT * 100000);
}

std::vector<int> CEspionState::Tabs() const
{
    std::vector<int> tabs{kRecherche};
    // The tabs depend on the state: this one needs a field picked from the search, and is left out
    // while the search page itself is shown.
    if (m_found && m_page != kRecherche)
        tabs.push_back(kTrouve);
    if (m_page == kUtilisees || m_formula)
        tabs.push_back(kUtilisees);
    if (m_formula && m_mode != kModeSimplified)
        tabs.push_back(kFormule);
    if (m_historySelection >= 0)
        tabs.push_back(kHistorique);
    return tabs;
}

bool CEspionState::Shown(int controlId) const
{
    switch (controlId) {
    case kFilter:
    case kFilterLabel:
        return m_page == kRecherche;
    case kKeywordCombo:
    case kKeywordLabel:
        return m_page == kRecherche && m_mode == kModeDefinitions;
    case kSearchList:
        return m_page == kRecherche || m_page == kTrouve;
    case kUsedFieldsList:
        return m_page == kUtilisees;
    case kFormula:
        return m_page == kFormule;
    case kHistoryList:
        return m_page == kHistorique;
    case kUsedByList:
    case kUsedByLabel:
        return m_page != kRecherche;
    case kCalcul:
        return m_mode == kModeDefinitions;
    default:
        return true;
    }
}

CRubrique* CEspionState::CurrentItem() const
{
    // Null without a current field, without a table, or when the table no longer holds the item;
    // callers must test it.
    return m_fieldId != 0 && m_table ? m_table->FindByNumber(m_fieldId) : nullptr;
}

std::string CEspionState::DisplayName(rub::FieldId fieldId) const
{
    const CRubrique* item = m_table ? m_table->FindByNumber(fieldId) : nullptr;
    return item ? item->GetName(rub::FieldId(uint32_t(fieldId) | rub::kNameWithPrefix)) : std::string();
}

// ---- sub-field boxes

void CEspionState::LabelBoxes()
{
    // Box i stands for sub-field i + 1. A keyword hides the boxes, an item shows those it uses
    // under its own names, and with neither the default labels appear with just the first box
    // checked.
    const CRubrique* item = CurrentItem();
    for (int i = 0; i < kBoxes; ++i) {
        const size_t n = size_t(i);
        if (m_keyword != 0) {
            m_boxShown[n] = false;
        } else if (item) {
            m_boxShown[n] = item->IsUsed(i + 1);
            m_boxLabel[n] = item->GetName(rub::MakeFieldId(item->GetNumero(), i + 1));
            m_boxChecked[n] = m_flags[n];
        } else {
            m_boxShown[n] = true;
            m_boxLabel[n] = LangString(kDefaultBoxLabels[n]);
            m_boxChecked[n] = i == 0;
        }
    }
}

void CEspionState::ReadBoxes()
{
    for (size_t n = 0; n < size_t(kBoxes); ++n) {
        // A hidden box keeps its earlier flag, so sub-fields the current item does not use, or
        // boxes hidden by a keyword, do not lose their setting.
        if (m_boxShown[n])
            m_flags[n] = m_boxChecked[n];
    }
    // The page must be set before this call, since the search runs again just on the search page.
    if (m_page == kRecherche)
        RunSearch();
    FillUsedBy();
}

void CEspionState::OnBox(int i, bool checked)
{
    if (i < 0 || i >= kBoxes)
        return;
    m_boxChecked[size_t(i)] = checked;
    ReadBoxes();
}

// ---- search page

void CEspionState::SetFilter(const std::string& text)
{
    m_filter = text;
    RunSearch();
}

void CEspionState::RunSearch()
{
    m_search.clear();
    m_searchSelection = -1;
    if (!m_table)
        return;
    uint32_t subMask = 0;
    for (int i = 0; i < kBoxes; ++i) {
        if (m_flags[size_t(i)])
            subMask |= rub::UsedBitOf(i + 1);
    }
    // With no box checked there is no sub-field to list, so the result stays empty.
    if (subMask == 0)
        return;
    const std::string filter = Folded(m_filter);
    CRubrique* cursor = nullptr;
    rub::FieldId id = 0;
    // The cursor and the id together hold the place of the walk; they start at null and 0 and must
    // be left alone between calls.
    while (m_table->EnumRubriqueFields(cursor, id, kAllKinds, subMask)) {
        std::string name = DisplayName(id);
        if (filter.empty() || Folded(name).find(filter) != std::string::npos)
            m_search.push_back({std::move(name), id});
    }
}

// ---- used-by list

void CEspionState::FillUsedBy()
{
    m_formula = false;
    m_usedBy.clear();
    m_usedBySelection = -1;
    const CRubrique* item = CurrentItem();
    // Without a keyword an item is required, and the early return is what makes the later
    // dereferences valid. With a keyword the item may be null, and just the formulas are searched.
    if (m_keyword == 0) {
        m_formulaText.clear();
        if (!item)
            return;
        FillTabLines(*item);
    }
    FillCalculLines(item);
    if (m_keyword == 0)
        FillPresentationLines(*item);
}

void CEspionState::FillTabLines(const CRubrique& item)
{
    if (!m_document)
        return;
    const std::string word = " " + LangString(kTabWord);
    const std::string model = item.GetTabList(0);
    const std::string removed = item.GetTabList(1);
    const auto add = [&](const std::string& ident, unsigned suffix) {
        // Idents shorter than eight characters are skipped, which also covers empty pieces of the
        // list.
        if (ident.size() < 8)
            return;
        const std::string usage = m_document->GetRubriqueTabUsage("|" + ident + "|", word);
        // The data 0 marks a line with no formula behind it; SelectUsedBy relies on this.
        if (!usage.empty())
            m_usedBy.push_back({usage + (suffix != 0 ? LangString(suffix) : std::string()), 0});
    };
    for (const std::string& ident : SplitIdents(model))
        add(ident, ListHas(removed, ident) ? kHiddenByUser : 0);
    // Idents of the model were handled above, so just the additions remain. With a model of P and
    // Q, Q removed and P and R added, P is listed plain, Q as hidden and R as added.
    for (const std::string& ident : SplitIdents(item.GetTabList(2))) {
        if (!ListHas(model, ident))
            add(ident, kAddedByUser);
    }
}

void CEspionState::FillCalculLines(const CRubrique* current)
{
    if (!m_table)
        return;
    std::vector<std::string> refs;
    if (current) {
        for (int j = 1; j <= kBoxes; ++j) {
            // The references are built with item number 0, so they name the sub-field through the
            // item's ident, not its number. Unchecked boxes give no reference, and without an item
            // the list stays empty.
            if (m_flags[size_t(j - 1)])
                refs.push_back(current->GetIdent(rub::MakeFieldId(0, j)));
        }
    }
    for (CRubrique* item = m_table->GetFirst(); item; item = item->GetNext()) {
        for (int k = rub::kValeur; k <= kLastCalculCode; ++k) {
            const rub::FieldId id = rub::MakeFieldId(item->GetNumero(), k);
            const CCalcul* calcul = nullptr;
            if (!static_cast<const CRubrique*>(item)->GetCalcul(id, calcul) || !calcul)
                continue;
            if (m_keyword != 0) {
                if (calcul->UsesKeyword(m_keyword))
                    m_usedBy.push_back({DisplayName(id), id});
                continue;
            }
            // The current item's own formulas are listed with "> " whatever the boxes say. One
            // that also refers to a checked field of the item gets a second line without the mark.
            if (item == current && !calcul->IsEmpty())
                m_usedBy.push_back({"> " + DisplayName(id), id});
            if (std::any_of(refs.begin(), refs.end(),
                            [&](const std::string& r) { return calcul->ReferencesField(r); }))
                m_usedBy.push_back({DisplayName(id), id});
        }
    }
}

void CEspionState::FillPresentationLines(const CRubrique& item)
{
    if (!m_document)
        return;
    const std::string format = LangString(kPresentationLine);
    for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot) {
        const CGraList* list = m_document->GetPresentation(slot);
        if (!list)
            continue;
        for (int j = 1; j <= kBoxes; ++j) {
            if (!m_flags[size_t(j - 1)])
                continue;
            const rub::FieldId id = rub::MakeFieldId(item.GetNumero(), j);
            int fields = 0, condLines = 0, calcs = 0;
            // A line is made for each pair of presentation and checked sub-field with at least one
            // use. Two checked boxes used in the same presentation therefore give two lines.
            if (list->CountRubriqueUses(item.GetIdent(id), fields, condLines, calcs) == 0)
                continue;
            m_usedBy.push_back(
                {FillFormat(format, {list->GetName().GetText(), DisplayName(id), std::to_string(fields),
                                     std::to_string(condLines), std::to_string(calcs)}),
                 0});
        }
    }
}

void CEspionState::SelectUsedBy(int row)
{
    if (row < 0 || row >= int(m_usedBy.size()))
        return;
    m_usedBySelection = row;
    const rub::FieldId id = m_usedBy[size_t(row)].data;
    // Tab and presentation lines carry 0 and so end in the branch without a formula, which goes to
    // the history page.
    const CRubrique* item = id != 0 && m_table ? m_table->FindByNumber(id) : nullptr;
    const CCalcul* calcul = nullptr;
    if (item && item->GetCalcul(id, calcul) && calcul) {
        m_formula = true;
        DecompileCalcText(m_document ? m_document->GetReasonCodes() : nullptr, m_table, calcul->GetText(),
                          m_formulaText);
        FillUsedFields(calcul->GetText(), id);
        // The formula page is not in this test, so a user reading formulas stays there while
        // moving through the used-by lines.
        if (m_page == kRecherche || m_page == kTrouve || m_page == kHistorique)
            m_page = kUtilisees;
    } else {
        m_formula = false;
        m_page = kHistorique;
    }
}

void CEspionState::FillUsedFields(const std::string& tokens, rub::FieldId own)
{
    m_usedFields.clear();
    // The formula's own field comes first, so the user can pick it to get back to it. The table is
    // used without a test because the caller has just found the item in it.
    m_usedFields.push_back({" > " + DisplayName(own), own});
    for (const std::string& ref : CalcUsedRefs(tokens)) {
        rub::FieldId id = 0;
        if (!m_table->FindByRef(ref, id) || id == 0)
            continue;
        // A field used several times is listed once, and the formula's own field is not repeated
        // if it refers to itself.
        if (std::none_of(m_usedFields.begin(), m_usedFields.end(),
                         [&](const Line& l) { return l.data == id; }))
            m_usedFields.push_back({DisplayName(id), id});
    }
}

// ---- picking a field

void CEspionState::Pick(rub::FieldId fieldId)
{
    m_fieldId = fieldId;
    m_keyword = 0;
    if (m_history)
        AddToHistory(*m_history, fieldId);
    // Just a pick from the search page changes the page; from the used fields the user stays where
    // they are and can follow one field after another.
    if (m_page == kRecherche) {
        m_page = kTrouve;
        m_found = true;
    }
    const int k = rub::SubFieldOf(fieldId);
    // Just the picked sub-field stays checked: sub-field 3 sets the third flag and clears the
    // others. This must come before LabelBoxes, which copies the flags to the boxes.
    for (int i = 0; i < kBoxes; ++i)
        m_flags[size_t(i)] = i + 1 == k;
    FillHistory();
    LabelBoxes();
    FillUsedBy();
}

void CEspionState::PickSearch(int row)
{
    if (row < 0 || row >= int(m_search.size()))
        return;
    m_searchSelection = row;
    Pick(m_search[size_t(row)].data);
}

void CEspionState::PickUsedField(int row)
{
    if (row >= 0 && row < int(m_usedFields.size()))
        Pick(m_usedFields[size_t(row)].data);
}

void CEspionState::PickHistory(int row)
{
    if (row < 0 || row >= int(m_historyLines.size()))
        return;
    m_historySelection = row;
    m_fieldId = m_historyLines[size_t(row)].data;
    m_keyword = 0;
    // Unlike Pick, this looks for uses of all the sub-fields, and it leaves the history in its
    // order so that the chosen row does not move.
    m_flags.fill(true);
    LabelBoxes();
    FillUsedBy();
}

void CEspionState::FillHistory()
{
    m_historyLines.clear();
    m_historySelection = -1;
    if (!m_history || !m_table)
        return;
    // New entries go in at the front, so the lines run from the latest field to the oldest and the
    // first empty place ends them.
    for (const rub::FieldId id : *m_history) {
        if (id == 0 || !m_table->FindByNumber(id))
            break;
        m_historyLines.push_back({DisplayName(id), id});
    }
    if (!m_historyLines.empty())
        m_historySelection = 0;
}

void CEspionState::ChooseKeyword(int index)
{
    if (index < 0 || index >= int(m_keywords.size()))
        return;
    // The keyword is set first because LabelBoxes and FillUsedBy both branch on it. The page then
    // leaves the search, where the used-by list is not shown.
    m_keyword = m_keywords[size_t(index)].data;
    LabelBoxes();
    FillUsedBy();
    m_page = kHistorique;
}

void CEspionState::ChangePage(int page)
{
    if (page < 0 || page >= kPages)
        return;
    m_keyword = 0;
    m_page = page;
    switch (page) {
    case kRecherche:
        // Clearing the field gives the boxes their default labels, with the first one checked;
        // ReadBoxes then takes these over and runs the search, as m_page is already set.
        m_fieldId = 0;
        m_formula = false;
        LabelBoxes();
        ReadBoxes();
        break;
    case kTrouve:
        // The current field may have changed on another page since the search line was picked; a
        // selection that no longer matches it is dropped.
        if (m_searchSelection >= 0 && m_search[size_t(m_searchSelection)].data != m_fieldId)
            m_searchSelection = -1;
        break;
    case kUtilisees:
        // Shows the selected line's formula again; with no selection the call does nothing.
        SelectUsedBy(m_usedBySelection);
        break;
    case kHistorique:
        FillHistory();
        // Coming from the search page there is no current field, so the latest one in the history
        // is taken.
        if (m_fieldId == 0 && m_historySelection >= 0)
            PickHistory(m_historySelection);
        break;
    default:
        break;
    }
}

bool CEspionState::OnCalcul()
{
    if (!CalculEnabled() || m_usedBySelection < 0)
        return false;
    const rub::FieldId id = m_usedBy[size_t(m_usedBySelection)].data;
    CRubrique* item = id != 0 ? m_table->FindByNumber(id) : nullptr;
    CCalcul* calcul = nullptr;
    if (!item || !item->GetCalcul(id, calcul) || !calcul)
        return false;
    // The editor works on a copy of the tokens, so the formula is untouched when the edit is not
    // accepted.
    std::string tokens = calcul->GetText();
    if (!CCalculState::Edit(m_document, m_table, DisplayName(id), tokens, id))
        return false;
    calcul->SetText(tokens, m_table);
    item->TouchModified();
    m_changed = true;
    // Selecting the same line again rebuilds the formula text and the used fields from the new
    // tokens.
    SelectUsedBy(m_usedBySelection);
    return true;
}
