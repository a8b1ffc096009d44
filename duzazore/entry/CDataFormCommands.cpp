/*
 * Opens the data form on copies of the company, group and employee value sets, and makes salaries
 * for one employee or for a whole month. Each form command brings its copies up to date, fills a
 * CDataSheet through Prepare, runs it, and writes to the document only after an OK that is allowed
 * to change it. A snapshot of the old values is taken before the write, because carrying values
 * forward and offering to remake salaries both compare old with new. Messages about what was left
 * untouched come after the data are stored. DoAllSalaries uses no data sheet: it lets the document
 * make the salaries and reports on the lists it gets back.
 */
#include "duzazore/entry/CDataFormCommands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CSalaryChangeReport.h"
#include "duzazore/document/DocumentEquality.h"
#include "duzazore/document/MonthToMake.h"
#include "duzazore/document/ProposedDay.h"
#include "duzazore/document/SalaryPaid.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "duzazore/entry/CFaireTousState.h"
#include "duzazore/document/CRecalcDlgState.h"
#include "platform/UiService.h"

using namespace rub;

namespace {

constexpr unsigned kMsgNotEmployed = 40199;
// "Le salaire de %1 pour %2 a été comptabilisé ... pas le modifier." (own number)
constexpr int kMsgPostedSalary = 22890001;
// "Le salaire de %1 pour %2 est bloqué : les salaires de %2 ont été bloqués ..." (own number)
constexpr int kMsgLockedSalary = 22890002;
// "Le salaire de %1 pour %2 est bloqué depuis que le salaire de %3 a été fait ..."
constexpr int kMsgFollowedSalary = 47602;
// "Le salaire de %1 pour %2 est bloqué.\nVous pouvez le consulter, ..." (cause not known)
constexpr int kMsgBlockedSalary = 47640;
// "Aucun salaire fait pour %1, faute de valeur à payer : %2"
constexpr int kMsgNoSalaryMade = 462;
// Why "all salaries of the month" made none: "Aucun salaire n'a été fait pour %1 : ..."
constexpr int kMsgNoEmployee = 48201;    // "... ce fichier n'a encore aucun employé ..."
constexpr int kMsgNoneInGroup = 48202;   // "... aucun employé n'est dans le groupe « %2 » ..."
constexpr int kMsgNoneEmployed = 48203;  // "... aucun employé%2 n'est engagé ce mois-là ..."
constexpr int kMsgAllMade = 48204;       // "... tous les employés%2 engagés ce mois-là ont déjà ..."
constexpr unsigned kStrOfGroup = 48205;  // " du groupe « %1 »"
// "%1 : le sexe de ces employés n'est pas choisi ... âge de référence ..."
constexpr int kMsgNoSexMade = 47503;
constexpr unsigned kStrNoSexTitle = 47504;  // "Employés sans sexe choisi"
// "Le montant à payer de ces salaires de %1 est négatif ... Les faire quand même ?"
constexpr int kMsgNegativePays = 47301;
// "Ce changement touche les salaires déjà faits de %1 ... Les refaire maintenant ?%2 ..."
constexpr int kMsgRemakeMonths = 47305;
// "\nLes salaires bloqués, comptabilisés ou payés restent tels qu'ils ont été faits ... :%1"
constexpr unsigned kStrBlockedLeft = 47306;
// "Ces salaires ont été faits avant ceux de %1 ... :%2 ... validez par OK."
constexpr int kMsgLaterSalariesLeft = 47310;
// "%3 : ces salaires gardent la valeur tapée dans leur mois ... que %1 reporte ... :%2 ..."
constexpr int kMsgOwnEntriesKept = 47330;
constexpr unsigned kStrOfMonthFirst = 40050;  // "de Janvier", ...
constexpr unsigned kStrIdentity = 120;
constexpr unsigned kStrCoefficients = 113;
constexpr unsigned kStrGroups = 57;
constexpr unsigned kStrData = 116;  // "Données"
constexpr int kHelpBase = 0x10000;
// These masks are tested as bits, so they overlap: 15 is 8+4+2+1 and 0x301 is 0x200+0x100+1, and
// both therefore include kDataKind.
constexpr int kAllKinds = 15;
constexpr int kEmployeeKinds = 0x301;
constexpr int kDataKind = 1;

Fract64 ValueOf(const CValueSet& set, int special, int period)
{
    Fract64 value;
    set.GetValue(value, SpecialFieldId(special), period, 0);
    return value;
}

// NaN stands for an absent value, so an amount of zero still counts as a salary amount.
bool HasSalaryAmount(const CValueSet& set, int period)
{
    return !ValueOf(set, kSpecialSalaryShown, period).IsNaN();
}

}  // namespace

