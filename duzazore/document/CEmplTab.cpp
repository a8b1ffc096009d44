/*
 * Maintains a chain of form tabs in which each tab owns the next, so linking, moving and deleting
 * are done by moving owning pointers. A tab holds its condition and opening message twice, as a
 * model and a user version; EditedCalcul and ActiveCalcul choose which one is edited or evaluated.
 * EvalCondition sets the visible flag that FindVisible and CountVisibleBefore count by, so their
 * positions are only as current as its last run.
 */
#include "duzazore/document/CEmplTab.h"

#include <algorithm>
#include <utility>

#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/PayrollHelpers.h"
#include "gralm32/Fract64.h"
#include "platform/UiService.h"

namespace {

constexpr int kTabVersion = 6;
constexpr int kTabListVersion = 1;
constexpr int kColumnBytes = CEmplTab::kColumns * 4;

}  // namespace

CEmplTab::CEmplTab()
{
    MakeRandomIdent(m_id);
    std::fill(std::begin(m_columns), std::end(m_columns), kColumnUnused);
    m_columns[3] = kColumnDeterminant;
    m_columns[4] = kColumnQuantite;
    m_columns[6] = kColumnValeur;
}

CEmplTab::~CEmplTab()
{
    // One tab at a time, so that a long list does not deepen the stack.
    std::unique_ptr<CEmplTab> rest = std::move(m_next);
    // The assignment releases m_next before the old tab is deleted, so that tab's own destructor
    // finds no chain to walk.
    while (rest)
        rest = std::move(rest->m_next);
}

int CEmplTab::CountList(const CEmplTab* head)
{
    int count = 0;
    for (const CEmplTab* tab = head; tab; tab = tab->GetNext())
        ++count;
    return count;
}

CEmplTab* CEmplTab::FindById(CEmplTab* head, const std::string& id)
{
    for (CEmplTab* tab = head; tab; tab = tab->GetNext()) {
        if (tab->m_id == id)
            return tab;
    }
    return nullptr;
}

// With three visible tabs, n = 7 and lastWhenPast, the third tab is returned and n becomes 2. A
// negative n matches no position and ends the same way. When null is returned, n is unchanged.
CEmplTab* CEmplTab::FindVisible(CEmplTab* head, int& n, bool lastWhenPast)
{
    CEmplTab* last = nullptr;
    int position = 0;
    for (CEmplTab* tab = head; tab; tab = tab->GetNext()) {
        if (!tab->IsVisible())
            continue;
        if (position == n)
            return tab;
        last = tab;
        ++position;
    }
    if (!lastWhenPast || last == nullptr)
        return nullptr;
    n = position - 1;
    return last;
}

int CEmplTab::CountVisibleBefore(const CEmplTab* head, const std::string& id)
{
    int count = 0;
    for (const CEmplTab* tab = head; tab && tab->m_id != id; tab = tab->GetNext()) {
        if (tab->IsVisible())
            ++count;
    }
    return count;
}

// Neither mode copies the link, the visible flag or the last message. Leaving the user
// calculations alone in model mode lets the user's overrides survive MergeModelEmplTabs.
void CEmplTab::CopyFrom(const CEmplTab& source, bool model)
{
    if (model) {
        m_model = 1;
    } else {
        m_number = source.m_number;
        m_id = source.m_id;
        m_model = source.m_model;
        m_userCondition.CopyFrom(source.m_userCondition);
        m_userOpening.CopyFrom(source.m_userOpening);
    }
    m_helpId = source.m_helpId;
    m_title = source.m_title;
    m_condition.CopyFrom(source.m_condition);
    m_opening.CopyFrom(source.m_opening);
    CopyLayoutFrom(source);
    std::copy(std::begin(source.m_columnIds), std::end(source.m_columnIds), std::begin(m_columnIds));
}

void CEmplTab::CopyLayoutFrom(const CEmplTab& source)
{
    m_rubKind = source.m_rubKind;
    m_options = source.m_options;
    CopyTitleCalcul(source);
    std::copy(std::begin(source.m_columns), std::end(source.m_columns), std::begin(m_columns));
}

