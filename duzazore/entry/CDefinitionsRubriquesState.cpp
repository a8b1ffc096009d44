/*
 * Runs the dialog that edits a document's items on a private copy, so that the document stays as
 * it was until OK. LoadRubriques copies the items into m_table and lists them in m_slots; list
 * rows carry a slot number, and m_slot names the item whose page is open. Before the selection,
 * tab or kind changes, StorePage takes in the open page, and a refusal there stops the change. New
 * row orders stay in the list until ApplyListOrder writes them to m_table, after which ReloadSlots
 * renumbers the slots. After OK, EditDocument moves the items into the document's table and
 * rebinds the value sets to them.
 */
#include "duzazore/entry/CDefinitionsRubriquesState.h"

#include <algorithm>
#include <cstring>

#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/entry/CDefinitionsContext.h"
#include "duzazore/entry/CFiltreRubriquesState.h"
#include "duzazore/entry/CNouvelleRubriqueState.h"
#include "gralm32/TextFold.h"
#include "platform/UiService.h"

using namespace rub;

namespace {

constexpr unsigned kStrTabsBase = 200;        // + kind index: the tab titles, cut at "|"
constexpr unsigned kStrKindPrefixBase = 250;  // + kind
constexpr unsigned kStrNoPoint = 299;         // the certificate label of an item without point
constexpr unsigned kStrMakerTab = 163000010;  // "Norvale"
constexpr unsigned kStrNouveau = 42054;
constexpr int kSpecialRaruraId = 44;  // "Identificateur RARURA"
constexpr int kMsgCancelChanges = 159;
constexpr int kMsgTooManyItems = 163000011;
constexpr uint32_t kMatchFlags = 0x301;
constexpr uint32_t kTypeBits = 0x1F;
constexpr uint32_t kDefaultBase = 0x400000;
constexpr uint32_t kModesData = 0x221E1;
constexpr uint32_t kModesAmount = 0x2100;
constexpr uint32_t kSeparatorModesWithEmployer = 0x200011E0;
constexpr uint32_t kSeparatorModes = 0x200001E0;

// The pages of each kind's tabs, in order.
const std::vector<int>& KindPages(int kind)
{
    // The order has to match the titles that BuildTabs cuts from the kind's string, since PageIdOf
    // pairs tab and page by index alone. Page 1633 serves both allowances and deductions.
    static const std::vector<int> data = {1638, 1639, 1640};
    static const std::vector<int> allowance = {1631, 1632, 1633};
    static const std::vector<int> deduction = {1634, 1635, 1636, 1633};
    static const std::vector<int> base = {1641};
    static const std::vector<int> none;
    switch (kind) {
    case kDonnee:
        return data;
    case kIndemnite:
        return allowance;
    case kDeduction:
        return deduction;
    case kBase:
        return base;
    default:
        return none;
    }
}

int KindIndex(int kind)
{
    switch (kind) {
    case kDonnee:
        return 0;
    case kIndemnite:
        return 1;
    case kDeduction:
        return 2;
    // Covers kBase and also the -1 that m_kind holds before the first kind is chosen.
    default:
        return 3;
    }
}

bool ByteLess(const std::string& a, const std::string& b)
{
    // Bytes are compared as unsigned, because where char is signed an accented letter (0x80 and
    // up) would otherwise sort before "A".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char c, char d) {
        return static_cast<unsigned char>(c) < static_cast<unsigned char>(d);
    });
}

// A keyword token and a reference token of the calculation language.
std::string Keyword(int code)
{
    return std::string{kCalcKeywordByte, char(code)};
}
std::string Ref(const CRubrique& item, int k)
{
    return kCalcRefByte + item.GetIdent(MakeFieldId(item.GetNumero(), k));
}

// The special cases a duplicate keeps: LPP, health insurance, withholding
// scale, nationality, postcode, its town, RARURA class.
bool DuplicateKeepsSpecial(int number)
{
    static constexpr int kKept[] = {16, 17, 27, 28, 39, 40, 49};
    return std::find(std::begin(kKept), std::end(kKept), number) != std::end(kKept);
}

}  // namespace

CDefinitionsRubriquesState::CDefinitionsRubriquesState(CDuzazoreDoc* document, bool makerMode)
    : m_document(document)
    , m_maker(makerMode)
{
    // m_inList mutes the callback while the code itself refills or reselects the list; without it
    // such a change would store and load pages in the middle of the update.
    m_list.SetCallback([this](int row, int) {
        if (!m_inList)
            OnListSelect(row);
    });
    if (m_document != nullptr)
        m_reasons = m_document->GetReasons();
    // Brings the list to a fixed length, so that the reasons can be reached by index even where
    // the document holds fewer; StoreReasons cuts the empty tail again.
    m_reasons.resize(kReasonCount);
}