// The document and the postal list are borrowed, not owned, and must outlive this object.
CDataFormCommands::CDataFormCommands(CDuzazoreDoc& document, CPostalList* postal, bool makerMode)
    : m_document(document)
    , m_postal(postal)
    , m_makerMode(makerMode)
{
}

// A null set is accepted so that callers can pass GetGroupSet() without testing it. Only the data
// kind is recalculated and the final pass is skipped; the full calculation of a salary is done in
// OnSalaireDuMois.
void CDataFormCommands::UpToDate(CValueSet* set, int period)
{
    if (set == nullptr)
        return;
    set->InvalidatePeriod(period, 0, true);
    set->Calculate(period, kDataKind, CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Skip);
}

// Sets the defaults that callers then refine, so it has to run before they set their own members:
// OnEmployeeData and OnSalaireDuMois both narrow m_okEnabled afterwards. The help topic is a sum,
// for example 65536 + 111 = 65647 for kModifyEmployee.
void CDataFormCommands::Prepare(CDataSheet& sheet, CValueSet* sets, int period, Command command) const
{
    sheet.m_table = m_document.GetRubriqueTable();
    sheet.m_valueSets = sets;
    sheet.m_period = period;
    sheet.m_helpContext = kHelpBase + command;
    sheet.m_writable = m_document.IsWritable();
    sheet.m_okEnabled = m_document.IsWritable();
    sheet.m_makerMode = m_makerMode;
    sheet.m_postal = m_postal;
}

// Needs a fully filled sheet, since Init works on the members set by the caller. The notice is
// asked for after Init and shown before the form; any result other than OK counts as a cancel.
bool CDataFormCommands::Run(CDataSheet& sheet)
{
    sheet.Init();
    const std::string notice = sheet.OpeningNotice();
    if (!notice.empty())
        platform::MessageBox(notice, platform::Buttons::Ok, platform::Icon::Information);
    return platform::Ui().RunDialog(CDataSheet::kTemplate, sheet) == platform::kOk;
}

void CDataFormCommands::Commit()
{
    m_document.NotifyDataChanged();
}

// Every command other than kIdentity gets the coefficient tabs and caption, so kCoefficientsKey
// shows the same form as kCoefficients and differs only in its help topic.
void CDataFormCommands::OnCompanyForm(Command which)
{
    CValueSet copy(*m_document.GetCompany());
    UpToDate(&copy, -1);
    const bool identity = which == kIdentity;
    CDataSheet sheet(&m_document);
    Prepare(sheet, &copy, -1, which);
    sheet.m_scope = CValueSet::kScopeCompany;
    sheet.m_kindMask = kDataKind;
    sheet.m_firstTabNumber = 100;
    sheet.m_tabList =
        &m_document.TabListHead(identity ? CDuzazoreDoc::kTabsIdentity : CDuzazoreDoc::kTabsCoefficients);
    sheet.m_caption = LangString(identity ? kStrIdentity : kStrCoefficients);
    // OK on what the form showed leaves the file unmodified.
    if (!Run(sheet) || !m_document.IsWritable() || SameStoredValues(copy, *m_document.GetCompany()))
        return;
    // The old values must be copied here, since CopyFrom overwrites them and OfferToRemake needs
    // both states to find the months concerned.
    const CValueSet before(*m_document.GetCompany());
    m_document.GetCompany()->CopyFrom(copy, false);
    m_document.CheckPaymentSetup();
    // Comes before Commit, so that the salaries are already remade or marked stale when the change
    // is announced.
    OfferToRemake(before, *m_document.GetCompany());
    Commit();
}