// When both sides have a calculation, the content is overwritten in place, because repointing
// m_titleCalc would split this tab from the others of its list. The source's object is shared only
// when this tab has none.
void CEmplTab::CopyTitleCalcul(const CEmplTab& source)
{
    if (m_titleCalc == source.m_titleCalc)
        return;
    if (m_titleCalc && source.m_titleCalc)
        m_titleCalc->CopyFrom(*source.m_titleCalc);
    else if (!m_titleCalc)
        m_titleCalc = source.m_titleCalc;
}

void CEmplTab::SetTitle(const std::string& text)
{
    std::string title = text;
    // The search starts at 1, so a separator in first place stays in the title. "Paie", the
    // separator and "12" give help number 12 and title "Paie"; without a separator m_helpId keeps
    // its value.
    const size_t separator = title.find(kHelpSeparator, 1);
    if (separator != std::string::npos) {
        m_helpId = StringToInt(title.c_str() + separator + 1);
        title.erase(separator);
    }
    m_title.SetText(title);
}

std::string CEmplTab::GetTitle() const
{
    return m_title.GetText();
}

void CEmplTab::SetColumn(int position, int32_t ref, const std::string& itemRef)
{
    if (position < 0 || position >= kColumns)
        return;
    m_columns[position] = ref;
    m_columnIds[position] = itemRef;
}

int32_t CEmplTab::GetColumnRef(int position) const
{
    return position >= 0 && position < kColumns ? m_columns[position] : kColumnUnused;
}

std::string CEmplTab::GetColumnRubId(int position) const
{
    return position >= 0 && position < kColumns ? m_columnIds[position] : std::string();
}

CCalcul& CEmplTab::GetConditionCalcul(bool makerMode)
{
    return EditedCalcul(m_condition, m_userCondition, makerMode);
}

CCalcul& CEmplTab::GetOpeningCalcul(bool makerMode)
{
    return EditedCalcul(m_opening, m_userOpening, makerMode);
}

// Merely asking for a model tab's user version fills it. Once it is not empty ActiveCalcul prefers
// it, and later changes to the model's calculation no longer affect evaluation.
CCalcul& CEmplTab::EditedCalcul(CCalcul& model, CCalcul& user, bool makerMode) const
{
    if (makerMode || !IsModelTab())
        return model;
    if (user.IsEmpty())
        user.CopyFrom(model);
    return user;
}

CCalcul& CEmplTab::ActiveCalcul(CCalcul& model, CCalcul& user) const
{
    return IsModelTab() && !user.IsEmpty() ? user : model;
}

int CEmplTab::EvalCondition(CValueSet* set, int period, bool clearMessage)
{
    if (clearMessage)
        m_lastMessage.clear();
    CCalcul& calc = ActiveCalcul(m_condition, m_userCondition);
    if (calc.IsEmpty())
        return 1;
    Fract64 number;
    std::string text;
    const int code = calc.Evaluate(number, text, period, set, nullptr, 0, 0, true);
    // Only a defined result of zero or less hides the tab. From visible, the results 0, 0 and 5
    // return -2, -1 and 2 in turn.
    const bool shown = code != kCalcOk || IsCalcEmpty(number) || number > Fract64(0);
    const bool wasVisible = m_visible != 0;
    m_visible = shown ? 1 : 0;
    if (shown)
        return wasVisible ? 1 : 2;
    return wasVisible ? -2 : -1;
}

int CEmplTab::EvalOpening(CValueSet* set, int period, int /*changedField*/)
{
    const CCalcul& calc = ActiveCalcul(m_opening, m_userOpening);
    if (calc.IsEmpty())
        return 1;
    Fract64 number;
    std::string text;
    const int code = EvaluateCalcToText(calc.GetText(), set, number, text, period, nullptr, 0, false);
    // The text is shown whatever the status code. An empty text is remembered too, so the sequence
    // A, empty, A shows A twice, while A, A shows it once.
    if (!text.empty() && text != m_lastMessage)
        platform::MessageBox(text, platform::Buttons::Ok, platform::Icon::Information);
    m_lastMessage = text;
    return code;
}

