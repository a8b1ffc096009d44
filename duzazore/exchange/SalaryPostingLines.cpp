/*
 * Turns the stored values and accounts of one item sub-field into posting lines and hands each
 * line to a caller's sink. BuildFieldLines first collects the candidates, employees with an
 * unposted amount and both accounts, then either emits a line for each or lets SumSweep merge them
 * through Batch objects, over all candidates or group by group. The route changes only how a batch
 * matches and labels its employees. The sink's result steers the flow: the first non-zero answer
 * ends the building and travels back to the caller. The small employee queries at the end are
 * shared with the posting, undo and unposted-amount code, so all of them judge scope and posted
 * state alike.
 */
#include "duzazore/exchange/SalaryPostingLines.h"

#include "duzazore/core/AccountCodeExpansion.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"

namespace {

// Inclusive: posting by group covers at most 101 groups, indexes 0 to 100.
constexpr int kLastGroupIndex = 100;
// The analytic text of a batch that no employee has set yet.
const char* const kUnsetAnalytic = "@@@";

// An employee with a value to post in the sub-field, and its accounts.
struct Candidate {
    CValueSet* employee = nullptr;
    int group = -1;
    Fract64 value;
    std::string debit;
    std::string credit;
    std::string vat;
    std::string analytic;
};

Fract64 PeriodValue(const CValueSet& set, rub::FieldId fieldId, int period)
{
    Fract64 value;
    set.GetValue(value, fieldId, period, 0);
    return value;
}

bool IsZeroOrEmpty(const Fract64& value)
{
    return CDataBlock::IsEmpty(value) || value == Fract64(0);
}

std::string GroupName(const CValueSet& employee)
{
    std::string name;
    if (const CValueSet* group = employee.GetGroupSet())
        group->GetText(name, rub::SpecialFieldId(rub::kSpecialGroupName), -1, 0);
    return name;
}

// An employee without a number gives 0, the value that a summed line carries too.
uint32_t EmployeeNumber(const CValueSet& employee)
{
    Fract64 number;
    employee.GetValue(number, rub::SpecialFieldId(rub::kSpecialUniqueNumber), -1, 0);
    return CDataBlock::IsEmpty(number) ? 0u : uint32_t(int32_t(number));
}

// The employees that post something in the sub-field, with their accounts
// evaluated for the period and their placeholders expanded.
std::vector<Candidate> Candidates(const std::vector<CValueSet*>& employees, const CRubrique& item,
                                  rub::FieldId fieldId, const PostingScope& scope)
{
    std::vector<Candidate> found;
    for (CValueSet* employee : employees) {
        // Leaving out posted salaries lets a second run over the same period pick up just the
        // salaries added or freed since.
        if (!InPostingScope(*employee, scope) || IsSalaryPosted(*employee, scope.period))
            continue;
        Candidate c;
        c.value = PeriodValue(*employee, fieldId, scope.period);
        if (IsZeroOrEmpty(c.value))
            continue;
        c.debit = item.GetCompteDebit(fieldId, employee, scope.period);
        c.credit = item.GetCompteCredit(fieldId, employee, scope.period);
        // One account alone is not enough for a line. AmountWithoutAccount makes the same test to
        // list the amounts dropped here, so the two conditions have to change together.
        if (c.debit.empty() || c.credit.empty())
            continue;
        c.analytic = item.GetCompteAnalytique(fieldId, employee, scope.period);
        c.vat = item.GetCodeTva(fieldId, employee, scope.period);
        // Expansion must precede batching: Batch compares the finished texts, so employees who
        // share a code with placeholders may still end up on different lines.
        ExpandAccountCode(*employee, c.debit, scope.period);
        ExpandAccountCode(*employee, c.credit, scope.period);
        ExpandAnalyticCode(*employee, c.analytic, scope.period);
        c.employee = employee;
        c.group = EmployeeGroupNumber(*employee);
        found.push_back(std::move(c));
    }
    return found;
}

// One summed line under construction.
class Batch {
public:
    Batch(const CDuzazoreDoc& doc, PostingRoute route, int mode)
        : m_doc(doc)
        , m_route(route)
        , m_mode(mode)
    {
    }

