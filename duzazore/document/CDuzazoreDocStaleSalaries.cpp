// Salaries made before a company or group value they read was changed: the
// months concerned, making them again, and the marks of those left as they
// were.
#include <algorithm>
#include <set>
#include <vector>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CSalaryChangeReport.h"
#include "duzazore/document/LeftAsMade.h"

using namespace rub;

namespace {

// A field read by a calculation: its item number and sub-field.
constexpr uint32_t kReadField = kNumberMask | kSubFieldMask;

// The data items the company's or a group's form edits.
uint32_t ParentScope(const CValueSet& parent)
{
    // The company's set has no company above it; a set that has one is taken for a group.
    return parent.GetCompanySet() == nullptr ? CValueSet::kScopeCompany : CValueSet::kScopeGroup;
}

// Such an item is not part of a salary itself. A change in it matters only if something computed
// from it reaches one, which SalariesRead follows up.
bool IsParentOnly(const CRubrique& item)
{
    return item.GetGenre() == kDonnee && (item.GetModes() & kModeEmployes) == 0;
}

// The parent's numbers whose value differs between before and after in some
// period, with the periods.
std::vector<std::pair<FieldId, std::set<int>>> ChangedFields(const CRubriqueTable& table,
                                                             const CValueSet& before, const CValueSet& after,
                                                             int periods)
{
    std::vector<std::pair<FieldId, std::set<int>>> changed;
    const uint32_t scope = ParentScope(after);
    for (const CRubrique* item = table.GetFirst(); item != nullptr; item = item->GetNext()) {
        // Texts are left out, as are data items that this parent's form does not edit: the
        // comparison is made on numbers.
        if (item->GetGenre() != kDonnee || (item->GetModes() & scope) == 0 ||
            (item->GetModes() & kModeAlpha) != 0)
            continue;
        for (const int k : {kValeur, kEValeur}) {
            if (!item->IsUsed(k))
                continue;
            const FieldId id = MakeFieldId(item->GetNumero(), k);
            std::set<int> months;
            // The periods are compared one by one, so a number that differs in periods 3 and 4
            // gives the set {3, 4}. A field without a difference gets no entry.
            for (int period = 0; period < periods; ++period) {
                Fract64 old;
                Fract64 now;
                before.GetValue(old, id, period, CValueSet::kOwnCarryForward);
                after.GetValue(now, id, period, CValueSet::kOwnCarryForward);
                if (!CDataBlock::Same(old, now))
                    months.insert(period);
            }
            if (!months.empty())
                changed.emplace_back(id, std::move(months));
        }
    }
    return changed;
}

// Whether a salary's calculation reads the field, directly or through a
// company or group value computed from it.
bool SalariesRead(CRubriqueTable& table, FieldId field)
{
    // Fields still to be followed, and those already met. If company item B is computed from the
    // changed A and an employee item C reads B, the first round queues B and the second finds C
    // and returns true.
    std::vector<FieldId> reached{field};
    std::set<FieldId> seen{field};
    while (!reached.empty()) {
        const FieldId id = reached.back();
        reached.pop_back();
        for (CRubrique* item = table.GetFirst(); item != nullptr; item = item->GetNext()) {
            if (!item->CalculsUseField(id, &table, kReadField))
                continue;
            if (!IsParentOnly(*item))
                return true;
            for (const int k : {kValeur, kEValeur}) {
                const FieldId computed = MakeFieldId(item->GetNumero(), k);
                // A field is queued the first time it is met, so the search ends even when items
                // refer to each other in a circle.
                if (item->IsUsed(k) && seen.insert(computed).second)
                    reached.push_back(computed);
            }
        }
    }
    return false;
}

}  // namespace

bool CDuzazoreDoc::ReadsParent(const CValueSet& employee, const CValueSet& parent) const
{
    // The group is compared by address, so parent has to be the live set of the document. A copy
    // of a group taken before the change would match no employee.
    return ParentScope(parent) == CValueSet::kScopeCompany || employee.GetGroupSet() == &parent;
}

std::vector<int> CDuzazoreDoc::MonthsMadeWithOldValues(const CValueSet& before, const CValueSet& after)
{
    // A set, so a month touched by several fields is listed once and the result comes out in
    // ascending order.
    std::set<int> read;
    for (const auto& [field, months] : ChangedFields(m_table, before, after, GetPeriodCount())) {
        if (SalariesRead(m_table, field))
            read.insert(months.begin(), months.end());
    }
    std::vector<int> made;
    for (const int period : read) {
        for (const CValueSet* employee : ListEmployees()) {
            // One existing salary that reads the parent is enough to list the month; months
            // without one need no remaking. The set after the change is passed, not the one
            // before, because ReadsParent compares addresses.
            if (employee->HasSalary(period) && ReadsParent(*employee, after)) {
                made.push_back(period);
                break;
            }
        }
    }
    return made;
}

std::vector<CDuzazoreDoc::SalaryOfMonth> CDuzazoreDoc::RemakeMonths(const std::vector<int>& months,
                                                                    const CValueSet& parent)
{
    std::vector<SalaryOfMonth> left;
    // Not named again, but it lives until the function returns and so spans all the salaries made
    // again below. Moving it into the loop would start a new batch each month.
    const CSalaryChangeReport::Batch oneWindow;
    for (const int period : months) {
        // Before the employees of the month, because their salaries read values computed in the
        // company and the groups.
        CalculateParents(period);
        for (CValueSet* employee : ListEmployees()) {
            if (!employee->HasSalary(period) || !ReadsParent(*employee, parent))
                continue;
            // These salaries keep their values: they are marked as stale and returned to the
            // caller instead of being calculated. The returned entries point into the employee
            // list and hold as long as those sets exist.
            if (IsLeftAsMade(*employee, period)) {
                employee->MarkSalaryStale(period);
                left.push_back({employee, period});
                continue;
            }
            RemakeSalary(*employee, period);
        }
    }
    SetModifiedFlag(1);
    return left;
}

// Calculates nothing: the counterpart of RemakeMonths for salaries that keep their old values,
// with the marks recording that.
void CDuzazoreDoc::MarkMonthsStale(const std::vector<int>& months, const CValueSet& parent)
{
    for (const int period : months) {
        for (CValueSet* employee : ListEmployees()) {
            if (ReadsParent(*employee, parent))
                employee->MarkSalaryStale(period);
        }
    }
    SetModifiedFlag(1);
}

// Changes neither values nor marks, so it can be asked before RemakeMonths to learn which salaries
// are kept as they were made.
std::vector<CDuzazoreDoc::SalaryOfMonth> CDuzazoreDoc::SalariesLeftOf(const std::vector<int>& months,
                                                                      const CValueSet& parent) const
{
    std::vector<SalaryOfMonth> left;
    for (const int period : months) {
        for (CValueSet* employee : ListEmployees()) {
            if (ReadsParent(*employee, parent) && IsLeftAsMade(*employee, period))
                left.push_back({employee, period});
        }
    }
    return left;
}