// Works on one of two periods: -1 for the employee's lasting data, which can be changed, or the
// current month, which can only be consulted. A new employee exists only in the local set until
// OK.
void CDataFormCommands::OnEmployeeData(bool newEmployee)
{
    const int current = m_document.GetCurrentPeriod();
    // The company, and below it the group, are refreshed for both the global values and the
    // current month, because the choice between the two periods is made only later.
    UpToDate(m_document.GetCompany(), -1);
    UpToDate(m_document.GetCompany(), current);
    std::unique_ptr<CValueSet> set;
    if (newEmployee) {
        set =
            std::make_unique<CValueSet>(m_document.GetRubriqueTable(), &m_document, m_document.GetCompany());
        // The number is written to the global values of the local set; cancelling the form drops
        // it with the set.
        set->SetValue(Fract64(m_document.GetNextEmployeeNumber()), SpecialFieldId(kSpecialUniqueNumber), -1,
                      0);
    } else {
        if (m_document.GetCurrentSet() == nullptr)
            return;
        set = std::make_unique<CValueSet>(*m_document.GetCurrentSet());
        UpToDate(set->GetGroupSet(), -1);
        UpToDate(set->GetGroupSet(), current);
    }
    int period = -1;
    // The question is put only when the current month already has a salary amount. Without one
    // there is nothing to consult, and the form opens directly on the lasting data.
    if (HasSalaryAmount(*set, current)) {
        CEmplDataChoiceState choice(m_document.FormatEmployeeName(set.get()),
                                    LangString(kStrOfMonthFirst + unsigned(current)));
        if (platform::Ui().RunDialog(CEmplDataChoiceState::kTemplate, choice) != platform::kOk)
            return;
        if (choice.m_consult)
            period = current;
    }
    // Unlike UpToDate, this calculation respects the lock, so that consulting a blocked month does
    // not rework it. The set is attached to its group first, so the group is in place when the
    // values are calculated.
    set->InvalidatePeriod(period, 0, false);
    set->AttachToGroup(m_document.GetGroups());
    set->Calculate(period, kDataKind, CValueSet::CalcMode::RespectLock, CValueSet::FinalPass::Skip);

    CDataSheet sheet(&m_document);
    Prepare(sheet, set.get(), period, newEmployee ? kNewEmployee : kModifyEmployee);
    sheet.m_groupSets = m_document.GetGroups();
    sheet.m_kindMask = kEmployeeKinds;
    sheet.m_employeeData = true;
    sheet.m_newEmployee = newEmployee;
    sheet.m_firstTabNumber = 200;
    sheet.m_newItemsOption = true;
    sheet.m_tabList = &m_document.TabListHead(CDuzazoreDoc::kTabsEmployee);
    sheet.m_caption = LangString(kStrData);
    // Consulting a month shows what served for its salary, unchanged.
    sheet.m_okEnabled = m_document.IsWritable() && period == -1;
    // A new employee is kept even if nothing was typed. Testing newEmployee first also matters
    // because the current set can be null in a file without employees, and the comparison would
    // dereference it.
    if (Run(sheet) && m_document.IsWritable() && period == -1 &&
        (newEmployee || !SameStoredValues(*set, *m_document.GetCurrentSet()))) {
        std::vector<OwnEntry> own;
        // A negative month means that no salary already made has to be reached. For a new employee
        // the list of own entries stays empty, so TellOwnEntriesKept returns at once whatever this
        // value is.
        const int from = sheet.GetReopenedFrom();
        if (newEmployee) {
            // Ownership passes to the document. The new employee is selected through the last
            // index, for example 11 when the count has become 12, and this has to happen before
            // SortEmployees reorders the list.
            m_document.AddEmployee(set.release());
            m_document.SetCurrentEmployeePeriod(m_document.GetEmployeeCount() - 1, current);
        } else {
            CValueSet& stored = *m_document.GetCurrentSet();
            const CValueSet before(stored);
            stored.CopyFrom(*set, false);
            // Values set from the month the data were opened on reach the
            // salaries already made from it on, with what they carry on.
            if (from >= 0) {
                // The order counts: the changed values are first carried into the later months,
                // and only then are the salaries remade, so that they are calculated with the
                // carried values.
                own = CarryIntoSalaries(before, stored, from);
                m_document.RemakeSalaries(stored, from);
            }
        }
        m_document.SortEmployees(0);
        Commit();
        TellOwnEntriesKept(*m_document.GetCurrentSet(), from, own);
    }
    // Reached after OK and after a cancelled form alike, but not when the method returned before
    // opening it.
    m_document.CollectFlaggedTabNames();
}