CDefinitionsRubriquesState::~CDefinitionsRubriquesState()
{
    // The items leave the table as they are destroyed.
    m_snapshot.reset();
    m_table.DeleteAll();
}

// The copies belong to m_table, and m_slots merely points at them. Slots start out in table order,
// which FillList relies on when it adds rows in slot order.
void CDefinitionsRubriquesState::LoadRubriques(const CRubriqueTable& table)
{
    for (const CRubrique* item = table.GetFirst(); item != nullptr; item = item->GetNext())
        m_slots.push_back(new CRubrique(&m_table, *item));
    m_table.BuildSpecialIndex();
}

void CDefinitionsRubriquesState::StoreRubriques(CRubriqueTable& table)
{
    m_snapshot.reset();
    table.DeleteAll();
    // The head is taken until none is left, so the loop ends because Append moves the item out of
    // m_table and into the other table. The items themselves are kept, and pointers to them stay
    // good.
    while (CRubrique* item = m_table.GetFirst())
        table.Append(item);
    // The items now belong to the other table, so the slots must not be used to reach or delete
    // them.
    m_slots.clear();
}

// Returns true when the document was changed. A document that can't be written still opens the
// dialog, with OK disabled through m_readOnly, but nothing is carried back.
bool CDefinitionsRubriquesState::EditDocument(CDuzazoreDoc& document, bool makerMode)
{
    CDefinitionsRubriquesState state(&document, makerMode);
    state.LoadRubriques(document.GetTable());
    std::string reasonId;
    if (CValueSet* company = document.GetCompany())
        company->GetText(reasonId, SpecialFieldId(kSpecialRaruraId), -1, 0);
    state.m_showReasons = !reasonId.empty();
    state.m_readOnly = !document.IsWritable();
    if (platform::Ui().RunDialog(kTemplate, state) != platform::kOk || !document.IsWritable())
        return false;
    // The value sets are bound to the working copies first, while the document's old items still
    // exist; StoreRubriques destroys those, and values still tied to them would be left dangling.
    // The second rebinding below follows the items into their final table.
    CRubriqueTable* table = &state.WorkingTable();
    // Each rebinds its whole chain; the values of deleted items go.
    for (CValueSet* chain : {document.GetEmployees(), document.GetGroups(), document.GetCompany()}) {
        if (chain != nullptr)
            chain->RebindToTable(table);
    }
    state.StoreRubriques(document.GetTable());
    // The same items, now in the document's table; what they computed
    // under the former definitions is computed again (a locked salary
    // stays as it is).
    for (CValueSet* chain : {document.GetEmployees(), document.GetGroups(), document.GetCompany()}) {
        if (chain != nullptr)
            chain->RebindToTable(&document.GetTable());
        for (CValueSet* set = chain; set != nullptr; set = set->GetNext()) {
            // Starts at -1, so that entry is invalidated along with the numbered periods: with 12
            // periods the calls run from -1 to 11.
            for (int period = -1; period < document.GetPeriodCount(); ++period)
                set->InvalidatePeriod(period, 0, false);
        }
    }
    // Has to come after StoreRubriques, because it corrects the items found in the document's
    // table.
    if (state.m_reasonsChanged)
        state.StoreReasons(document);
    document.SyncBasesWithAvs();
    // The table was emptied and filled again, so the index built for the former items no longer
    // applies.
    document.GetTable().BuildSpecialIndex();
    document.SetModifiedFlag(1);
    document.NotifyDataChanged();
    return true;
}

// The company's reasons as edited, cut after the last one; an item whose
// reason is gone is no longer declared, so that a reason added later in its
// place is not given to it.
void CDefinitionsRubriquesState::StoreReasons(CDuzazoreDoc& document) const
{
    // Reasons are numbered from 1 and 0 means none. With "A", "", "C", "" the list is cut to three
    // entries: an item with reason 3 keeps it, while 2 (empty) and 4 (past the end) become 0. Gaps
    // in the middle stay, so that later reasons keep their numbers.
    std::vector<std::string> reasons = m_reasons;
    while (!reasons.empty() && reasons.back().empty())
        reasons.pop_back();
    document.GetReasons() = reasons;
    for (CRubrique* item = document.GetTable().GetFirst(); item != nullptr; item = item->GetNext()) {
        const int32_t reason = item->GetRaison();
        if (reason > 0 && (size_t(reason) > reasons.size() || reasons[size_t(reason) - 1].empty()))
            item->SetRaison(0);
    }
}

// ---- opening, OK and cancel

