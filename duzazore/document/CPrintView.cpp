// Print jobs of a document window: the print choice, the line table, the
// page table and each page drawn from an evaluated copy of a presentation.
#include "duzazore/document/CPrintView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"
#include "platform/UiService.h"

namespace {

constexpr int kFirstGroupChoice = 1;
constexpr int kLastGroupChoice = 101;
constexpr int kFirstClassChoice = 806;
constexpr int kClassFilterBase = 804;
constexpr unsigned kStrGroupTotal = 639;  // "Total du groupe %1"
constexpr unsigned kStrClassTotal = 652;  // "Total pour la classe %1"
// The same bits as a line's periodMask of -1, so a line without months of its own selects all
// periods when its mask is cast to unsigned.
constexpr uint64_t kAllPeriods = ~uint64_t(0);
// A job without a line: "Rien à imprimer : aucun salaire n'est fait pour %1 ..."
constexpr int kMsgNoSalary = 48206;
// "Rien à imprimer : aucun des employés choisis n'a de salaire fait pour %1 ..."
constexpr int kMsgNoSalaryOfChosen = 48207;
constexpr unsigned kStrMonthRange = 48208;  // "les mois de %1 à %2"
// "Rien à imprimer : %2 n'a pas de salaire fait pour %1 ..."
constexpr int kMsgNoSalaryOfOne = 48209;
// Quarterly presentations after September take the rest of the year.
constexpr int kLastQuarterStart = 9;

}  // namespace

CPrintView::CPrintView(CDuzazoreDoc& doc)
    : m_doc(doc)
{
}

// Defined here because the class header only forward-declares CGraList, and deleting through its
// unique_ptr members needs the complete type.
CPrintView::~CPrintView() = default;

CPrintView::KeptSums::KeptSums(const CPrintView& view)
    : m_values(view.m_doc.GetValues())
{
    // Scopes can nest: PrintPage makes its own even when its caller holds one around several
    // pages, so each KeepSums is paired with the ReleaseSums of the destructor.
    m_values.KeepSums();
}

CPrintView::KeptSums::~KeptSums()
{
    m_values.ReleaseSums();
}

// Fixes the periods, the employees and the presentation chain of a job. m_busy is set only at the
// end, so a refused call starts no job. After success come BeginPrinting, PrintPage for the pages,
// EndPrinting and PrintDone.
bool CPrintView::PreparePrint(bool preview, const CPrintChoice* choice)
{
    // A job already under way keeps its tables; printing as before needs a job before.
    if (m_busy || (choice == nullptr && m_paperWidth == 0))
        return false;
    m_savedPeriod = m_doc.GetCurrentPeriod();
    // A negative index becomes 0. In a file without employees that index has no owner, a case
    // AddLinesFor allows for.
    m_employee = std::max(0, m_doc.GetCurrentEmployee());
    int slot = m_doc.GetPrintPresentationSlot();
    if (choice == nullptr) {
        if (slot < 0)
            return false;
        // Only the period and the employee are renewed here; the group, the months setting, the
        // language and whether all employees print stay as the last job left them.
        m_firstPeriod = m_lastPeriod = m_savedPeriod;
    } else {
        slot = choice->slot;
        const CGraList* list = slot >= 0 ? m_doc.GetPresentation(slot) : nullptr;
        if (list == nullptr)
            return false;
        // For a head of another kind m_allEmployees stays false, so even the choice 0 prints for
        // m_employee alone. The head decides this for its whole chain.
        const bool employeeKind =
            list->GetKind() == CGraList::kEmployeeList || list->GetKind() == CGraList::kEachEmployee;
        m_allEmployees = employeeKind && choice->forWhom != CPrintChoice::kOneEmployee;
        m_eachGroup = choice->forWhom == CPrintChoice::kEachGroup;
        m_eachMonth = choice->eachMonth;
        if (choice->employee >= 0)
            m_employee = choice->employee;
        const bool group = choice->forWhom >= kFirstGroupChoice && choice->forWhom <= kLastGroupChoice;
        // Both ranges are stored one lower: choice 5 becomes group 4 and 806 becomes class 805.
        // The choices 0, -1 and -2 give -1, which filters nobody.
        m_group = group || choice->forWhom >= kFirstClassChoice ? choice->forWhom - 1 : -1;
        m_firstPeriod = choice->firstPeriod;
        m_lastPeriod = choice->lastPeriod;
        // Moves the document to the job's first period; m_savedPeriod was taken before this, so
        // EndPrinting can go back.
        m_doc.SetCurrentEmployeePeriod(m_doc.GetCurrentEmployee(), m_firstPeriod);
        // An automatic choice (-1) is held as -2, because for the document -1 means the employee's
        // own language. Lay picks between the two for each section.
        m_language = choice->language >= 0 ? choice->language : -2;
        m_doc.SetPrintLanguage(m_language);
        // Remembered for printing as before, without marking the file
        // modified: a print changes nothing of the payroll.
        m_doc.SetPrintPresentation(slot);
    }
    m_preview = preview;
    CGraList* head = m_doc.GetPresentation(slot);
    m_doc.SetCurrentPresentation(slot);
    // A width other than 0 also shows that a job was prepared before, which the test at the top
    // needs for printing as before.
    m_paperWidth = head->GetPageWidth() * 4;
    m_paperHeight = head->GetPageHeight() * 4;
    BuildChain(head);
    m_busy = true;
    return true;
}

