// The current selection of a payroll document and the news its windows get,
// the presentation slots, the print page index, the payment definitions, the
// simplified mode and the flagged tabs.
#include <algorithm>

#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/core/AccountChecks.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDocumentObserver.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CEmplTab.h"
#include "duzazore/layout/CGraList.h"

namespace {

enum Notice { kSelection, kDataChanged, kPresentations, kModified };

// Flag of the tabs listed by CollectFlaggedTabNames, and their kinds.
constexpr int32_t kTabListedFlag = 4;

// monthIndex counts from 0 for DaysInMonth, while DateToDayNumber takes months from 1, hence the +
// 1. The result is a day number, not a day of the month: a 30-day month whose first day is number
// 1000 gives 1029.
int32_t LastDayOfMonth(int year, int monthIndex)
{
    int days = 0;
    int32_t first = 0;
    DaysInMonth(year, monthIndex, days);
    DateToDayNumber(year, monthIndex + 1, 1, first);
    return first + days - 1;
}

}  // namespace

// ---- selection and notification

void CDuzazoreDoc::SetCurrentEmployeePeriod(int index, int period)
{
    SetCurrentEmployeePeriod(GetEmployee(index), index, period);
}

// A null set makes the current employee -1 whatever index says, so the index never outlives the
// set it belongs to. A negative period changes the employee alone: period, quarter and their day
// bounds keep their values. No observer is told here; SelectEmployeePeriod does that.
void CDuzazoreDoc::SetCurrentEmployeePeriod(CValueSet* set, int index, int period)
{
    m_currentSet = set;
    m_currentEmployee = m_currentSet != nullptr ? index : -1;
    if (period < 0)
        return;
    SetYearBounds();
    period = std::min(period, CPeriodTable::kMaxStoredPeriods - 1);
    const CPeriode& record = m_periods.GetRecord(period);
    const int month = record.month;
    // The first month of the quarter, counted from 0. A record with month 7 gives 6, so the third
    // mask, first day 1 July and last day in September. Months above 8 all fall in the last
    // quarter.
    const int quarter = month <= 2 ? 0 : month <= 5 ? 3 : month <= 8 ? 6 : 9;
    // Three bits a quarter starting at bit 0: 7 is bits 0 to 2, 56 is bits 3 to 5, 448 is bits 6
    // to 8. The last mask is wider and covers bits 9 to 13.
    static constexpr uint32_t kMasks[4] = {7, 56, 448, 0x3E00};
    m_quarterMask = kMasks[quarter / 3];
    m_currentPeriod = period;
    m_periodFirstDay = record.firstDay;
    // A period has no stored end: it ends the day before the next record begins. Two records with
    // the same first day therefore give an end before the start, which the test below catches.
    m_periodLastDay = m_periods.GetRecord(period + 1).firstDay - 1;
    if (m_periodLastDay < m_periodFirstDay) {
        // A period without days of its own stands for the whole year.
        m_periodFirstDay = m_periods.GetRecord(0).firstDay;
        // The year is counted as 360 days in the 360-day calendar and then turned back into a real
        // day number. From 1 January this reaches 1 January of the next year, and the - 1 brings
        // it back to 31 December, leap year or not.
        m_periodLastDay = Days360ToDayNumber(DayNumberToDays360(m_periodFirstDay) + 360) - 1;
    }
    // quarter counts from 0 and is a month index, so + 1 gives the calendar month and + 2 the
    // index of the quarter's third month.
    DateToDayNumber(m_year, quarter + 1, 1, m_quarterFirstDay);
    m_quarterLastDay = LastDayOfMonth(m_year, quarter + 2);
}

// The state is complete before the observers are told, since Notify passes them the current
// employee and period from the members.
void CDuzazoreDoc::SelectEmployeePeriod(int index, int period)
{
    SetCurrentEmployeePeriod(index, period);
    Notify(kSelection);
}

// The observers may get two calls: the modified news first, if the flag was not set yet, then the
// data news.
void CDuzazoreDoc::NotifyDataChanged()
{
    ScheduleAutosave(20);
    SetModifiedFlag(1);
    Notify(kDataChanged);
}

// Gives the same news as NotifyDataChanged but leaves the modified flag and the autosave alone,
// for redrawing without a change to save.
void CDuzazoreDoc::RefreshViews()
{
    Notify(kDataChanged);
}

// The argument after matters for kPresentations alone, which is sent twice around a change; the
// other notices ignore it.
void CDuzazoreDoc::Notify(int what, bool after)
{
    // A copy: an observer may unsubscribe while it is told.
    const std::vector<CDocumentObserver*> observers = m_observers;
    for (CDocumentObserver* observer : observers) {
        if (what == kSelection)
            observer->OnSelectionChanged(*this, m_currentEmployee, m_currentPeriod);
        else if (what == kDataChanged)
            observer->OnDataChanged(*this, m_currentEmployee, m_currentPeriod);
        else if (what == kModified)
            observer->OnModifiedChanged(*this);
        else
            observer->OnPresentationsChanging(*this, after);
    }
}