void CDefinitionsRubriquesState::Open()
{
    CDefinitionsContext& context = CDefinitionsContext::Get();
    m_language = std::clamp(LangGetCurrent(), 0, 3);
    context.language = m_language;
    // A value that no radio yields, so that OnKindRadio doesn't take the remembered kind for the
    // current one and return before filling the list.
    m_kind = -1;
    OnKindRadio(kFirstKindRadio + context.kindIndex);
}

bool CDefinitionsRubriquesState::OnOK()
{
    if (!StorePage())
        return false;
    // An order still held in the list would otherwise be lost, since StoreRubriques moves the
    // items in the order of m_table.
    ApplyListOrder();
    return true;
}

// Returns true when the dialog may close. Without changes it closes unasked; an answer other than
// yes stores the open page and keeps the dialog open.
bool CDefinitionsRubriquesState::OnCancel()
{
    m_storePending = -1;
    if (!m_modified)
        return true;
    const int answer = platform::MessageBoxNumber(LangActiveTable(), kMsgCancelChanges, {},
                                                  platform::Buttons::YesNo, platform::Icon::Question, 1);
    if (answer == platform::kYes)
        return true;
    StorePage();
    return false;
}

void CDefinitionsRubriquesState::OnCancelButton()
{
    m_storePending = -1;
}

// ---- kinds, language, filter

int CDefinitionsRubriquesState::KindRadio() const
{
    return kFirstKindRadio + KindIndex(m_kind);
}

// Switches the dialog to another kind, unless the open page refuses to be stored or the kind is
// already shown. The tabs come last, as BuildTabs shows a page for the item FillList has selected.
void CDefinitionsRubriquesState::OnKindRadio(int radio)
{
    if (!StorePage())
        return;
    // Kinds are single bits: the third radio has offset 2 and gives 1 << 2 = 4. KindIndex leads
    // back to the offset.
    const int kind = 1 << std::clamp(radio - kFirstKindRadio, 0, 3);
    if (kind == m_kind)
        return;
    m_slot = -1;
    RemovePage();
    m_kind = kind;
    CDefinitionsContext::Get().kindIndex = KindIndex(kind);
    // The rows still belong to the former kind here. Their order is written by slot number, so the
    // new m_kind doesn't disturb it.
    ApplyListOrder();
    FillList(-1);
    BuildTabs();
}

void CDefinitionsRubriquesState::OnLanguage(int language)
{
    // The page is stored before m_language changes, while its texts still go with the language
    // they were shown in. The refill then shows the names in the new one.
    StorePage();
    m_language = std::clamp(language, 0, 3);
    CDefinitionsContext::Get().language = m_language;
    FillList(-2);
}

void CDefinitionsRubriquesState::OnFilterBox(bool on)
{
    m_filterActive = on;
    StorePage();
    FillList(-2);
    BuildTabs();
}

void CDefinitionsRubriquesState::OnFilterButton()
{
    CFiltreRubriquesState filter(m_filterWord, m_include, m_exclude);
    // The criteria are taken back whatever the answer, but an answer other than OK turns the
    // filter off.
    const bool applied = platform::Ui().RunDialog(CFiltreRubriquesState::kTemplate, filter) == platform::kOk;
    m_filterWord = filter.m_word;
    m_include = filter.m_include;
    m_exclude = filter.m_exclude;
    OnFilterBox(applied);
}

// ---- the list

CRubrique* CDefinitionsRubriquesState::Current() const
{
    // Null when nothing is selected, when the slot is out of range and when the slot's item was
    // deleted, so callers have to test it.
    return m_slot >= 0 && m_slot < int(m_slots.size()) ? m_slots[size_t(m_slot)] : nullptr;
}

// The column order is relied on elsewhere: SortedPlace reads the number from column 0 and the name
// from column 1.
CMyListState::Texts CDefinitionsRubriquesState::RowTexts(const CRubrique& item) const
{
    const int point = item.GetCertificatPoint();
    return {item.GetFieldNum(kValeur), item.GetName(MakeFieldId(item.GetNumero(), kValeur), m_language),
            point < 0 ? LangString(kStrNoPoint) : CRubrique::GetCertificatText(point)};
}

