/*
 * Opens a tabbed data form on a working set of values, moves between its tabs and decides whether
 * OK or Cancel may end it. Init builds or matches the tab list, filters it by the tabs' conditions
 * into m_shownTabs and selects the first; SelectTab goes through MakeTabCurrent, which sets the
 * current tab and kind codes, before the rows are rebuilt. In the groups use a tab stands for one
 * group's value set, tied to it by number and not by pointer. A refused entry leaves
 * m_errorPending set, which holds back both tab changes and OK. OnOK runs its checks in a fixed
 * order and reorders the group sets after the last one has passed.
 */
#include "duzazore/entry/CDataSheet.h"

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CEmplTab.h"
#include "platform/UiService.h"

namespace {

constexpr unsigned kStrNewTab = 42054;  // "Nouveau"
constexpr int kMandatory = 9;           // sub-field "Obligatoire selon calcul"
// Or'ed into a field id when a maker answers Retry, so that the same field is read again with this
// bit set.
constexpr int kTraceFlag = int(0x80000000);
constexpr unsigned kStrDataOf = 47505;      // "Données de %1 - %2 %3"
constexpr unsigned kStrMonthFirst = 40090;  // "Janvier", ...
constexpr int kMsgNoSex = 41304;            // "Le sexe de l'employé n'est pas choisi ..."
constexpr int kMsgNoSurname = 41340;        // "Le nom de l'employé manque ..."
constexpr int kMsgNoBirthDate = 41341;      // "La date de naissance manque ... Enregistrer sans elle ?"
constexpr int kMsgExitBeforeEntry = 41303;
// "%1 : la date de sortie (%2) est antérieure à la date d'entrée (%3)..."
constexpr int kMsgMonthExitBeforeEntry = 47200;
constexpr int kMsgNegativePay = 47300;  // "Le montant à payer de %1 pour %2 est négatif (%3) ..."
constexpr int kHelpOffset = 0x20000;

}  // namespace

// Without a document the form counts as being in complete mode.
CDataSheet::CDataSheet(CDuzazoreDoc* document)
    : m_document(document)
    , m_completeMode(document == nullptr || document->IsCompleteMode() != 0)
{
    for (int32_t& column : m_columns)
        column = 0xF0000;
}

// Defaulted here and not in the header, because the unique_ptr members need the full types of
// CEmplTab and CValueSet, which the header only declares.
CDataSheet::~CDataSheet() = default;

// The form's own tabs win over the list passed in; null when neither holds a tab.
CEmplTab* CDataSheet::TabsHead() const
{
    if (m_ownTabs)
        return m_ownTabs.get();
    return m_tabList ? m_tabList->get() : nullptr;
}

// An absent set and an undefined value both give -1, so a caller cannot tell them apart.
int32_t CDataSheet::ReadNumber(const CValueSet* set, int special) const
{
    Fract64 value;
    if (set == nullptr)
        return -1;
    set->GetValue(value, rub::SpecialFieldId(special), m_period, 0);
    return value.IsNaN() ? -1 : int32_t(value);
}

void CDataSheet::Init()
{
    m_windowText = m_caption;
    // Must come before CreateFirstTab, which gives m_kindCode to the new tab. The default mask 15
    // (1 + 2 + 4 + 8) contains kIndemnites, so the kind becomes 2; a mask of 1 leaves kDonnees.
    if ((m_kindMask & kIndemnites) != 0)
        m_kindCode = kIndemnites;
    if (m_valueSets != nullptr) {
        Fract64 number;
        m_valueSets->GetValue(number, rub::SpecialFieldId(rub::kSpecialUniqueNumber), -1, 0);
        // An undefined number leaves m_openingNumber at -1.
        if (!number.IsNaN())
            m_openingNumber = int32_t(number);
    }
    if (TabsHead() == nullptr)
        CreateFirstTab();
    if (m_groupsUse)
        MatchGroupTabs();
    else if (TabsHead() != nullptr)
        m_sharedId = TabsHead()->GetId();
    // Set before ShowTabs, which evaluates the tabs' conditions against m_set. In the groups use
    // this is the first group's set until SelectTab switches to the one of the selected tab.
    m_set = m_valueSets;
    m_reopenedFrom = ReopenedFrom();
    ShowTabs();
    SelectTab(0);
    // This path skips UpdateCaption, so no title calculation is evaluated for a tab that was only
    // just created.
    if (m_startConfiguring) {
        EnterConfiguration();
        return;
    }
    UpdateCaption();
}