// Copies the whole linked list of groups, edits the copy and swaps it in as one piece. Unlike the
// company form, it replaces the document's sets instead of copying values into them.
void CDataFormCommands::OnGroups()
{
    m_document.EnsureUngroupedGroup();
    CValueSet* copies = nullptr;
    for (CValueSet* group = m_document.GetGroups(); group != nullptr; group = group->GetNext()) {
        auto* copy = new CValueSet(*group);
        UpToDate(copy, -1);
        copy->LinkInto(copies, true);
    }
    CDataSheet sheet(&m_document);
    Prepare(sheet, copies, -1, kGroups);
    sheet.m_scope = CValueSet::kScopeGroup;
    sheet.m_kindMask = kEmployeeKinds;
    sheet.m_firstTabNumber = 300;
    sheet.m_groupsUse = true;
    sheet.m_tabList = &m_document.TabListHead(CDuzazoreDoc::kTabsGroups);
    sheet.m_caption = LangString(kStrGroups);
    const bool ok = Run(sheet);
    // The head is read back from the sheet rather than from copies, so that a list whose first
    // group changed in the form is still followed. From here the local owner deletes it on an
    // early return.
    std::unique_ptr<CValueSet> edited(sheet.m_valueSets);
    // OK on the groups as they were leaves the file unmodified.
    if (!ok || !m_document.IsWritable() || SameStoredSets(edited.get(), m_document.GetGroups()))
        return;
    // ReplaceGroups takes the place of the current list, so each group is duplicated beforehand
    // instead of keeping pointers to it.
    std::vector<std::unique_ptr<CValueSet>> before;
    for (const CValueSet* group = m_document.GetGroups(); group != nullptr; group = group->GetNext())
        before.push_back(std::make_unique<CValueSet>(*group));
    m_document.ReplaceGroups(edited.release());
    // The groups keep their order: each is compared with itself as it was.
    const CValueSet* group = m_document.GetGroups();
    // Groups are paired by position and the loop stops at the shorter side: with 3 groups before
    // and 4 after, the fourth is new and is not compared. The clerk can be asked once for each
    // group whose change touches salaries already made.
    for (size_t i = 0; i < before.size() && group != nullptr; ++i, group = group->GetNext())
        OfferToRemake(*before[i], *group);
    Commit();
}

// Stays silent when no salary was made with the old values. Otherwise both answers have an effect:
// yes remakes the months, anything else marks them stale, so a refusal still leaves a trace.
void CDataFormCommands::OfferToRemake(const CValueSet& before, const CValueSet& after)
{
    const std::vector<int> months = m_document.MonthsMadeWithOldValues(before, after);
    if (months.empty())
        return;
    std::vector<std::string> names;
    for (const int period : months)
        names.push_back(m_document.GetPeriodName(period));
    // The salaries that would be left alone are gathered before the question, so that the clerk
    // answers knowing them. With none, the second argument stays empty and the paragraph
    // disappears from the message.
    std::string left = m_document.SalaryLines(m_document.SalariesLeftOf(months, after));
    if (!left.empty())
        left = "\n\n" + platform::FillArguments(LangString(kStrBlockedLeft), {left});
    std::string monthsText;
    // The separator goes before every name but the first: two months give "A, B", a single one
    // just "A".
    for (const std::string& name : names)
        monthsText += (monthsText.empty() ? "" : ", ") + name;
    if (platform::MessageBoxNumber(LangActiveTable(), kMsgRemakeMonths, {monthsText, left},
                                   platform::Buttons::YesNo, platform::Icon::Question) == platform::kYes)
        m_document.RemakeMonths(months, after);
    else
        m_document.MarkMonthsStale(months, after);
}