// Follows the ident that each presentation names as its successor, taking the first slot that has
// it and is a model or not like the head. Presentations that name each other in a circle are added
// again until the chain holds kMaxChain entries; that limit ends the loop and keeps the indexes
// within m_bodyCopies.
void CPrintView::BuildChain(CGraList* head)
{
    m_chain = {head};
    while (m_chain.size() < kMaxChain) {
        const std::string& ident = m_chain.back()->GetChainedIdent();
        CGraList* next = nullptr;
        // An empty ident ends the search at once, so it cannot match a slot whose own ident is
        // empty.
        for (int slot = 0; !ident.empty() && next == nullptr && slot < CDuzazoreDoc::kPresentationSlots;
             ++slot) {
            CGraList* list = m_doc.GetPresentation(slot);
            if (list != nullptr && list->GetIdent() == ident && list->IsModel() == head->IsModel())
                next = list;
        }
        if (next == nullptr)
            break;
        m_chain.push_back(next);
    }
    // This changes the stored presentations themselves, not copies; print mode stays on them until
    // PrintDone.
    for (CGraList* list : m_chain) {
        list->SetDocument(&m_doc);
        list->SetPrintMode(true);
        list->SortObjects(true);
        list->ResolveJoinedCells(true);
    }
}

// The order matters: yearly values are brought up to date before anything is evaluated, employees
// are sorted before BuildLines because lines store employee indexes, and the line table must be
// complete before BuildPages divides it.
CPrintLayout::Result CPrintView::BeginPrinting()
{
    // Kept as a pointer, since sorting changes the indexes; PrintDone looks the index up again.
    m_savedEmployee = m_doc.GetCurrentSet();
    // The yearly values the job prints follow the latest entries: those of
    // the items it reads and of what these read in turn, or of every item
    // when that cannot be told.
    std::vector<CRubrique*> inputs;
    const bool known = FindYearlyInputs(inputs);
    const std::vector<CValueSet*> employees = m_doc.ListEmployees();
    for (size_t i = 0; i < employees.size(); ++i) {
        employees[i]->RecalculateGlobals(known ? &inputs : nullptr);
        if (onProgress)
            onProgress(int(i + 1), int(employees.size()));
    }
    if (m_chain.front()->UsesSortField())
        m_doc.SortEmployees(1);
    // Opened only after the recalculation, so that no sum worked out from older yearly values is
    // kept.
    const KeptSums sums(*this);
    m_layout = std::make_unique<CPrintLayout>(std::vector<const CGraList*>(m_chain.begin(), m_chain.end()),
                                              static_cast<CPrintLayout::Evaluator*>(this));
    m_layout->beforeMessage = beforeMessage;
    BuildLines();
    // These copies only serve to measure lines; Lay makes its own in m_copy.
    m_bodyCopies = {};
    m_doc.ClearPageIndex();
    const CPrintLayout::Result result = m_layout->BuildPages();
    std::vector<CDuzazoreDoc::PrintedLine> printed;
    for (const CPrintLayout::Line& line : m_layout->GetLines())
        printed.push_back({line.employee, line.chain, line.period});
    const auto& pages = m_layout->GetPages();
    for (size_t n = 0; n < pages.size(); ++n)
        m_doc.SetPageIndex(int(n), printed, pages[n].first, pages[n].end);
    return result;
}