void CDataSheet::CreateFirstTab()
{
    // A form that may not change the document shows its first tab without
    // keeping it.
    std::unique_ptr<CEmplTab>& head = CanConfigure() || m_tabList == nullptr ? *m_tabList : m_ownTabs;
    CEmplTab* tab = CreateEmplTab(m_firstTabNumber, head, nullptr);
    tab->SetTitle(LangString(kStrNewTab));
    tab->SetRubKind(m_kindCode);
    // Init reads this at its end and goes straight to the configuration, since the new tab has yet
    // to be shaped.
    m_startConfiguring = CanConfigure();
}

// Walks the group sets and the tabs side by side, so that the n-th tab gets the name and number of
// the n-th group. Needs at least one tab in the list: the head is the model for the tabs added.
void CDataSheet::MatchGroupTabs()
{
    std::unique_ptr<CEmplTab>& head = m_ownTabs ? m_ownTabs : *m_tabList;
    CEmplTab* tab = head.get();
    CEmplTab* previous = nullptr;
    // The first tab's id is the fallback when no group has the number m_firstTabNumber.
    m_sharedId = tab->GetId();
    for (CValueSet* group = m_valueSets; group != nullptr; group = group->GetNext()) {
        // More groups than tabs: the new tab goes in after the previous one and starts as a copy
        // of the first. With 3 groups and 1 tab, two copies are made.
        if (tab == nullptr) {
            tab = CreateEmplTab(m_firstTabNumber, head, previous);
            tab->CopyFrom(*head, false);
        }
        std::string name;
        group->GetText(name, rub::SpecialFieldId(rub::kSpecialGroupName), m_period, 0);
        tab->SetTitle(name);
        tab->SetNumber(ReadNumber(group, rub::kSpecialGroupRef));
        if (tab->GetNumber() == m_firstTabNumber)
            m_sharedId = tab->GetId();
        previous = tab;
        tab = tab->GetNext();
    }
    // More tabs than groups: the surplus goes. The next pointer is read first because the tab is
    // gone after the deletion.
    while (tab != nullptr) {
        CEmplTab* next = tab->GetNext();
        DeleteEmplTab(head, tab);
        tab = next;
    }
}

// Keeps the list's order. The pointers do not own the tabs, so m_shownTabs has to be rebuilt
// whenever a tab it holds is deleted or replaced.
void CDataSheet::ShowTabs()
{
    m_shownTabs.clear();
    for (CEmplTab* tab = TabsHead(); tab != nullptr; tab = tab->GetNext()) {
        if (tab->EvalCondition(m_set, m_period, true) > 0)
            m_shownTabs.push_back(tab);
    }
}

// The first match wins. A group without a number reads as -1, so looking for -1 finds the first
// such group.
CValueSet* CDataSheet::GroupSetOfNumber(int number) const
{
    for (CValueSet* group = m_valueSets; group != nullptr; group = group->GetNext()) {
        if (ReadNumber(group, rub::kSpecialGroupRef) == number)
            return group;
    }
    return nullptr;
}

void CDataSheet::MakeTabCurrent(CEmplTab* tab)
{
    m_tab = tab;
    if (tab == nullptr)
        return;
    // In the groups use the tabs share one id, whichever group is shown, while the value set
    // follows the tab's number and is null when no group has it.
    m_tabId = m_groupsUse ? m_sharedId : tab->GetId();
    if (m_groupsUse)
        m_set = GroupSetOfNumber(tab->GetNumber());
    ShowKind(tab->GetRubKind());
}

void CDataSheet::ShowKind(int code)
{
    m_kindCode = code;
    // The two detail kinds list the items of their main kind: 256 gives 2 and 512 gives 4, other
    // codes stand for themselves. m_kindCode keeps the tab's own code.
    m_itemKind = code == kDetIndemnites ? kIndemnites : code == kDetDeductions ? kDeductions : code;
}