// Opens the current employee's salary of the current month on a copy. A blocked salary is shown as
// it was made; any other is recalculated before the form opens. After OK the copy is stored, the
// previous salary is locked, and the later ones are brought into line.
void CDataFormCommands::OnSalaireDuMois()
{
    CValueSet* employee = m_document.GetCurrentSet();
    const int period = m_document.GetCurrentPeriod();
    if (employee == nullptr)
        return;
    // A month that already has a salary opens without this question, even if the employee is not
    // employed in it.
    if (!employee->HasSalary(period) && !m_document.IsEmployedInPeriod(employee, period) &&
        platform::MessageBoxNumber(LangActiveTable(), int(kMsgNotEmployed), {}, platform::Buttons::YesNo,
                                   platform::Icon::Warning, 1) != platform::kYes)
        return;
    // The employee's own set is touched only after OK.
    CValueSet copy(*employee);
    // The company comes before the group, and both before the employee's own data, each with its
    // global values before those of the month. The company's set is refreshed in place, while the
    // group set is reached through the copy.
    for (CValueSet* set : {m_document.GetCompany(), copy.GetGroupSet()}) {
        UpToDate(set, -1);
        UpToDate(set, period);
    }
    UpToDate(&copy, -1);
    // The original lock is kept in a variable because maker mode clears it on the copy and has to
    // restore it after OK. An absent lock and a lock of zero both mean open.
    const Fract64 lock = ValueOf(copy, kSpecialSalaryLock, period);
    bool blocked = !lock.IsNaN() && lock != Fract64(0);
    const bool blockAgain = blocked && m_makerMode;
    if (blockAgain) {
        // Only the copy is unlocked, so cancelling leaves the stored salary blocked as before.
        copy.SetValue(Fract64(0), SpecialFieldId(kSpecialSalaryLock), period, 0);
        blocked = false;
    }
    // A blocked or posted salary opens to be looked at: the clerk is told
    // why its boxes take nothing and how it is opened again.
    if (blocked)
        TellWhyLocked(*employee, copy, period);
    const bool newSalary = !copy.HasSalary(period);
    CSalaryChangeReport& report = CSalaryChangeReport::Instance();
    // The snapshot has to precede the recalculation below, which overwrites the amounts that
    // ShowSalaryChanges reports on. A new salary has no earlier amounts, so none is taken.
    if (!blocked && !newSalary)
        report.TakeSalarySnapshot(copy);
    if (!blocked) {
        copy.InvalidatePeriod(period, 0, m_makerMode);
        copy.AttachToGroup(m_document.GetGroups());
        // This is the full calculation, with all kinds and the final pass. Maker mode ignores the
        // lock here as well.
        copy.Calculate(period, kAllKinds,
                       m_makerMode ? CValueSet::CalcMode::IgnoreLock : CValueSet::CalcMode::RespectLock,
                       CValueSet::FinalPass::Fix);
        report.ShowSalaryChanges(copy, period, m_makerMode);
    }
    // A date is proposed only when the month has none, so one that was entered before is kept.
    if (ValueOf(copy, kSpecialSalaryDate, period).IsNaN())
        copy.SetValue(Fract64(ProposedPayDay(m_document, period)), SpecialFieldId(kSpecialSalaryDate), period,
                      0);

    CDataSheet sheet(&m_document);
    Prepare(sheet, &copy, period, kMonthSalary);
    sheet.m_groupSets = m_document.GetGroups();
    sheet.m_kindMask = kAllKinds;
    sheet.m_newItemsOption = true;
    sheet.m_tabList = &m_document.TabListHead(CDuzazoreDoc::kTabsMonthSalary);
    sheet.m_okEnabled = m_document.IsWritable() && !blocked;
    // The sheet is given the stored set, not the copy, so the salary as it was paid stays at hand
    // while the copy is being edited. The pointer is only needed while the form runs.
    if (IsSalaryPaid(*employee, period))
        sheet.m_paidSalary = employee;
    // m_okEnabled is tested again so that closing a read-only or blocked salary with OK stores
    // nothing.
    if (Run(sheet) && sheet.m_okEnabled) {
        const CValueSet before(*employee);
        employee->CopyFrom(copy, false);
        // CopyFrom has just brought over the zero written for maker mode, so the saved lock must
        // be put back after it, not before.
        if (blockAgain)
            employee->SetValue(lock, SpecialFieldId(kSpecialSalaryLock), period, 0);
        // Making a month's salary blocks the employee's previous salary; one
        // blocked already keeps the cause it has.
        for (int earlier = period - 1; earlier >= 0; --earlier) {
            // Searches backwards and stops at the nearest salary. For period 5 with salaries in 1
            // and 3, period 4 is passed over, 3 is locked and 1 is not looked at. Period 0 has
            // nothing before it, so the loop does not run.
            if (employee->HasSalary(earlier)) {
                const Fract64 earlierLock = ValueOf(*employee, kSpecialSalaryLock, earlier);
                if (earlierLock.IsNaN() || earlierLock == Fract64(0))
                    employee->SetValue(Fract64(kLockByLaterSalary), SpecialFieldId(kSpecialSalaryLock),
                                       earlier, 0);
                break;
            }
        }
        // What the month carries on reaches the later salaries made that
        // held only what they carried.
        const std::vector<OwnEntry> own = CarryIntoSalaries(before, *employee, period + 1);
        // RemakeLaterSalaries returns the months it left as they were; each is paired with the
        // employee, the form in which TellLaterSalariesLeft expects them. It runs after the values
        // were carried on, so the remade months count them.
        std::vector<CDuzazoreDoc::SalaryOfMonth> left;
        for (const int later : m_document.RemakeLaterSalaries(*employee, period))
            left.push_back({employee, later});
        Commit();
        // Both messages follow Commit, so the stored state is already announced while the clerk
        // reads them, and each says nothing when its list is empty.
        TellLaterSalariesLeft(period, left);
        TellOwnEntriesKept(*employee, period, own);
    } else if (newSalary) {
        // Nothing was stored for this new salary, so the views are redrawn without a change of
        // data being announced.
        m_document.RefreshViews();
    }
    m_document.CollectFlaggedTabNames();
}