void CEmplTab::SerializeColumns(CChunkArchive& ar, int version)
{
    uint8_t bytes[kColumnBytes];
    // Shifting fixes the stored order as low byte first on any machine: 0x30000 becomes 00 00 03
    // 00.
    for (int i = 0; i < kColumns; ++i) {
        const auto v = static_cast<uint32_t>(m_columns[i]);
        for (int b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<uint8_t>(v >> (8 * b));
    }
    int16_t length = 0;
    ar.XferBuffer(bytes, length, kColumnBytes);
    if (ar.IsStoring())
        return;
    for (int i = 0; i < kColumns; ++i) {
        // Columns not wholly inside the length read keep their present values: 42 bytes replace
        // columns 0 to 9. In a version 1 chunk 0x400 becomes 0x10000, which is kColumnValeur.
        if (4 * i + 4 <= length) {
            uint32_t v = 0;
            for (int b = 0; b < 4; ++b)
                v |= uint32_t(bytes[4 * i + b]) << (8 * b);
            // The first layout kept the sub-field 6 bits lower.
            m_columns[i] = static_cast<int32_t>(version < 2 ? v << 6 : v);
        }
        if (m_columns[i] == 0)
            m_columns[i] = kColumnUnused;
    }
}

// The order of these transfers is the stored layout for both directions, so a field cannot be
// moved without breaking existing chunks.
bool CEmplTab::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("TAB1", kTabVersion);
    const bool found = !ar.IsChunkMissing();
    const int version = ar.GetChunkVersion();
    m_title.Serialize(ar);
    ar.XferIntAsShort(m_number);
    ar.XferIntAsShort(m_rubKind);
    SerializeColumns(ar, version);
    ar.XferIntAsShort(m_options);
    ar.XferString(m_id);
    ar.XferIntAsByte(m_model);
    for (std::string& id : m_columnIds)
        ar.XferString(id);
    ar.XferIntAsShort(m_helpId);
    m_condition.Serialize(ar);
    m_userCondition.Serialize(ar);
    m_opening.Serialize(ar);
    m_userOpening.Serialize(ar);
    ar.EndChunk();
    return found;
}

// Returning the owning pointer's address lets DeleteEmplTab treat the head like any other tab.
std::unique_ptr<CEmplTab>* CEmplTab::LinkOf(std::unique_ptr<CEmplTab>& head, const CEmplTab* tab)
{
    for (std::unique_ptr<CEmplTab>* link = &head; *link; link = &(*link)->m_next) {
        if (link->get() == tab)
            return link;
    }
    return nullptr;
}

CEmplTab* CreateEmplTab(int minimum, std::unique_ptr<CEmplTab>& head, CEmplTab* after)
{
    int highest = minimum;
    CEmplTab* last = nullptr;
    for (CEmplTab* tab = head.get(); tab; tab = tab->GetNext()) {
        // Minimum 4 with tabs numbered 2 and 7 gives the new tab 8; minimum 9 gives it 10.
        highest = std::max(highest, int(tab->m_number));
        last = tab;
    }
    auto tab = std::make_unique<CEmplTab>();
    tab->m_number = highest + 1;
    CEmplTab* created = tab.get();
    if (!head) {
        tab->m_titleCalc = std::make_shared<CCalcul>();
        head = std::move(tab);
        return created;
    }
    tab->m_titleCalc = head->m_titleCalc;
    CEmplTab* before = after != nullptr ? after : last;
    // The new tab must take over the rest of the chain first; linking it in before that would
    // delete the rest.
    tab->m_next = std::move(before->m_next);
    before->m_next = std::move(tab);
    return created;
}