    // A new batch accepts whichever candidate comes first, because its account texts are still
    // empty and its analytic text is the unset marker. Later candidates must match the accounts
    // already taken over.
    bool Accepts(const Candidate& c) const
    {
        if (!Agrees(m_line.debit, c.debit) || !Agrees(m_line.credit, c.credit))
            return false;
        if (m_route == PostingRoute::TextFile)
            return true;
        // The analytic text has its own marker so that an empty code counts as a value: a batch
        // begun with an empty analytic code refuses an employee who has one. An empty VAT code in
        // the batch, by contrast, matches any code.
        return (m_line.analytic == kUnsetAnalytic || m_line.analytic == c.analytic) &&
               Agrees(m_line.vat, c.vat);
    }

    // Call only after Accepts has agreed: the texts are overwritten without a check, and only the
    // amount accumulates. On the text file route, analytic and VAT texts are not compared, so the
    // line carries those of the last employee added.
    void Add(const Candidate& c)
    {
        m_line.debit = c.debit;
        m_line.credit = c.credit;
        m_line.vat = c.vat;
        m_line.analytic = c.analytic;
        m_line.amount = m_line.amount + c.value;
        if (m_route == PostingRoute::Library)
            AddLibraryLabel(c);
        else
            AddTextFileLabel(c);
    }

    // The line with the batch sum; none when the sum is 0.
    bool Take(const std::string& libelle, SalaryPostingLine& line) const
    {
        // Amounts of 100 and -100 on the same accounts cancel out and give no line; the employees
        // stay marked in SumSweep and are not tried again.
        if (m_line.amount == Fract64(0))
            return false;
        line = m_line;
        line.label = libelle + " " + m_suffix;
        return true;
    }

private:
    static bool Agrees(const std::string& batch, const std::string& employee)
    {
        return batch.empty() || batch == employee;
    }

    // The suffix is settled once it is not empty. The blank counts as settled, so outside group
    // mode, or with fewer than two groups, the label is the item's text followed by blanks.
    void AddLibraryLabel(const Candidate& c)
    {
        if (!m_suffix.empty())
            return;
        m_suffix = m_mode == kPostGroups && m_doc.GetGroupCount() >= 2 ? GroupName(*c.employee) : " ";
    }

    // One employee: its name; one group: the group's name; mixed: a blank.
    void AddTextFileLabel(const Candidate& c)
    {
        // Employees of groups 3, 3, 5 and 3 give in turn the first one's name, the name of group
        // 3, a blank and a blank. Setting m_group to -1 keeps a mixed batch blank even when a
        // later employee is of the first group again.
        if (m_count++ == 0) {
            m_suffix = m_doc.FormatEmployeeName(c.employee);
            m_group = c.group;
        } else if (m_group >= 0 && c.group == m_group) {
            m_suffix = GroupName(*c.employee);
        } else {
            m_suffix = " ";
            m_group = -1;
        }
    }

    const CDuzazoreDoc& m_doc;
    PostingRoute m_route;
    int m_mode;
    SalaryPostingLine m_line{Fract64(0), {}, {}, {}, kUnsetAnalytic, {}, 0};
    std::string m_suffix;
    int m_group = -1;
    int m_count = 0;
};

// Batches over the candidates of one sweep: each batch takes every
// unmarked candidate that agrees with it; the next starts at the first
// candidate left out.
int SumSweep(const CDuzazoreDoc& doc, std::vector<const Candidate*>& sweep, const std::string& libelle,
             int mode, PostingRoute route, const PostingLineSink& sink)
{
    std::vector<bool> marked(sweep.size(), false);
    size_t start = 0;
    // For accounts A, B, A, C the first batch takes positions 0 and 2, the second starts at 1, the
    // third at 3. Each round ends because a fresh batch always accepts the candidate at start, so
    // next lies beyond it; with nobody left out, next is the size and the loop stops.
    while (start < sweep.size()) {
        Batch batch(doc, route, mode);
        size_t next = sweep.size();
        for (size_t i = start; i < sweep.size(); ++i) {
            if (marked[i])
                continue;
            if (!batch.Accepts(*sweep[i])) {
                if (next == sweep.size())
                    next = i;
                continue;
            }
            batch.Add(*sweep[i]);
            marked[i] = true;
        }
        SalaryPostingLine line;
        if (batch.Take(libelle, line))
            if (const int result = sink(line); result != 0)
                return result;
        start = next;
    }
    return 0;
}

}  // namespace