// Posting takes precedence over any lock. After it the document's own reason decides, and the
// message about a blocked month is what remains when neither a following salary nor a plain lock
// is reported.
void CDataFormCommands::TellWhyLocked(const CValueSet& employee, const CValueSet& copy, int period)
{
    const int index = m_document.GetEmployeeIndex(&employee);
    // Negative when no later salary exists; the third argument is then empty. Of these messages,
    // the one about a following salary is the one that needs it.
    const int later = m_document.GetNextSalaryPeriod(index, period);
    const CDuzazoreDoc::SalaryLock lock = m_document.GetSalaryLock(index, period);
    int message = kMsgLockedSalary;
    if (ValueOf(copy, kSpecialPosted, period) >= Fract64(1))
        message = kMsgPostedSalary;
    else if (lock == CDuzazoreDoc::SalaryLock::kFollowed)
        message = kMsgFollowedSalary;
    else if (lock == CDuzazoreDoc::SalaryLock::kLocked)
        message = kMsgBlockedSalary;
    platform::MessageBoxNumber(LangActiveTable(), message,
                               {m_document.FormatEmployeeName(&employee), m_document.GetPeriodName(period),
                                later >= 0 ? m_document.GetPeriodName(later) : std::string()},
                               platform::Buttons::Ok, platform::Icon::Information);
}