bool CDefinitionsRubriquesState::PassesFilter(const CRubrique& item) const
{
    // An item needs at least one mode bit in common with the filter outside the low five. Data
    // items must also share one of those five: a new one has modes 0x221E1, whose low five bits
    // are 0x01, so it shows only if the filter word has bit 0x01.
    const uint32_t modes = item.GetModes();
    if ((modes & m_filterWord & ~kTypeBits) == 0)
        return false;
    if (item.GetGenre() == kDonnee && (modes & m_filterWord & kTypeBits) == 0)
        return false;
    const std::string name = item.GetName(MakeFieldId(item.GetNumero(), kValeur), m_language);
    // An empty pattern is skipped on both sides: without an include pattern names aren't
    // restricted, and without an exclude pattern none is shut out.
    if (!m_include.empty() && wildcardmatch(m_include.c_str(), name.c_str(), kMatchFlags) == 0)
        return false;
    return m_exclude.empty() || wildcardmatch(m_exclude.c_str(), name.c_str(), kMatchFlags) == 0;
}

// The row before which a new row goes when the filter sorts; the end else.
int CDefinitionsRubriquesState::SortedPlace(const CMyListState::Texts& texts) const
{
    const int count = m_list.GetCount();
    if (!m_filterActive || (m_filterWord & (kSortByName | kSortByNumber)) == 0)
        return count;
    const bool byName = (m_filterWord & kSortByName) != 0;
    // True if the new row belongs before the given one. Numbers compare by value first, so 9 comes
    // before 10, then as text, then by name. Equal rows give false, so a later one goes behind and
    // keeps its table order. If both sort bits are set, the name wins.
    const auto after = [&](int row) {
        const std::string number = m_list.GetItemString(row, 0);
        const std::string name = m_list.GetItemString(row, 1);
        if (byName)
            return ByteLess(texts[1], name);
        const int a = StringToInt(texts[0].c_str());
        const int b = StringToInt(number.c_str());
        if (a != b)
            return a < b;
        if (texts[0] != number)
            return ByteLess(texts[0], number);
        return ByteLess(texts[1], name);
    };
    for (int row = 0; row < count; ++row) {
        if (after(row))
            return row;
    }
    return count;
}

// Rebuilds the rows of the current kind and opens the selected item. A select of 0 or more is a
// row; -1 takes the item last used in this kind, or else the first row; -2 takes that item or
// nothing, for use when the filter or language may have hidden it.
void CDefinitionsRubriquesState::FillList(int select)
{
    // A changed order exists only in the rows, so it must reach the table before they are removed.
    // The slots are then reloaded, because the loop below adds rows in slot order.
    ApplyListOrder();
    if (m_reloadSlots)
        ReloadSlots();
    m_inList = true;
    m_list.RemoveAll(true);
    m_row = -1;
    m_slot = -1;
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        const CRubrique* item = m_slots[slot];
        if (item == nullptr || item->GetGenre() != m_kind || (m_filterActive && !PassesFilter(*item)))
            continue;
        const CMyListState::Texts texts = RowTexts(*item);
        // SortedPlace gives the row to go before, while the list wants the row to go after: place
        // 0 becomes -1, and the count becomes the last row.
        const int row = m_list.InsertItemAfter(SortedPlace(texts) - 1, texts);
        // The slot number ties the row to its item, since sorting and filtering make row and slot
        // differ.
        m_list.SetItemValue(row, int(slot));
    }
    int row = select;
    if (select < 0) {
        // Items are remembered by number rather than by row, as the number survives a refill, a
        // new order and a change of kind.
        const int remembered = CDefinitionsContext::Get().lastNumber[size_t(KindIndex(m_kind))];
        row = select == -1 && m_list.GetCount() > 0 ? 0 : -1;
        for (int r = 0; r < m_list.GetCount(); ++r) {
            const CRubrique* item = m_slots[size_t(m_list.GetItemValue(r))];
            if (item->GetNumero() == remembered)
                row = r;
        }
    }
    m_list.SelectItem(row);
    m_list.EndUpdate();
    m_inList = false;
    // The callback was muted during the refill, so the selection is taken here by hand.
    SelectRow(m_list.GetCurrentItem());
}

// The row taken as the selection callback takes it, without a store (the
// refill already left the item).
void CDefinitionsRubriquesState::SelectRow(int row)
{
    m_row = row;
    m_slot = row >= 0 ? m_list.GetItemValue(row) : -1;
    if (CRubrique* item = Current()) {
        CDefinitionsContext::Get().lastNumber[size_t(KindIndex(m_kind))] = item->GetNumero();
        LoadPage();
    } else {
        RemovePage();
    }
    UpdateControls();
}

void CDefinitionsRubriquesState::OnListSelect(int row)
{
    if (!StorePage()) {
        // The page couldn't be stored, so the former row is selected again; muting the callback
        // keeps this from starting another store.
        m_inList = true;
        m_list.SelectItem(m_row);
        m_inList = false;
        return;
    }
    SelectRow(row);
}