void CPrintView::TellNoSalary() const
{
    // The months may have been chosen backwards, so the message names the earlier one first.
    const int first = std::min(m_firstPeriod, m_lastPeriod);
    const int last = std::max(m_firstPeriod, m_lastPeriod);
    const std::string months =
        first == last ? m_doc.GetPeriodName(first)
                      : platform::FillArguments(LangString(kStrMonthRange),
                                                {m_doc.GetPeriodName(first), m_doc.GetPeriodName(last)});
    // A job for one employee overrides the wording for a group, and its name fills %2; for the
    // other messages the name stays empty.
    int message = m_group >= 0 ? kMsgNoSalaryOfChosen : kMsgNoSalary;
    std::string name;
    if (!m_allEmployees) {
        message = kMsgNoSalaryOfOne;
        name = m_doc.FormatEmployeeName(OwnerOf(m_employee));
    }
    platform::MessageBoxNumber(LangActiveTable(), message, {months, name}, platform::Buttons::Ok,
                               platform::Icon::Information);
}

bool CPrintView::FindYearlyInputs(std::vector<CRubrique*>& items) const
{
    std::vector<rub::FieldId> fields;
    for (const CGraList* list : m_chain) {
        if (!list->CollectReads(fields))
            return false;
    }
    return m_doc.GetTable().FindYearlyInputs(fields, items);
}

// 0 before BeginPrinting and again after EndPrinting, when there is no layout; PrintPage then
// draws nothing.
int32_t CPrintView::GetPageCount() const
{
    return m_layout != nullptr ? int32_t(m_layout->GetPages().size()) : 0;
}

// Adds the lines in print order: by period, then group, then presentation of the chain, with the
// employees innermost. For periods 1 to 2 and groups 0 and 1 that is 1/0, 1/1, 2/0, 2/1. Sums over
// several months follow in a second pass. A false from the methods that add lines means the table
// is full and ends the building.
void CPrintView::BuildLines()
{
    for (CGraList* list : m_chain)
        list->RunInitCalc(m_doc.GetCompany(), m_firstPeriod);
    // Unless each group is printed, both ends are m_group, so the group loops run once, also for
    // -1.
    const int from = m_eachGroup ? 0 : m_group;
    const int to = m_eachGroup ? kLastGroup : m_group;
    // Groups 0 to 803 are left out when they have no name; -1 and the classes above pass without
    // this test.
    const auto printed = [&](int group) {
        return group < 0 || group > kLastNamedGroup || !m_doc.GetGroupName(group).empty();
    };
    // Months chosen backwards are printed backwards: 5 to 3 gives 5, 4, 3. Testing for the last
    // period at the end of the loop body serves both directions and a single month.
    const int step = m_lastPeriod >= m_firstPeriod ? 1 : -1;
    for (int period = m_firstPeriod;; period += step) {
        for (int group = from; group <= to; ++group) {
            if (!printed(group))
                continue;
            m_doc.SetPrintedGroup(group);
            for (size_t j = 0; j < m_chain.size(); ++j) {
                if ((m_eachMonth || !SumsMonths(j)) && !AddLinesFor(j, period, group))
                    return;
            }
        }
        if (period == m_lastPeriod)
            break;
    }
    for (int group = from; group <= to; ++group) {
        if (!printed(group))
            continue;
        m_doc.SetPrintedGroup(group);
        for (size_t j = 0; j < m_chain.size(); ++j) {
            if (SumsMonths(j) && !AddRangeLines(j, group))
                return;
        }
    }
}