// Lists one line per salary, with the employee's name and the amount. Anything but an explicit yes
// counts as a refusal.
bool CDataFormCommands::AsksToMakeNegative(int period, const std::vector<CDuzazoreDoc::NegativePay>& negative)
{
    std::string lines;
    for (const CDuzazoreDoc::NegativePay& pay : negative)
        lines += "\n" + m_document.FormatEmployeeName(pay.employee) + " : " +
                 Fract64ToText(pay.amount, 1, 2, false, false);
    return platform::MessageBoxNumber(LangActiveTable(), kMsgNegativePays,
                                      {m_document.GetPeriodName(period), lines}, platform::Buttons::YesNo,
                                      platform::Icon::Warning, 1) == platform::kYes;
}

// Makes the salaries in up to two passes: the first sets aside those with a negative pay, and the
// second runs only if the clerk accepts them. The callback given to both passes drives the
// progress window and collects the employees without a sex.
void CDataFormCommands::DoAllSalaries()
{
    const int current = m_document.GetCurrentPeriod();
    CFaireTousState choice(m_document, ProposedPayDay(m_document, current));
    // Cancelling the choice skips the second test, so no explanation appears then. Both exits come
    // before the busy cursor is set, so there is nothing to undo.
    if (platform::Ui().RunDialog(CFaireTousState::kTemplate, choice) != platform::kOk ||
        TellsNothingToMake(choice.m_period, choice.GroupFilter())) {
        return;
    }
    platform::Ui().SetBusyCursor(true);
    CRecalcDlgState progress;
    std::unique_ptr<platform::DialogView> view =
        platform::Ui().OpenView(CRecalcDlgState::kTemplate, progress);
    // These lists hold pointers to the document's own sets and own none of them; they serve only
    // for the messages at the end.
    std::vector<const CValueSet*> leftOut;
    std::vector<const CValueSet*> noSex;
    std::vector<CDuzazoreDoc::NegativePay> negative;
    std::vector<CDuzazoreDoc::SalaryOfMonth> laterLeft;
    // When the table has no field for the sex, the value would be absent for everybody, so nobody
    // is collected.
    const bool hasSex = m_document.GetRubriqueTable()->GetSpecialField(kSpecialSex) != FieldId(-1);
    const auto onEmployee = [&](const CValueSet& employee) {
        // The second pass can call back for an employee already seen in the first, and the count
        // keeps the name from being listed twice.
        if (hasSex && ValueOf(employee, kSpecialSex, -1).IsNaN() && std::ranges::count(noSex, &employee) == 0)
            noSex.push_back(&employee);
        progress.m_name = m_document.GetEmployeeName(m_document.GetEmployeeIndex(&employee));
        // The view can be null, and the salaries are then made without progress. Otherwise it is
        // redrawn and its messages are pumped, since the loop would keep the window from updating.
        if (view) {
            view->Refresh();
            view->Pump();
        }
    };
    m_document.MakeMonthSalaries(choice.m_period, choice.GroupFilter(), choice.m_date, onEmployee, &leftOut,
                                 &negative, &laterLeft);
    // A salary that would pay less than nothing is made only once the clerk,
    // told the payment leaves it out, wants it.
    if (!negative.empty() && AsksToMakeNegative(choice.m_period, negative))
        m_document.MakeMonthSalaries(choice.m_period, choice.GroupFilter(), choice.m_date, onEmployee,
                                     nullptr, nullptr, &laterLeft);
    // The progress window is closed before the views are refreshed and the closing messages
    // appear.
    view.reset();
    // The salaries made marked the file modified; a run that made none
    // leaves it as it was.
    m_document.RefreshViews();
    platform::Ui().SetBusyCursor(false);
    // The report is about salaries that were made, so employees left without one are taken out. If
    // A and B have no sex chosen and A is in leftOut, only B is named.
    std::erase_if(noSex, [&](const CValueSet* e) { return std::ranges::count(leftOut, e) != 0; });
    ReportNoSex(noSex, choice.m_period);
    TellLaterSalariesLeft(choice.m_period, laterLeft);
    if (leftOut.empty())
        return;
    // The run names the employees whose salary would have been of nothing.
    std::string names;
    for (const CValueSet* employee : leftOut)
        names += "\n" + m_document.FormatEmployeeName(employee);
    platform::MessageBoxNumber(LangActiveTable(), kMsgNoSalaryMade,
                               {m_document.GetPeriodName(choice.m_period), names}, platform::Buttons::Ok,
                               platform::Icon::Information);
}