// An observer subscribed twice is kept once, so it is told once and a single Unsubscribe removes
// it. The list holds bare pointers: an observer has to unsubscribe before it is destroyed.
void CDuzazoreDoc::Subscribe(CDocumentObserver* observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CDuzazoreDoc::Unsubscribe(CDocumentObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void CDuzazoreDoc::ScheduleAutosave(int ticks)
{
    m_changedSinceBackup = true;
    // The shorter wait wins, and 0 means that none is pending: a request for 5 ticks after one for
    // 20 gives 5, while 20 after 5 stays at 5.
    if (m_autosaveCountdown == 0 || ticks < m_autosaveCountdown)
        m_autosaveCountdown = ticks;
    // The running counter restarts from the chosen wait at each change, so a series of changes
    // puts the autosave off until they pause. TickAutosave counts this copy down and keeps
    // m_autosaveCountdown to restart from.
    m_autosaveInForce = m_autosaveCountdown;
}

// Returns true on the one tick at which the caller has to save; nothing is saved here. With a wait
// of 20 and no input in between, that is the 20th call.
bool CDuzazoreDoc::TickAutosave(bool switchOn, bool reservationBusy)
{
    if (m_autosaveInForce == 0)
        return false;
    // Both counters are cleared, so a later change starts with its own wait instead of being
    // compared with an old one.
    if (!switchOn || !m_changedSinceBackup) {
        m_autosaveCountdown = 0;
        m_autosaveInForce = 0;
        return false;
    }
    CDocumentContext& context = CDocumentContext::Get();
    // Input since the last tick restarts the wait. The counter is still decremented below in the
    // same call, so a wait of 20 stands at 19 afterwards.
    if (context.inputEvents != context.inputSeen) {
        context.inputSeen = context.inputEvents;
        m_autosaveInForce = m_autosaveCountdown;
    }
    if (--m_autosaveInForce > 0)
        return false;
    if (reservationBusy) {
        // A counter of 1 makes the next tick try again at once, unless new input restarts the full
        // wait.
        m_autosaveInForce = 1;
        return false;
    }
    m_autosaveInForce = 0;
    m_autosaveCountdown = 0;
    return true;
}

// A positive flag sets both the modified state and the save command, 0 clears both. A negative
// flag enables saving without calling the document modified. Observers hear of a real change of
// state, not of repeated calls with the same flag.
void CDuzazoreDoc::SetModifiedFlag(int flag)
{
    const bool was = m_modified;
    if (flag >= 0) {
        m_modified = flag != 0;
        m_saveEnable = flag != 0;
    } else {
        m_saveEnable = true;
    }
    if (m_modified != was)
        Notify(kModified);
}

void CDuzazoreDoc::OnFileReleaseRequest(int code)
{
    if (code != 5 || m_pathName.empty())
        return;
    const std::string pending = CDocumentContext::Get().pendingName;
    const std::string mine = m_pathName.substr(FindFileNamePart(m_pathName));
    const std::string theirs = pending.substr(FindFileNamePart(pending));
    // The folders are cut off both names and the case of ASCII letters is ignored, so one file
    // reached through two different paths still matches. An unmodified document is not written.
    if (AsciiUpper(mine) == AsciiUpper(theirs) && m_modified)
        SaveFile(m_pathName);
}

void CDuzazoreDoc::SetPathName(const std::string& path)
{
    // The first path given stays: later calls have no effect while a path is set.
    if (m_pathName.empty())
        m_pathName = path;
}

// ---- presentations

CGraList* CDuzazoreDoc::GetPresentation(int slot) const
{
    if (slot < 0 || slot >= kPresentationSlots)
        return nullptr;
    return m_presentations[size_t(slot)].get();
}

// Takes ownership of the list and destroys the one that was in the slot; a null list empties the
// slot. Use SwapPresentation to keep the old one.
void CDuzazoreDoc::SetPresentation(int slot, std::unique_ptr<CGraList> list)
{
    if (slot < 0 || slot >= kPresentationSlots)
        return;
    if (list)
        list->SetDocument(this);
    m_presentations[size_t(slot)] = std::move(list);
}

// A slot out of range hands the caller's own list back and tells nobody. Otherwise the observers
// are told before the old list leaves its slot, while pointers to it still hold, and again once
// the new one is in place.
std::unique_ptr<CGraList> CDuzazoreDoc::SwapPresentation(int slot, std::unique_ptr<CGraList> list)
{
    if (slot < 0 || slot >= kPresentationSlots)
        return list;
    Notify(kPresentations, false);
    // Moved out first, because SetPresentation would destroy whatever is still in the slot.
    std::unique_ptr<CGraList> old = std::move(m_presentations[size_t(slot)]);
    SetPresentation(slot, std::move(list));
    Notify(kPresentations, true);
    return old;
}

int CDuzazoreDoc::GetPresentationCount() const
{
    return int(std::count_if(m_presentations.begin(), m_presentations.end(),
                             [](const auto& slot) { return slot != nullptr; }));
}

CGraList* CDuzazoreDoc::FindPresentation(const std::string& ident, int kind) const
{
    if (ident.empty())
        return nullptr;
    for (const auto& slot : m_presentations) {
        if (slot && slot->GetKind() == kind && slot->GetIdent() == ident)
            return slot.get();
    }
    return nullptr;
}

// The identifier alone decides here, so among presentations that share it the lowest slot wins,
// whatever its kind. GetCurrentPresentationSlot can choose another one.
CGraList* CDuzazoreDoc::FindCurrentPresentation() const
{
    for (const auto& list : m_presentations) {
        if (list && list->GetIdent() == m_settings.currentPresentation)
            return list.get();
    }
    return nullptr;
}

int CDuzazoreDoc::GetCurrentPresentationSlot() const
{
    int first = -1;
    for (int slot = 0; slot < kPresentationSlots; ++slot) {
        const CGraList* list = m_presentations[size_t(slot)].get();
        if (!list || list->GetIdent() != m_settings.currentPresentation)
            continue;
        // Several presentations may share an identifier. One of undefined kind is preferred, else
        // the first match is taken: with matches in slot 2 of another kind and slot 5 of undefined
        // kind, the result is 5.
        if (list->GetKind() == CGraList::kUndefined)
            return slot;
        if (first < 0)
            first = slot;
    }
    return first;
}

// The choice is kept as an identifier, not as a slot number, so it still holds when a load puts
// the presentations into other slots. An empty or invalid slot leaves the choice as it was.
void CDuzazoreDoc::SetCurrentPresentation(int slot)
{
    if (const CGraList* list = GetPresentation(slot))
        m_settings.currentPresentation = list->GetIdent();
}

void CDuzazoreDoc::SetPrintPresentation(int slot)
{
    if (const CGraList* list = GetPresentation(slot))
        m_settings.printPresentation = list->GetIdent();
}

int CDuzazoreDoc::GetPrintPresentationSlot() const
{
    for (int slot = 0; slot < kPresentationSlots; ++slot) {
        const CGraList* list = m_presentations[size_t(slot)].get();
        if (list && list->GetIdent() == m_settings.printPresentation)
            return slot;
    }
    return -1;
}

int CDuzazoreDoc::ChoosePresentation(PresentationChoice choice)
{
    if (!choice.ok)
        return 0;
    Notify(kPresentations, false);
    // Only presentations created, changed or deleted modify the file (a
    // deletion even when nothing is left selected): the presentation chosen
    // to look at or to print is remembered without, as a print remembers
    // it, so that a clerk who only looked at a slip is not asked to save.
    const bool changed = !choice.replaced.empty() || m_presentationOption != choice.option;
    m_presentationOption = choice.option;
    // The replacements go in before the chosen slot is looked up, so that a presentation just
    // created can be the chosen one and a deleted one cannot. A null list is a deletion.
    for (auto& [slot, list] : choice.replaced)
        SetPresentation(slot, std::move(list));
    const CGraList* chosen = GetPresentation(choice.chosen);
    if (chosen != nullptr) {
        SetCurrentPresentation(choice.chosen);
        // Choosing a printer presentation to look at also makes it the one to print; choosing
        // another leaves the print choice alone.
        if (chosen->IsForPrinter())
            SetPrintPresentation(choice.chosen);
    }
    if (changed)
        SetModifiedFlag(1);
    Notify(kPresentations, true);
    return chosen != nullptr ? 1 : 0;
}

// ---- printing

void CDuzazoreDoc::SetPrintPageNumbers(int page, int count)
{
    m_printPage = page;
    m_printPageCount = count;
}

void CDuzazoreDoc::ClearPageIndex()
{
    m_pageIndex.clear();
    m_values.ForgetSums();
}

namespace {
// The upper 32 bits hold period and slot as one number, the lower 32 the employee. Period 2 and
// slot 3 give 2 * kPageIndexSlots + 3 above. The slot has to be below kPageIndexSlots, or it would
// run into the next period; both callers check this.
uint64_t PageIndexKey(int period, int slot, int employee)
{
    return (uint64_t(period) * CDuzazoreDoc::kPageIndexSlots + uint64_t(slot)) << 32 | uint32_t(employee);
}
}  // namespace

// Indexes the lines from first up to, but not including, end; end is cut to the number of lines.
// The remembered sums are dropped even when the range turns out empty.
void CDuzazoreDoc::SetPageIndex(int page, const std::vector<PrintedLine>& lines, int first, int end)
{
    m_values.ForgetSums();
    end = std::min(end, int(lines.size()));
    if (end <= 0 || first < 0 || first >= end)
        return;
    for (int i = first; i < end; ++i) {
        const PrintedLine& line = lines[size_t(i)];
        if (line.employee < 0 || line.slot < 0 || line.slot >= kPageIndexSlots || line.period < 0 ||
            line.period >= kPageIndexPeriods)
            continue;
        // Pages are stored from 1, which leaves 0 to mean that nothing was printed. An entry
        // indexed again on a later page keeps the later page.
        m_pageIndex[PageIndexKey(line.period, line.slot, line.employee)] = page + 1;
    }
}

int32_t CDuzazoreDoc::GetPageIndexEntry(int period, int slot, int employee) const
{
    if (employee < 0 || slot < 0 || slot >= kPageIndexSlots || period < 0 || period >= kPageIndexPeriods)
        return 0;
    const auto found = m_pageIndex.find(PageIndexKey(period, slot, employee));
    return found != m_pageIndex.end() ? found->second : 0;
}

// ---- payments, modes and tabs

CDTADef* CDuzazoreDoc::GetPaymentDef(int n) const
{
    // The definitions form a linked list, so n is reached by walking it. A number past the end
    // gives null, like a negative one.
    if (n < 0)
        return nullptr;
    CDTADef* def = m_paymentDefs.get();
    for (int i = 0; def && i < n; ++i)
        def = def->GetNext();
    return def;
}

uint32_t CDuzazoreDoc::GetFreePaymentDefId() const
{
    // The :: is needed: without it the name would find this member, which takes no argument,
    // instead of the free function.
    return ::GetFreePaymentDefId(m_paymentDefs.get());
}

void CDuzazoreDoc::CheckPaymentSetup()
{
    // The company fields of the older format that hold the payer's data.
    auto text = [&](int row) {
        rub::FieldId id = 0;
        std::string value;
        // A row without an item leaves the text empty, so the checks below treat it like a field
        // not filled in.
        if (m_table.FindByGralmSource(4, row, id) != nullptr)
            m_company->GetText(value, id, -1, 0);
        return value;
    };
    m_paymentFlags[0] = !text(16).empty();
    std::string account;
    // The parsed account is thrown away; what counts is the result 0.
    m_paymentFlags[1] = ParseCompteCCP(account, text(11)) == 0;
    // The three rows count together: one empty row clears the flag.
    m_paymentFlags[2] = !text(6).empty() && !text(7).empty() && !text(8).empty();
}

int CDuzazoreDoc::ToggleSimplifiedMode(const std::function<bool()>& askPassword,
                                       const std::function<void()>& openDefinitions)
{
    // The password is asked once and then remembered. A document without one counts as unlocked at
    // the first switch. A missing askPassword callback is taken as a refusal, which returns 0 and
    // leaves the mode unchanged.
    if (m_passwordGiven == 0) {
        if (!m_passwords[kPasswordComplete].empty()) {
            if (!askPassword || !askPassword())
                return 0;
        }
        m_passwordGiven = 1;
    }
    m_completeMode = m_completeMode != 0 ? 0 : 1;
    // The definitions open the first time the complete mode is entered. The mark belongs to the
    // settings written with the file, so a reopened document does not open them again.
    if (m_completeMode == 1 && m_settings.definitionsShown == 0) {
        m_settings.definitionsShown = 1;
        if (openDefinitions)
            openDefinitions();
    }
    return 1;
}

void CDuzazoreDoc::CollectFlaggedTabNames()
{
    // Started afresh, since the names are appended below and a second call would otherwise list
    // them twice.
    m_tabNames = {};
    for (const TabList list : {kTabsEmployee, kTabsMonthSalary}) {
        for (const CEmplTab* tab = m_tabs[list].get(); tab; tab = tab->GetNext()) {
            if ((tab->GetOptions() & kTabListedFlag) == 0)
                continue;
            const int32_t kind = tab->GetRubKind();
            // Each name gets a leading bar, so tabs A and B give "|A|B". Kinds 256 and 2 go into
            // the first text, 512 and 4 into the second, and tabs of other kinds are left out.
            if (kind == 256 || kind == 2)
                m_tabNames[0] += "|" + tab->GetId();
            else if (kind == 512 || kind == 4)
                m_tabNames[1] += "|" + tab->GetId();
        }
    }
}