bool CPrintView::SumsMonths(size_t j) const
{
    const CGraList& list = *m_chain[j];
    return m_allEmployees && m_firstPeriod != m_lastPeriod && list.IsListKind() &&
           list.GetPeriodKind() == CGraList::kMonth;
}

bool CPrintView::AddRangeLines(size_t j, int group)
{
    // The bounds keep the shift below 64, beyond which it is undefined. Months 2 to 4 set bits 2,
    // 3 and 4, a mask of 4 + 8 + 16 = 28.
    const int first = std::max(0, std::min(m_firstPeriod, m_lastPeriod));
    const int last = std::min(63, std::max(m_firstPeriod, m_lastPeriod));
    uint64_t mask = 0;
    for (int p = first; p <= last; ++p)
        mask |= uint64_t(1) << p;
    const std::vector<CValueSet*>& employees = m_doc.ListEmployees();
    for (size_t i = 0; i < employees.size(); ++i) {
        CValueSet* employee = employees[i];
        bool paid = false;
        // One month with a salary is enough for a line, which then covers the whole range.
        for (int p = first; p <= last && !paid; ++p)
            paid = employee->HasSalary(p);
        if (!paid || m_doc.MatchesGroupFilter(employee, group) == 0)
            continue;
        if (!AddLine(j, int(i), last, group, int64_t(mask)))
            return false;
    }
    return true;
}

bool CPrintView::IsRangeTotal(size_t j, int64_t mask) const
{
    // Split lines carry a mask too, but they come from presentations that are not monthly, so the
    // period kind tells the two apart.
    return mask != -1 && m_chain[j]->IsListKind() && m_chain[j]->GetPeriodKind() == CGraList::kMonth;
}

bool CPrintView::SamePeriods(uint64_t a, uint64_t b) const
{
    const int count = m_doc.GetPeriodCount();
    // Bits beyond the existing periods are ignored: with 12 periods this is 0xFFF, so a mask of
    // all ones equals one of just those 12 bits. From 64 periods on the shift would be undefined,
    // hence the separate case.
    const uint64_t existing = count >= 64 ? kAllPeriods : (uint64_t(1) << count) - 1;
    return ((a ^ b) & existing) == 0;
}

// A monthly line of period 3 gets the mask 8 for its header but all periods for its footers. A
// range total uses its own months for both.
uint64_t CPrintView::SectionPeriods(const CPrintLayout::Line& line, bool header) const
{
    if (IsRangeTotal(size_t(line.chain), line.periodMask))
        return uint64_t(line.periodMask);
    const bool monthly = m_chain[size_t(line.chain)]->GetPeriodKind() == CGraList::kMonth;
    if (header && monthly && line.period >= 0 && line.period < 64)
        return uint64_t(1) << line.period;
    return kAllPeriods;
}

// Decides how many lines a presentation gets for one period and group: one for m_employee, or
// those of each employee who passes the group filter. Presentations that are not monthly go
// through AddSplitLines, which can add several per employee.
bool CPrintView::AddLinesFor(size_t j, int period, int group)
{
    const CGraList& list = *m_chain[j];
    const bool monthlySlip =
        list.GetKind() == CGraList::kEachEmployee && list.GetPeriodKind() == CGraList::kMonth;
    // A file without employees still shows the slip as laid out.
    if (!m_allEmployees && monthlySlip && OwnerOf(m_employee) != nullptr)
        return AddMonthLine(j, m_employee, period, group);
    if (!m_allEmployees || !(list.IsListKind() || list.GetKind() == CGraList::kEachEmployee))
        return AddLine(j, m_employee, period, group, -1);
    const std::vector<CValueSet*>& employees = m_doc.ListEmployees();
    for (size_t e = 0; e < employees.size(); ++e) {
        CValueSet* employee = employees[e];
        const int i = int(e);
        if (m_doc.MatchesGroupFilter(employee, group) == 0)
            continue;
        if (list.GetPeriodKind() != CGraList::kMonth) {
            if (!AddSplitLines(j, i, period, group))
                return false;
            continue;
        }
        if (!AddMonthLine(j, i, period, group))
            return false;
    }
    return true;
}