void DeleteEmplTab(std::unique_ptr<CEmplTab>& head, CEmplTab* tab)
{
    std::unique_ptr<CEmplTab>* link = CEmplTab::LinkOf(head, tab);
    if (link == nullptr)
        return;
    // The tab hands its successors to the link before it is destroyed, otherwise its destructor
    // would delete them as well.
    std::unique_ptr<CEmplTab> unlinked = std::move(*link);
    *link = std::move(unlinked->m_next);
}

void MoveEmplTabUp(std::unique_ptr<CEmplTab>& head, CEmplTab* tab)
{
    for (std::unique_ptr<CEmplTab>* link = &head; *link && (*link)->m_next; link = &(*link)->m_next) {
        if ((*link)->m_next.get() != tab)
            continue;
        // For A, B, C with B moving up: A lets go of B and takes C, B takes A, and the link that
        // held A now holds B. Pointers to the tabs stay valid.
        std::unique_ptr<CEmplTab> before = std::move(*link);
        std::unique_ptr<CEmplTab> moved = std::move(before->m_next);
        before->m_next = std::move(moved->m_next);
        moved->m_next = std::move(before);
        *link = std::move(moved);
        return;
    }
}

void MoveEmplTabDown(std::unique_ptr<CEmplTab>& head, CEmplTab* tab)
{
    if (tab != nullptr && tab->GetNext() != nullptr)
        MoveEmplTabUp(head, tab->GetNext());
}

void SerializeEmplTabs(std::unique_ptr<CEmplTab>& head, CChunkArchive& ar)
{
    ar.BeginChunk("TABS", kTabListVersion);
    if (ar.IsStoring()) {
        int32_t count = CEmplTab::CountList(head.get());
        ar.XferIntAsShort(count);
        if (count != 0) {
            // An empty calculation stands in when the head has none, so a nonzero count is
            // followed by one in either case.
            CCalcul none;
            (head->m_titleCalc ? *head->m_titleCalc : none).Serialize(ar);
        }
        for (CEmplTab* tab = head.get(); tab; tab = tab->GetNext())
            tab->Serialize(ar);
    } else {
        head.reset();
        int32_t count = 0;
        ar.XferIntAsShort(count);
        ar.Check(count >= 0);
        CEmplTab* previous = nullptr;
        for (int32_t i = 0; i < count && ar.GetError() == CChunkArchive::kErrNone; ++i) {
            // Linking the tab before reading it gives the first one, as head, the title
            // calculation that is read next and that later tabs share. The provisional number is
            // replaced by the stored one.
            CEmplTab* tab = CreateEmplTab(0, head, previous);
            if (i == 0)
                tab->m_titleCalc->Serialize(ar);
            // A tab the count announces but the chunk lacks is damage.
            if (!ar.Check(tab->Serialize(ar))) {
                DeleteEmplTab(head, tab);
                break;
            }
            previous = tab;
        }
    }
    ar.EndChunk();
}

void MergeModelEmplTabs(std::unique_ptr<CEmplTab>& head, const CEmplTab* modelHead, std::string& collectedIds)
{
    // Clearing every flag first turns tabs the model no longer holds into user tabs; CopyFrom sets
    // the flag again on the matched ones.
    for (CEmplTab* tab = head.get(); tab; tab = tab->GetNext())
        tab->m_model = 0;
    CEmplTab* previous = head.get();
    for (const CEmplTab* model = modelHead; model; model = model->GetNext()) {
        collectedIds += "|" + model->m_id;
        CEmplTab* tab = CEmplTab::FindById(head.get(), model->m_id);
        if (tab == nullptr) {
            // Model number 5 yields 5 if the list's highest is 3, but 9 if it is 8. CopyFrom in
            // model mode skips the identifier, so it is set here; without it the next merge would
            // not find the tab.
            tab = CreateEmplTab(model->m_number - 1, head, previous);
            tab->m_id = model->m_id;
        }
        tab->CopyFrom(*model, true);
        // New tabs are linked behind the model tab handled before them, while tabs already in the
        // list keep their place.
        previous = tab;
    }
}