// The rows' order becomes the table's: each row's item moves to the end,
// after the items of the other kinds.
void CDefinitionsRubriquesState::ApplyListOrder()
{
    if (!m_orderChanged)
        return;
    // Appending the rows one after the other leaves them last and in list order. With a table of
    // A1 B1 A2 B2 and rows A2 A1, the result is B1 B2 A2 A1.
    for (int row = 0; row < m_list.GetCount(); ++row) {
        const int slot = m_list.GetItemValue(row);
        if (slot >= 0 && slot < int(m_slots.size()) && m_slots[size_t(slot)] != nullptr)
            m_table.Append(m_slots[size_t(slot)]);
    }
    m_orderChanged = false;
    m_reloadSlots = true;
}

void CDefinitionsRubriquesState::ReloadSlots()
{
    const CRubrique* current = Current();
    m_slots.clear();
    for (CRubrique* item = m_table.GetFirst(); item != nullptr; item = item->GetNext()) {
        // Numbering starts afresh and emptied slots drop out, so m_slot is moved to wherever the
        // current item now stands.
        if (item == current)
            m_slot = int(m_slots.size());
        m_slots.push_back(item);
    }
    m_reloadSlots = false;
}

// ---- tabs and pages

void CDefinitionsRubriquesState::BuildTabs()
{
    m_tabs.clear();
    const std::string titles = LangString(kStrTabsBase + unsigned(KindIndex(m_kind)));
    size_t start = 0;
    // The bound includes the end of the string, so an empty string still gives one untitled tab
    // and a bar at the end gives an empty last one.
    while (start <= titles.size()) {
        const size_t bar = titles.find('|', start);
        m_tabs.push_back(titles.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    if (m_maker)
        m_tabs.push_back(LangString(kStrMakerTab));
    m_tab = 0;
    ShowPage(0, -1);
}

int CDefinitionsRubriquesState::PageIdOf(int tab) const
{
    const std::vector<int>& pages = KindPages(m_kind);
    if (tab >= 0 && tab < int(pages.size()))
        return pages[size_t(tab)];
    // The maker tab was added behind the kind's own tabs, so its index equals the number of their
    // pages. Zero means no page.
    return m_maker && tab == int(pages.size()) ? kMakerPage : 0;
}

// mode -1 stores first, 1 shows the separator page, 0 the kind's page.
void CDefinitionsRubriquesState::ShowPage(int tab, int mode)
{
    if (mode == -1 && !StorePage())
        return;
    m_page = 0;
    int page = 0;
    // Without a current item the page stays 0 and the model is emptied, unless the separator page
    // was asked for.
    if (Current() != nullptr) {
        m_tab = std::clamp(tab, 0, std::max(0, int(m_tabs.size()) - 1));
        page = PageIdOf(m_tab);
    }
    if (mode == 1)
        page = kSeparatorPage;
    if (page != 0) {
        m_page = page;
        m_pageModel.Reset(page);
        // The boxes are assigned before LoadPage fills the page from the item.
        if (page == 1631)
            AssignBaseBoxes();
        if (Current() != nullptr)
            LoadPage();
    } else {
        m_pageModel.Reset(0);
    }
    UpdateControls();
}

void CDefinitionsRubriquesState::RemovePage()
{
    m_page = 0;
    m_pageModel.Reset(0);
}

void CDefinitionsRubriquesState::OnTab(int tab)
{
    if (tab == m_tab || !StorePage())
        return;
    // OnTab has already stored the page, so mode 0 keeps ShowPage from storing it again.
    ShowPage(tab, 0);
}

void CDefinitionsRubriquesState::StepTab(int step)
{
    const int count = int(m_tabs.size());
    if (count == 0 || !IsTabControlShown())
        return;
    // Wraps at both ends. In C++ the remainder of a negative number is negative, hence the added
    // count: with 3 tabs, a step of -1 from tab 0 gives (-1 + 3) % 3 = 2.
    OnTab(((m_tab + step) % count + count) % count);
}

// ---- commands

bool CDefinitionsRubriquesState::IsEnabled(int control) const
{
    const int rows = m_list.GetCount();
    switch (control) {
    // Moving and adding are off while the filter is on. The list may then be partial or sorted,
    // and ApplyListOrder would write that order into the table.
    case kMoveUp:
        return !m_filterActive && m_row > 0;
    case kMoveDown:
        return !m_filterActive && m_row >= 0 && m_row + 1 < rows;
    case kDuplicate:
        return !m_filterActive && m_row >= 0;
    case kCreate:
    case kSeparator:
        return !m_filterActive;
    // Items that come from the model can be deleted in maker mode only.
    case kDelete:
        return m_row >= 0 && Current() != nullptr && (!Current()->IsFromModel() || m_maker);
    case kOk:
        return !m_readOnly;
    default:
        return true;
    }
}

int CDefinitionsRubriquesState::ItemCount() const
{
    return int(
        std::count_if(m_slots.begin(), m_slots.end(), [](const CRubrique* p) { return p != nullptr; }));
}

int CDefinitionsRubriquesState::FreeSlot()
{
    // A slot emptied by a deletion is used again before the vector grows, so the other slots keep
    // their numbers. The returned slot stays null until NewItem fills it.
    const auto free = std::find(m_slots.begin(), m_slots.end(), nullptr);
    if (free != m_slots.end())
        return int(free - m_slots.begin());
    m_slots.push_back(nullptr);
    return int(m_slots.size()) - 1;
}

// A full table refuses new items with a message, and the current row is
// taken again.
bool CDefinitionsRubriquesState::RefuseFull()
{
    if (ItemCount() < kMaxItems)
        return false;
    platform::MessageBoxNumber(LangActiveTable(), kMsgTooManyItems, {std::to_string(kMaxItems)},
                               platform::Buttons::Ok, platform::Icon::Warning);
    SelectRow(m_row);
    return true;
}

// The base name, or with " 2", " 3"... while an item already uses it.
std::string CDefinitionsRubriquesState::UniqueName(const std::string& base) const
{
    const auto used = [this](const std::string& name) {
        return std::any_of(m_slots.begin(), m_slots.end(), [&name](const CRubrique* item) {
            return item != nullptr && item->FindFieldName(kValeur << 16, name) >= 0;
        });
    };
    std::string name = base;
    for (int n = 2; used(name); ++n)
        name = base + ' ' + std::to_string(n);
    return name;
}

CRubrique* CDefinitionsRubriquesState::NewItem(uint16_t number, int slot)
{
    auto* item = new CRubrique(&m_table, number);
    m_slots[size_t(slot)] = item;
    item->SetGenre(int16_t(m_kind));
    // The item's place in the table follows its row, which the caller inserts behind the current
    // one; the flag makes the next FillList carry that over.
    m_orderChanged = true;
    return item;
}

// Adds an item behind the current row, either a fresh one or a copy. Allowances and deductions
// made afresh first ask for their make-up in a dialog. Cancelling it adds nothing.
void CDefinitionsRubriquesState::CreateRubrique(bool duplicate)
{
    if (m_filterActive)
        return;
    m_modified = true;
    if (!StorePage())
        return;
    CRubrique* source = duplicate ? Current() : nullptr;
    if ((duplicate && source == nullptr) || RefuseFull())
        return;
    m_slot = -1;
    // The default name is fetched in the language being edited, which may differ from the
    // program's own. A duplicate gets this name too, not that of its source.
    LangPush(m_language);
    std::string base = LangString(kStrNouveau);
    LangPop();
    std::unique_ptr<CNouvelleRubriqueState> how;
    if (!duplicate && (m_kind == kIndemnite || m_kind == kDeduction)) {
        how = std::make_unique<CNouvelleRubriqueState>(LangString(kStrKindPrefixBase + unsigned(m_kind)),
                                                       m_kind, m_table);
        if (platform::Ui().RunDialog(CNouvelleRubriqueState::kTemplate, *how) != platform::kOk) {
            // m_slot was cleared above, so the row has to be selected again to bring its item and
            // page back.
            SelectRow(m_row);
            return;
        }
        base = how->m_name;
    }
    const std::string name = UniqueName(base);
    CRubrique* item = NewItem(m_table.GetFreeNumber(), FreeSlot());
    item->SetModes(m_kind == kDonnee ? kModesData : m_kind == kBase ? kModeValeurUsed : kModesAmount);
    const bool percent = how && how->m_determinant && how->m_coefficient && how->m_unit == 2;
    // A new allowance counts towards the default bases, unless its value is a percentage. The list
    // has a bar on both sides of each ident: bases X and Y give "|X|Y|", none gives "|".
    if (m_kind == kIndemnite && !percent) {
        std::string bases = "|";
        for (const CRubrique* p = m_table.GetFirst(); p != nullptr; p = p->GetNext()) {
            if (p->GetGenre() == kBase && !p->GetDeterminantFor(-1).empty() &&
                (p->GetModes() & kDefaultBase) != 0)
                bases += p->GetIdent() + '|';
        }
        item->SetDeterminantFor(bases, -1);
    }
    // Comes after the defaults, so that the copied definition replaces them, and before SetName,
    // so that the unique name isn't overwritten by the source's.
    if (source != nullptr)
        Duplicate(*source, *item);
    if (how)
        ApplyNewItemAnswers(*how, *item);
    item->SetName(MakeFieldId(item->GetNumero(), kValeur), name, m_language);
    item->SetGenre(int16_t(m_kind));
    item->NoteFieldUse(-1);
    const int row = m_list.InsertItemAfterCurrent(RowTexts(*item));
    m_list.SetItemValue(row, int(std::find(m_slots.begin(), m_slots.end(), item) - m_slots.begin()));
    // This makes FillList(-1) select the new item instead of the one used before.
    CDefinitionsContext::Get().lastNumber[size_t(KindIndex(m_kind))] = item->GetNumero();
    m_modified = true;
    FillList(-1);
    ShowPage(0, -1);
}

// The copy of the source's definition, made to refer to itself.
void CDefinitionsRubriquesState::Duplicate(const CRubrique& source, CRubrique& item) const
{
    const std::string ident = item.GetIdent();
    item.CopyFrom(source, 0);
    // A special role other than those in the kept list stays with the source.
    if (!DuplicateKeepsSpecial(item.GetSpecialNumber()))
        item.SetSpecialId(0);
    for (int k = kValeur; k <= kEValeur; ++k)
        item.SetGralmSource(k, 0, 0);
    // A copied base starts without this setting, so CreateRubrique doesn't count it among the
    // default bases of new allowances.
    if (item.GetGenre() == kBase)
        item.SetDeterminantFor(std::string(), -1);
    // A formula that refers to the source's own sub-fields would go on reading the source;
    // replacing the ident turns such references to the copy.
    for (int k = 1; k <= kListe - 1; ++k) {
        CCalcul* calcul = nullptr;
        if (item.GetCalcul(MakeFieldId(item.GetNumero(), k), calcul) && calcul != nullptr)
            calcul->ReplaceText(source.GetIdent(), ident);
    }
}

// What dialog 244 asked for: the sub-fields used, their units and the
// calculations that tie them.
void CDefinitionsRubriquesState::ApplyNewItemAnswers(const CNouvelleRubriqueState& how, CRubrique& item) const
{
    if (m_document != nullptr) {
        // The names have to be collected before they are read. Entry 0 is used for allowances and
        // 1 for deductions.
        m_document->CollectFlaggedTabNames();
        const std::string& tabs = m_document->GetFlaggedTabNames(m_kind == kIndemnite ? 0 : 1);
        if (!tabs.empty())
            item.SetTabMembership(tabs, 1, false);
    }
    // The employer's part applies to deductions only, so the answer is ignored for an allowance.
    const bool employer = how.m_employerPart && m_kind == kDeduction;
    if (how.m_determinant)
        item.ChangeModes(0x4200, 0x4200);
    if (how.m_coefficient) {
        item.ChangeModes(0x8400, 0x8400);
        item.SetUniteQuantite(kQuantite, int16_t(how.m_unit));
    }
    if (employer) {
        item.ChangeModes(0x21000, 0x21000);
        if (how.m_coefficient) {
            item.ChangeModes(0x10800, 0x10800);
            item.SetUniteQuantite(kEQuantite, int16_t(how.m_unit));
        }
    }
    // Writes a formula where the item has a calculation for that sub-field and skips it otherwise.
    const auto set = [&item](int k, const std::string& tokens) {
        CCalcul* calcul = nullptr;
        if (item.GetCalcul(MakeFieldId(item.GetNumero(), k), calcul) && calcul != nullptr)
            calcul->SetText(tokens);
    };
    // The formulas below all build on the determinant, so without one the value gets none. With it
    // there are three cases: a coefficient with unit 2 passes determinant and quantity to keyword
    // 57, another unit multiplies the two, and no coefficient takes the determinant as it is. The
    // employer's value follows the same pattern with its own quantity.
    if (!how.m_determinant)
        return;
    const std::string determinant = Ref(item, kDeterminant);
    if (how.m_coefficient && how.m_unit == 2) {
        const auto percentOf = [&](int k) {
            return Keyword(57) + Keyword(kKwOpen) + ' ' + determinant + ' ' + Keyword(kKwSeparator) + ' ' +
                   Ref(item, k) + ' ' + Keyword(kKwClose);
        };
        set(kValeur, percentOf(kQuantite));
        if (employer)
            set(kEValeur, percentOf(kEQuantite));
        // Zero means that no base was chosen. Otherwise the determinant is computed from the
        // base's value, and kModeDetermEdit is switched off to go with that.
        if (how.m_base != 0) {
            if (const CRubrique* base = m_table.FindByNumber(how.m_base)) {
                set(kDeterminant, Ref(*base, kValeur));
                item.ChangeModes(kModeDetermEdit, 0);
            }
        }
    } else if (how.m_coefficient) {
        set(kValeur, determinant + ' ' + Keyword(kKwTimes) + ' ' + Ref(item, kQuantite));
        if (employer)
            set(kEValeur, determinant + ' ' + Keyword(kKwTimes) + ' ' + Ref(item, kEQuantite));
    } else {
        set(kValeur, determinant);
        if (employer)
            set(kEValeur, determinant);
    }
}

void CDefinitionsRubriquesState::OnSeparator()
{
    if (m_filterActive)
        return;
    m_modified = true;
    if (!StorePage() || RefuseFull())
        return;
    m_slot = -1;
    CRubrique* item = NewItem(m_table.GetFreeNumber(), FreeSlot());
    // Both sets mark a separator; the one for data and deductions differs by the single bit
    // 0x1000.
    item->SetModes(m_kind == kDonnee || m_kind == kDeduction ? kSeparatorModesWithEmployer : kSeparatorModes);
    // The name is left empty, so UniqueName isn't needed and several separators may stand side by
    // side.
    item->SetName(MakeFieldId(item->GetNumero(), kValeur), std::string(), m_language);
    item->GetCalculImprime().SetText("0");
    const int row = m_list.InsertItemAfterCurrent({item->GetFieldNum(kValeur), std::string(), std::string()});
    m_list.SetItemValue(row, int(std::find(m_slots.begin(), m_slots.end(), item) - m_slots.begin()));
    CDefinitionsContext::Get().lastNumber[size_t(KindIndex(m_kind))] = item->GetNumero();
    FillList(-1);
}

void CDefinitionsRubriquesState::Move(int step)
{
    // Moving leaves the same item open, so the page is stored only if names were changed.
    if (m_filterActive || m_row < 0 || (m_namesChanged && !StorePage()))
        return;
    m_inList = true;
    if (step < 0)
        m_list.MoveCurrentUp();
    else
        m_list.MoveCurrentDown();
    m_inList = false;
    m_row = m_list.GetCurrentItem();
    m_orderChanged = true;
    m_modified = true;
    ApplyListOrder();
    ReloadSlots();
    UpdateControls();
}

void CDefinitionsRubriquesState::OnDelete()
{
    if (!IsEnabled(kDelete) || (m_namesChanged && !StorePage()))
        return;
    // Row and slot are read first, because the steps below change both.
    const int row = m_row;
    const int slot = m_list.GetItemValue(row);
    m_slot = -1;
    m_snapshot.reset();
    if (slot >= 0 && slot < int(m_slots.size()) && m_slots[size_t(slot)] != nullptr) {
        delete m_slots[size_t(slot)];
        // The slot is emptied rather than erased; erasing it would shift the later slots and make
        // the remaining rows point at the wrong items.
        m_slots[size_t(slot)] = nullptr;
    }
    m_inList = true;
    m_list.DeleteItemAt(row);
    m_inList = false;
    m_modified = true;
    SelectRow(m_list.GetCurrentItem());
    // With no row left there is no item to show, and this leaves the page area empty.
    if (m_row < 0)
        ShowPage(0, -1);
}

std::string CDefinitionsRubriquesState::PositionText() const
{
    const CRubrique* current = Current();
    int position = 0;
    int count = 0;
    // Counts in table order within the kind, whatever the filter hides: the third of 12 items
    // gives "3 / 12". Without a current item the position is 0.
    for (const CRubrique* item = m_table.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (item->GetGenre() != m_kind)
            continue;
        ++count;
        if (item == current)
            position = count;
    }
    return std::to_string(position) + " / " + std::to_string(count);
}

// Behind the (n - 1)-th other item of the kind; at the head of the table
// for 1 and for anything outside 2 to their count + 1.
void CDefinitionsRubriquesState::MoveToPosition(const std::string& text)
{
    CRubrique* current = Current();
    if (current == nullptr)
        return;
    // A pending list order must be written first; otherwise FillList would apply it afterwards and
    // undo the move made here.
    ApplyListOrder();
    const int n = StringToInt(text.c_str());
    m_modified = true;
    std::vector<CRubrique*> others;
    for (CRubrique* item = m_table.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (item->GetGenre() == m_kind && item != current)
            others.push_back(item);
    }
    // With others A, B, C and n = 3 the item goes behind others[1], which is B, and so becomes
    // third. The highest place is 4, behind C; 5 sends it to the head.
    if (n >= 2 && n <= int(others.size()) + 1)
        m_table.Insert(current, others[size_t(n - 2)]);
    else
        m_table.Insert(current, nullptr);
    // The table was changed directly, so the slots must be reloaded for the rows to show the new
    // order.
    m_reloadSlots = true;
    FillList(-1);
}