bool CPrintView::AddMonthLine(size_t j, int employee, int period, int group)
{
    CValueSet* owner = OwnerOf(employee);
    CGraList& copy = BodyCopy(j, owner, period, -1);
    m_doc.SetSelectedPeriods(kAllPeriods);
    // No line for this month, but the table still has room, so the caller goes on with the next
    // employee.
    if (!copy.Evaluate(nullptr, m_doc.GetDefaultFormat(), owner, period, CGraList::kInitBodyOnly))
        return true;
    copy.ComputeCollapse();
    return m_layout->AddLine(
        {int16_t(employee), int32_t(j), copy.GetCollapsedBodyHeight(), group, period, -1});
}

// Cuts the employee's quarter or year into parts wherever the result of the split calculation
// changes. Months without a salary are not evaluated and join the open part. Over a year, results
// A, A, no salary, B in periods 0 to 3 give a first line with mask 7 and period 2; the next part
// starts at period 3.
bool CPrintView::AddSplitLines(size_t j, int employee, int period, int group)
{
    const CGraList& list = *m_chain[j];
    CValueSet* set = m_doc.GetEmployee(employee);
    int from = 0;
    int to = m_doc.GetPeriodCount() - 1;
    if (list.GetPeriodKind() == CGraList::kQuarter) {
        // The integer division finds the start of the quarter: period 7 gives 7 / 3 * 3 = 6, so
        // periods 6 to 8. From 9 on the span runs to the last of kPeriods.
        from = period >= kLastQuarterStart ? kLastQuarterStart : period / 3 * 3;
        to = period >= kLastQuarterStart ? CValueSet::kPeriods - 1 : from + 2;
    }
    uint64_t mask = 0;
    int last = from;
    std::string partResult;
    bool hasResult = false;
    for (int p = from; p <= to && p < 64; ++p) {
        if (!list.GetSplitCalc().empty() && set->HasSalary(p)) {
            Fract64 number;
            std::string text;
            int type = kCalcTypeNone;
            EvaluateCalcText(list.GetSplitCalc(), number, text, type, p, set, m_doc.GetDefaultFormat());
            // The leading quote keeps a text apart from a number written the same way, so the text
            // 12 after the number 12 starts a new part. An empty number gives an empty string,
            // which counts as a result too.
            const std::string result = type == kCalcTypeText ? "\"" + text
                                       : IsCalcEmpty(number) ? std::string()
                                                             : FormatFract64(nullptr, number);
            // Another result closes the part that holds periods.
            if (hasResult && mask != 0 && result != partResult) {
                if (!AddLine(j, employee, last, group, int64_t(mask)))
                    return false;
                mask = 0;
            }
            partResult = result;
            hasResult = true;
        }
        mask |= uint64_t(1) << p;
        last = p;
    }
    // Closes the part still open. Without a split calculation, or when its result never changes,
    // this is the only line and covers the whole span.
    return mask == 0 || AddLine(j, employee, last, group, int64_t(mask));
}

// Unlike AddMonthLine, this adds the line whatever Evaluate returns. The periods must be selected
// before the evaluation, and all are selected again afterwards so that the next line does not
// inherit this mask.
bool CPrintView::AddLine(size_t j, int employee, int period, int group, int64_t mask)
{
    CValueSet* owner = OwnerOf(employee);
    CGraList& copy = BodyCopy(j, owner, period, mask);
    m_doc.SetSelectedPeriods(uint64_t(mask));
    copy.Evaluate(nullptr, m_doc.GetDefaultFormat(), owner, period, CGraList::kInitBodyOnly);
    copy.ComputeCollapse();
    m_doc.SetSelectedPeriods(kAllPeriods);
    return m_layout->AddLine(
        {int16_t(employee), int32_t(j), copy.GetCollapsedBodyHeight(), group, period, mask});
}