bool CDataSheet::SelectTab(int index, int offset)
{
    if (m_errorPending)
        return false;
    const int count = int(m_shownTabs.size());
    int next = index + offset;
    // Wraps to the other end, not by modulo. With 3 tabs, index 2 and offset 1 give 3, which
    // becomes 0; index 0 and offset -1 give -1, which becomes 2.
    if (next < 0)
        next = count - 1;
    if (next >= count)
        next = 0;
    m_tabIndex = count > 0 ? next : 0;
    // With no tab shown the index stays 0 and m_tab is null, which the code below and the other
    // methods test for.
    MakeTabCurrent(count > 0 ? m_shownTabs[size_t(m_tabIndex)] : nullptr);
    m_scroll = 0;
    BuildRows();
    // The opening calculation belongs to the work mode; tabs being configured do not run it.
    if (m_tab != nullptr && !m_configuring)
        m_tab->EvalOpening(m_set, m_period, 0);
    return true;
}

void CDataSheet::UpdateCaption()
{
    const CEmplTab* head = TabsHead();
    const CCalcul* title = head != nullptr ? head->GetTitleCalcul() : nullptr;
    // A title calculation with content takes precedence; otherwise the employee's caption is
    // tried, which leaves the text as it is outside an employee's data.
    if (title == nullptr || title->IsEmpty()) {
        UpdateEmployeeCaption();
        return;
    }
    Fract64 number;
    std::string text;
    EvaluateCalcToText(title->GetText(), m_set, number, text, m_period,
                       m_document ? m_document->GetDefaultFormat() : nullptr, 0, false);
    m_windowText = text;
}

// An employee's data name the employee, as typed so far, and the month the
// form opened on.
void CDataSheet::UpdateEmployeeCaption()
{
    if (!m_employeeData || m_document == nullptr || m_set == nullptr)
        return;
    const int month = m_document->GetCurrentPeriod();
    std::string monthName = m_document->GetPeriodName(month);
    // Falls back to the language table when the document has no name for the period: month 2 reads
    // string 40092. Periods beyond the twelve months have no such string and stay unnamed.
    if (monthName.empty() && month >= 0 && month < 12)
        monthName = LangString(kStrMonthFirst + unsigned(month));
    // Without a first name the display name ends in its blank.
    m_windowText =
        platform::FillArguments(LangString(kStrDataOf), {TrimBlanks(m_document->FormatEmployeeName(m_set)),
                                                         monthName, std::to_string(m_document->GetYear())});
}

// Evaluates the conditions again for all tabs, and rebuilds the shown list only when a result of 2
// or -2 reports a change. A positive result means shown, whether changed or not.
void CDataSheet::UpdateTabConditions()
{
    std::vector<CEmplTab*> shown;
    bool changed = false;
    for (CEmplTab* tab = TabsHead(); tab != nullptr; tab = tab->GetNext()) {
        const int result = tab->EvalCondition(m_set, m_period, false);
        changed = changed || result == 2 || result == -2;
        if (result > 0)
            shown.push_back(tab);
    }
    if (changed && m_tab != nullptr) {
        const bool hidden = !m_tab->IsVisible();
        const std::string id = m_tab->GetId();
        // Must be replaced before SelectTab, which looks up its index in this list.
        m_shownTabs = shown;
        int index = 0;
        while (index < int(shown.size()) && shown[size_t(index)] != m_tab)
            ++index;
        if (hidden) {
            // The current tab has vanished, so the one that takes its place is selected. Of A, B,
            // C with B hidden, one visible tab precedes it and index 1 is now C; with C hidden, 2
            // is past the end and A is chosen.
            const int before = CEmplTab::CountVisibleBefore(TabsHead(), id);
            SelectTab(before >= int(shown.size()) ? 0 : before);
        } else {
            // The tab stays current and its rows are left alone; only its position may have moved,
            // as when a tab before it disappears.
            m_tabIndex = index;
        }
    }
    if (m_tab != nullptr)
        m_tab->EvalOpening(m_set, m_period, 0);
}

int CDataSheet::GetHelpTopic() const
{
    // The tab's own help topic comes first, then the form's, then the dialog number. Topics that
    // fit 16 bits are shifted by the offset: 228 becomes 131300.
    int topic = m_tab != nullptr && m_tab->GetHelpId() != 0 ? m_tab->GetHelpId() : m_helpContext;
    if (topic == 0)
        topic = kTemplate;
    return topic <= 0xFFFF ? topic + kHelpOffset : topic;
}