// An empty list is the ordinary case and shows nothing, which lets callers call this without
// testing.
void CDataFormCommands::TellLaterSalariesLeft(int period,
                                              const std::vector<CDuzazoreDoc::SalaryOfMonth>& left) const
{
    if (left.empty())
        return;
    platform::MessageBoxNumber(LangActiveTable(), kMsgLaterSalariesLeft,
                               {m_document.GetPeriodName(period), m_document.SalaryLines(left)},
                               platform::Buttons::Ok, platform::Icon::Warning);
}

void CDataFormCommands::TellOwnEntriesKept(const CValueSet& employee, int period,
                                           const std::vector<OwnEntry>& own) const
{
    if (own.empty())
        return;
    std::string lines;
    for (const OwnEntry& entry : own) {
        // The item is looked up by its number and named through its value 0, whichever of its
        // values the entry holds. An item not found gives an empty name, but its month is still
        // listed.
        const CRubrique* item = m_document.GetRubriqueTable()->FindByNumber(NumberOf(entry.field));
        const std::string name = item != nullptr ? item->GetName(MakeFieldId(item->GetNumero(), 0)) : "";
        lines += "\n" + name + " (" + m_document.GetPeriodName(entry.period) + ")";
    }
    platform::MessageBoxNumber(
        LangActiveTable(), kMsgOwnEntriesKept,
        {m_document.GetPeriodName(period), lines, m_document.FormatEmployeeName(&employee)},
        platform::Buttons::Ok, platform::Icon::Information);
}

// Shows its message itself and returns true when there is nothing to do, so the caller just stops.
// The reason comes from FindMonthToMake.
bool CDataFormCommands::TellsNothingToMake(int period, int groupFilter) const
{
    const MonthToMake found = FindMonthToMake(m_document, period, groupFilter);
    if (found == MonthToMake::kSomeone)
        return false;
    // A negative filter means all groups, and both group texts are then empty.
    const std::string group = groupFilter < 0 ? std::string() : m_document.GetGroupName(groupFilter);
    const std::string ofGroup =
        group.empty() ? std::string() : platform::FillArguments(LangString(kStrOfGroup), {group});
    int message = kMsgNoEmployee;
    std::string detail;
    // The detail differs by message: the one about an empty group quotes the bare name, while the
    // other two insert a whole phrase after "employé", which vanishes without a filter. The
    // default keeps the message that the file has no employee.
    switch (found) {
    case MonthToMake::kNoneInGroup:
        message = kMsgNoneInGroup;
        detail = group;
        break;
    case MonthToMake::kNoneEmployed:
        message = kMsgNoneEmployed;
        detail = ofGroup;
        break;
    case MonthToMake::kAllMade:
        message = kMsgAllMade;
        detail = ofGroup;
        break;
    default:
        break;
    }
    platform::MessageBoxNumber(LangActiveTable(), message, {m_document.GetPeriodName(period), detail},
                               platform::Buttons::Ok, platform::Icon::Information);
    return true;
}

void CDataFormCommands::ReportNoSex(const std::vector<const CValueSet*>& employees, int period) const
{
    if (employees.empty())
        return;
    // The message number also serves as a string id here, because the text goes to a scrolling
    // window and not to a message box; the lines end in CR LF for it.
    std::string text =
        platform::FillArguments(LangString(unsigned(kMsgNoSexMade)), {m_document.GetPeriodName(period)});
    for (const CValueSet* employee : employees)
        text += "\r\n" + m_document.FormatEmployeeName(employee);
    platform::Ui().ShowTextWindow({kMsgNoSexMade, LangString(kStrNoSexTitle), text});
}