CGraList& CPrintView::NewCopy(size_t j, CValueSet* owner, int period, int64_t mask)
{
    m_copy = MakeCopy(j, owner, period, mask);
    return *m_copy;
}

std::unique_ptr<CGraList> CPrintView::MakeCopy(size_t j, CValueSet* owner, int period, int64_t mask) const
{
    auto copy = std::make_unique<CGraList>();
    m_chain[j]->CopyTo(*copy, true);
    // With the yearly cumulation a cell sums the months selected in the document instead of
    // showing a single one. Objects that already cumulate, and those of kind kCalc or kCondLine,
    // keep their setting.
    if (IsRangeTotal(j, mask)) {
        for (const auto& object : copy->GetObjectList()) {
            if (object->GetKind() != CGraObject::kCalc && object->GetKind() != CGraObject::kCondLine &&
                object->GetPeriodCumul() == 0)
                object->SetPeriodCumul(CGraObject::kCumulYear);
        }
    }
    copy->SetDocument(&m_doc);
    copy->SetPrintMode(true);
    // Sorting and joining come after the expansion, so that they work on the objects it leaves.
    copy->ExpandLists(owner, period);
    copy->SortObjects(false);
    copy->ResolveJoinedCells(false);
    return copy;
}

CGraList& CPrintView::BodyCopy(size_t j, CValueSet* owner, int period, int64_t mask)
{
    // Each presentation has two places, as a range total needs cells that MakeCopy has changed:
    // presentation 3 uses 6 for its ordinary lines and 7 for its range totals.
    std::unique_ptr<CGraList>& kept = m_bodyCopies[j * 2 + (IsRangeTotal(j, mask) ? 1 : 0)];
    if (kept == nullptr) {
        kept = MakeCopy(j, owner, period, mask);
        // Computed lists expand for their owner and period: those copies serve one line.
        if (kept->GetListCount() != 0)
            return *(m_copy = std::move(kept));
    }
    return *kept;
}

CValueSet* CPrintView::OwnerOf(int employee) const
{
    return m_doc.GetEmployee(employee);
}

// Takes the document's print state from the first line of the page and sets it again for each
// call, so it does not depend on the page drawn before. A page number out of range draws nothing.
void CPrintView::PrintPage(CDrawSurface& dc, int32_t n)
{
    if (m_layout == nullptr || n < 0 || n >= GetPageCount())
        return;
    const CPrintLayout::Line& line = m_layout->GetLines()[size_t(m_layout->GetPages()[size_t(n)].first)];
    m_doc.SetPrintPageNumbers(n + 1, GetPageCount());
    m_doc.SetPrintSlot(line.chain);
    m_doc.SetPrintedGroup(line.group);
    m_doc.SetSelectedPeriods(kAllPeriods);
    m_doc.SetCurrentEmployeePeriod(line.employee, line.period);
    SetTotalLabel(line.group);
    const KeptSums sums(*this);
    m_layout->DrawPage(dc, n);
}

void CPrintView::SetTotalLabel(int group)
{
    // -1 takes the company wording, numbers up to 804 that of a group, and 805 upwards that of a
    // class.
    std::string label = LangString(group < 0                  ? CDuzazoreDoc::kStrCompanyTotal
                                   : group > kClassFilterBase ? kStrClassTotal
                                                              : kStrGroupTotal);
    ReplaceAllText(label, "%1", m_doc.GetGroupName(group).c_str());
    m_doc.SetCompanyTotalLabel(label);
}