bool CDataSheet::OnOK()
{
    if (m_errorPending)
        return false;
    // OK in the period view closes that view, keeping its values, and not the dialog.
    if (InPeriodView()) {
        LeavePeriodView(true);
        return false;
    }
    if (m_configuring)
        return false;
    // Evaluation stops at the first refusal, so later checks show no message of their own.
    // CheckMandatory needs the tabs and rows intact, as it walks through them.
    if (!CheckMandatory() || !CheckSurnameGiven() || !CheckSexChosen() || !CheckBirthDateGiven() ||
        !CheckEmploymentDates() || !CheckAmountToPay() || !ConfirmPaidSalaryChange())
        return false;
    // Comes after every check because it deletes tabs and sets that a form staying open would
    // still need.
    if (m_groupsUse)
        KeepGroupSetsOfTabs();
    return true;
}

// Limits the identity checks to an employee's yearly data (period -1) and to tables that have the
// field, so a table without it does not block OK.
bool CDataSheet::ChecksIdentity(int special) const
{
    return m_employeeData && m_period == -1 && m_set != nullptr && m_table != nullptr &&
           m_table->GetSpecialField(special) != rub::FieldId(-1);
}

bool CDataSheet::CheckSurnameGiven() const
{
    if (!ChecksIdentity(rub::kSpecialSurname))
        return true;
    std::string surname;
    m_set->GetText(surname, rub::SpecialFieldId(rub::kSpecialSurname), -1, CDataBlock::kCarryForward);
    // A surname of blanks or tabs alone counts as missing.
    if (surname.find_first_not_of(" \t") != std::string::npos)
        return true;
    platform::MessageBoxNumber(LangActiveTable(), kMsgNoSurname, {}, platform::Buttons::Ok,
                               platform::Icon::Warning);
    return false;
}

// Not limited to an employee's data: it runs wherever the table has both dates. Period -1 is the
// year's value, then come the months, and the first bad one ends the check.
bool CDataSheet::CheckEmploymentDates() const
{
    if (m_set == nullptr || m_table == nullptr)
        return true;
    const rub::FieldId entryField = m_table->GetSpecialField(rub::kSpecialEntryDate);
    const rub::FieldId exitField = m_table->GetSpecialField(rub::kSpecialExitDate);
    if (entryField == rub::FieldId(-1) || exitField == rub::FieldId(-1))
        return true;
    const int count = m_document != nullptr ? m_document->GetPeriodCount() : 12;
    for (int period = -1; period < count; ++period) {
        Fract64 entry;
        Fract64 exit;
        m_set->GetValue(entry, entryField, period, CDataBlock::kCarryForward);
        m_set->GetValue(exit, exitField, period, CDataBlock::kCarryForward);
        // A missing date passes, and so does an exit on the day of entry; only an exit strictly
        // before the entry is refused.
        if (entry.IsNaN() || exit.IsNaN() || !(exit < entry))
            continue;
        std::string entryText;
        std::string exitText;
        m_set->GetEditText(entryText, entryField, period, CDataBlock::kCarryForward, false);
        m_set->GetEditText(exitText, exitField, period, CDataBlock::kCarryForward, false);
        if (period < 0 || m_document == nullptr)
            platform::MessageBoxNumber(LangActiveTable(), kMsgExitBeforeEntry, {}, platform::Buttons::Ok,
                                       platform::Icon::Warning);
        else
            platform::MessageBoxNumber(LangActiveTable(), kMsgMonthExitBeforeEntry,
                                       {m_document->GetPeriodName(period), exitText, entryText},
                                       platform::Buttons::Ok, platform::Icon::Warning);
        return false;
    }
    return true;
}

bool CDataSheet::CheckBirthDateGiven() const
{
    if (!ChecksIdentity(rub::kSpecialBirthDate))
        return true;
    Fract64 born;
    m_set->GetValue(born, rub::SpecialFieldId(rub::kSpecialBirthDate), -1, CDataBlock::kCarryForward);
    // A missing date is a question, not a refusal: Yes lets OK go on.
    return !born.IsNaN() ||
           platform::MessageBoxNumber(LangActiveTable(), kMsgNoBirthDate, {}, platform::Buttons::YesNo,
                                      platform::Icon::Question, 1) == platform::kYes;
}