std::vector<PostedField> PostedFields(const CRubriqueTable& table)
{
    static const char* const kOtherSide = "...";
    std::vector<PostedField> fields;
    // The kind is the outer loop, so the table is walked once per kind and its own order holds
    // only within a kind.
    for (const int kind : {rub::kIndemnite, rub::kDeduction, rub::kBase}) {
        for (CRubrique* item = table.GetFirst(); item != nullptr; item = item->GetNext()) {
            if (item->GetGenre() != kind || item->IsSeparator())
                continue;
            for (const int k : {rub::kValeur, rub::kEValeur}) {
                const rub::FieldId fieldId = rub::MakeFieldId(item->GetNumero(), k);
                // These are the item's own account texts, read without an employee; Candidates
                // evaluates them again for each employee and may still find one empty.
                const std::string debit = item->GetCompteDebit(fieldId, true);
                const std::string credit = item->GetCompteCredit(fieldId, true);
                if (!debit.empty() && !credit.empty())
                    fields.push_back({item, k, debit == kOtherSide || credit == kOtherSide});
            }
        }
    }
    return fields;
}

std::vector<CValueSet*> DocumentEmployees(const CDuzazoreDoc& doc)
{
    std::vector<CValueSet*> employees;
    for (CValueSet* e = doc.GetEmployees(); e != nullptr; e = e->GetNext())
        employees.push_back(e);
    return employees;
}

// Empty and 0 both mean not posted; 0 is what Free leaves behind after an undo.
bool IsSalaryPosted(const CValueSet& employee, int period)
{
    const Fract64 number = PeriodValue(employee, rub::SpecialFieldId(rub::kSpecialPosted), period);
    return !IsZeroOrEmpty(number);
}

int EmployeeGroupNumber(const CValueSet& employee)
{
    Fract64 number;
    employee.GetValue(number, rub::SpecialFieldId(rub::kSpecialGroupRef), -1, 0);
    return CDataBlock::IsEmpty(number) ? -1 : int(int32_t(number));
}

bool InPostingScope(const CValueSet& employee, const PostingScope& scope)
{
    // A negative group in the scope admits everyone. An employee without a group answers -1 and so
    // never matches a scope limited to group 0 or above.
    return employee.HasSalary(scope.period) &&
           (scope.group < 0 || EmployeeGroupNumber(employee) == scope.group);
}

std::string PostingAmountText(const Fract64& amount)
{
    return Fract64ToText(amount, 0, 2, false, false);
}

int BuildFieldLines(const CDuzazoreDoc& doc, const std::vector<CValueSet*>& employees, const CRubrique& item,
                    int subField, const PostingScope& scope, int mode, PostingRoute route,
                    const PostingLineSink& sink)
{
    const rub::FieldId fieldId = rub::MakeFieldId(item.GetNumero(), subField);
    // Collected once for all modes. The sweeps below hold pointers into this vector, which
    // therefore must not change while they are in use.
    const std::vector<Candidate> candidates = Candidates(employees, item, fieldId, scope);
    const std::string libelle = item.GetLibelle(fieldId, true);
    if (mode == kPostEachEmployee) {
        for (const Candidate& c : candidates) {
            const SalaryPostingLine line{c.value,
                                         c.debit,
                                         c.credit,
                                         c.vat,
                                         c.analytic,
                                         libelle + " " + doc.FormatEmployeeName(c.employee),
                                         EmployeeNumber(*c.employee)};
            if (const int result = sink(line); result != 0)
                return result;
        }
        return 0;
    }
    std::vector<const Candidate*> sweep;
    // Any mode other than the two named ones is summed over all candidates, not just kPostTotal.
    if (mode != kPostGroups) {
        for (const Candidate& c : candidates)
            sweep.push_back(&c);
        return SumSweep(doc, sweep, libelle, mode, route, sink);
    }
    for (int index = 0; index <= kLastGroupIndex && index < doc.GetGroupCount(); ++index) {
        const int group = doc.GetGroupNumber(index);
        sweep.clear();
        // Candidates keep their employee order inside a group. A group without candidates leaves
        // the sweep empty, and SumSweep then answers 0 without calling the sink.
        for (const Candidate& c : candidates)
            if (c.group == group)
                sweep.push_back(&c);
        if (const int result = SumSweep(doc, sweep, libelle, mode, route, sink); result != 0)
            return result;
    }
    return 0;
}