// Brings m_copy to the state that one stage of the layout needs. kPaginate and kHeaders make a new
// copy, while the other stages work on the one they find, so a copy of the line's presentation
// must have been made first. The reference returned holds until m_copy is replaced.
const CGraList& CPrintView::Lay(const CPrintLayout::Line& line, CPrintLayout::Stage stage)
{
    using Stage = CPrintLayout::Stage;
    CValueSet* owner = OwnerOf(line.employee);
    const CValueFormat* format = m_doc.GetDefaultFormat();
    const uint64_t mask = uint64_t(line.periodMask);
    switch (stage) {
    case Stage::kPaginate:
        NewCopy(size_t(line.chain), owner, line.period, line.periodMask);
        m_doc.SetSelectedPeriods(mask);
        m_copy->Evaluate(nullptr, format, owner, line.period, CGraList::kInitAll);
        m_copy->ComputeCollapse();
        m_doc.SetSelectedPeriods(kAllPeriods);
        break;
    case Stage::kHeaders: {
        NewCopy(size_t(line.chain), owner, line.period, line.periodMask);
        const uint64_t periods = SectionPeriods(line, true);
        m_doc.SetSelectedPeriods(periods);
        // Automatic: each employee's own language on their statements, the program's elsewhere.
        m_doc.SetPrintLanguage(m_language >= 0                                ? m_language
                               : m_copy->GetKind() == CGraList::kEachEmployee ? -1
                                                                              : -2);
        m_copy->Evaluate(nullptr, format, owner, line.period, CGraList::kInitRun);
        m_copy->ComputeCollapse();
        if (m_copy->IsListKind())
            m_copy->SetLanguage(m_doc.GetPrintLanguage());
        // The body evaluated with the headers for the line's periods (a
        // statement of the whole year) is not evaluated again.
        m_copyEmployee = SamePeriods(periods, mask) ? line.employee : -1;
        m_copyMask = line.periodMask;
        break;
    }
    case Stage::kBodyLine:
        // The copy is evaluated again only for another employee or other periods.
        if (line.employee != m_copyEmployee || line.periodMask != m_copyMask) {
            m_doc.SetSelectedPeriods(mask);
            m_copy->Evaluate(nullptr, format, owner, line.period, CGraList::kInitBodyOnly);
            m_copy->ComputeCollapse();
            m_copyEmployee = line.employee;
            m_copyMask = line.periodMask;
        }
        break;
    case Stage::kSlice:
        m_doc.SetSelectedPeriods(mask);
        m_copy->Evaluate(nullptr, format, owner, line.period, CGraList::kInitAll);
        m_copy->ComputeCollapse();
        break;
    case Stage::kFooters:
        // The selection must be set again, since the header and body may have used other periods.
        m_doc.SetSelectedPeriods(SectionPeriods(line, false));
        // Footers print only what reaches below the body.
        if (m_copy->ReachesBelowBody()) {
            m_copy->Evaluate(nullptr, format, owner, line.period, CGraList::kInitAll);
            if (m_copy->IsListKind())
                m_copy->SetLanguage(m_doc.GetPrintLanguage());
        }
        // Drops the collapse worked out for the body, whether or not the footers were evaluated
        // again.
        m_copy->ResetCollapse();
        break;
    }
    return *m_copy;
}

// Frees the tables but leaves m_busy and the chain alone, so no new job can start before
// PrintDone. The period returns here; the employee only returns there, once the order is restored.
void CPrintView::EndPrinting()
{
    m_doc.SetPrintPageNumbers(0, 0);
    m_doc.SetPrintedGroup(-1);
    m_doc.SetPrintLanguage(-1);
    m_doc.SetCurrentEmployeePeriod(m_doc.GetCurrentEmployee(), m_savedPeriod);
    m_doc.SetSelectedPeriods(kAllPeriods);
    m_layout.reset();
    m_copy.reset();
}

void CPrintView::PrintDone()
{
    // Without a job under way a call changes nothing, so calling twice does not select an employee
    // again.
    if (!m_busy)
        return;
    m_busy = false;
    m_preview = false;
    for (CGraList* list : m_chain)
        list->SetPrintMode(false);
    // Sorting comes first, because the index of the saved employee is looked up in the restored
    // order.
    m_doc.SortEmployees(0);
    m_doc.SelectEmployeePeriod(m_doc.GetEmployeeIndex(m_savedEmployee), -1);
}