bool CDataSheet::CheckAmountToPay() const
{
    // Applies to a month's form that covers these items and whose OK is enabled; the year's data
    // have no amount to pay.
    if (m_period < 0 || (m_kindMask & rub::kIndemnite) == 0 || m_document == nullptr || m_set == nullptr ||
        !m_okEnabled)
        return true;
    const std::optional<Fract64> amount = m_document->NegativeAmountToPay(*m_set, m_period);
    // No value means the amount is not negative. Otherwise anything but Yes keeps the form open.
    return !amount || platform::MessageBoxNumber(
                          LangActiveTable(), kMsgNegativePay,
                          {m_document->FormatEmployeeName(m_set), m_document->GetPeriodName(m_period),
                           Fract64ToText(*amount, 1, 2, false, false)},
                          platform::Buttons::YesNo, platform::Icon::Warning, 1) == platform::kYes;
}

bool CDataSheet::CheckSexChosen() const
{
    if (!ChecksIdentity(rub::kSpecialSex))
        return true;
    Fract64 sex;
    m_set->GetValue(sex, rub::SpecialFieldId(rub::kSpecialSex), -1, CDataBlock::kCarryForward);
    if (!sex.IsNaN())
        return true;
    platform::MessageBoxNumber(LangActiveTable(), kMsgNoSex, {}, platform::Buttons::Ok,
                               platform::Icon::Warning);
    return false;
}

bool CDataSheet::CheckMandatory()
{
    const int tabIndex = m_tabIndex;
    for (size_t t = 0; t < m_shownTabs.size(); ++t) {
        // Goes around SelectTab, so the opening calculations do not run for tabs merely being
        // checked, and m_tabIndex still names the user's tab.
        MakeTabCurrent(m_shownTabs[t]);
        BuildRows();
        for (size_t r = 0; r < m_rows.size(); ++r) {
            const Row& row = m_rows[r];
            // This sub-field's text is itself the message to show; an empty text means that the
            // row lacks nothing.
            const int32_t id = rub::MakeFieldId(uint32_t(row.field), kMandatory);
            std::string text;
            m_set->GetText(text, id, row.period, 0);
            if (text.empty())
                continue;
            int answer;
            if (m_makerMode) {
                // Retry reads the field again with the trace bit and asks once more. Ignore goes
                // on to the next row, Abort stops like a plain OK.
                while ((answer = platform::MessageBox(text, platform::Buttons::AbortRetryIgnore,
                                                      platform::Icon::Error)) == platform::kRetry)
                    m_set->GetText(text, id | kTraceFlag, row.period, 0);
            } else {
                answer = platform::MessageBox(text, platform::Buttons::Ok, platform::Icon::Error);
            }
            if (answer == platform::kIgnore)
                continue;
            // The offending tab is already current with its rows built, so only the index and the
            // scroll follow. For row 5 the scroll asked for is 4, which leaves one row above it.
            m_tabIndex = int(t);
            m_scroll = 0;
            ScrollTo(int(r) - 1);
            return false;
        }
    }
    // The loop left the last tab current; this brings back the user's tab and its rows.
    SelectTab(tabIndex);
    return true;
}

void CDataSheet::KeepGroupSetsOfTabs()
{
    // The groups in the order of their tabs; a group whose tab was deleted
    // goes with the old list.
    CValueSet* kept = nullptr;
    for (CEmplTab* tab = TabsHead(); tab != nullptr; tab = tab->GetNext()) {
        CValueSet* group = GroupSetOfNumber(tab->GetNumber());
        if (group == nullptr)
            continue;
        // Unlinking first means a second tab with the same number cannot pick up this group again.
        group->UnlinkFrom(m_valueSets);
        group->LinkInto(kept, true);
    }
    delete m_valueSets;
    m_valueSets = kept;
    // Cleared because it may point to a group deleted just above.
    m_set = nullptr;
    std::unique_ptr<CEmplTab>& head = m_ownTabs ? m_ownTabs : *m_tabList;
    // The other tabs were copies made per group, so only the head stays in the list;
    // MatchGroupTabs makes them again at the next opening.
    while (head->GetNext() != nullptr)
        DeleteEmplTab(head, head->GetNext());
}

bool CDataSheet::OnCancel()
{
    if (m_configuring) {
        m_configTabs.reset();
        m_configuring = false;
        // Cleared before SelectTab, which would refuse to go back to the work tab while an entry
        // is pending.
        m_errorPending = false;
        SelectTab(m_workTabIndex);
        return false;
    }
    if (InPeriodView()) {
        // The refused entry is dropped together with the view; left set, it would go on blocking
        // OK and the tabs.
        m_errorPending = false;
        LeavePeriodView(false);
        return false;
    }
    return true;
}
