// Computing periods over the whole document: every set in the order in which
// each takes over what the one before computed, the month's salaries, and
// blocking, unblocking and deleting salaries.
#include <algorithm>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CSalaryChangeReport.h"
#include "duzazore/document/LeftAsMade.h"
#include "duzazore/document/MonthToMake.h"
#include "duzazore/document/SalariesMadeAgain.h"

using namespace rub;

namespace {

// The two masks differ only in kDonnee. ClearSalary relies on this: called with kSalaryKinds it
// does not ask for the kDonnee values to be cleared, with kAllKinds it does.
constexpr int kAllKinds = kDonnee | kIndemnite | kDeduction | kBase;
constexpr int kSalaryKinds = kIndemnite | kDeduction | kBase;

// The result can be NaN, so UnlockMonth tests IsNaN before it compares what it gets from here.
Fract64 ReadPeriod(const CValueSet& set, int special, int period)
{
    Fract64 value;
    set.GetValue(value, SpecialFieldId(special), period, 0);
    return value;
}

// True when an allowance of the period is neither empty nor 0.
bool HasAllowance(const CRubriqueTable& table, const CValueSet& set, int period)
{
    for (const CRubrique* item = table.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (item->GetGenre() != kIndemnite || item->IsSeparator())
            continue;
        Fract64 value;
        set.GetValue(value, MakeFieldId(item->GetNumero(), kValeur), period, 0);
        // Each allowance is tested by itself and nothing is summed, so 100 and -100 in the same
        // month still count as an allowance.
        if (!value.IsNaN() && value != Fract64(0))
            return true;
    }
    return false;
}

// True when a deduction computed for the period is not 0, the employee's or
// the employer's share: a year's settlement (the LPP's on the annual basis)
// is owed by the year's last salary even when nothing else is paid.
bool HasComputedDeduction(const CRubriqueTable& table, const CValueSet& set, int period)
{
    for (const CRubrique* item = table.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (item->GetGenre() != kDeduction || item->IsSeparator())
            continue;
        for (const int k : {kValeur, kEValeur}) {
            const FieldId id = MakeFieldId(item->GetNumero(), k);
            Fract64 value;
            set.GetValue(value, id, period, 0);
            // HasCalcul keeps out a figure that has no calculation behind it. Either share is
            // enough: an employee's share of 0 with an employer's share of 35 gives true.
            if (item->HasCalcul(id) && !value.IsNaN() && value != Fract64(0))
                return true;
        }
    }
    return false;
}

// Invalidates and computes one set; true when every calculation succeeded.
bool Recalculate(CValueSet& set, int period, int flags, CValueSet::CalcMode mode)
{
    // Invalidation has to precede Calculate, so that the pass does not rest on results of an
    // earlier one. Callers also pass -1, an index outside the months 0 to kPeriods - 1.
    set.InvalidatePeriod(period, 0, mode != CValueSet::CalcMode::RespectLock);
    return set.Calculate(period, flags, mode, CValueSet::FinalPass::Fix) != 0;
}

}  // namespace

int CDuzazoreDoc::CalculatePeriodAll(int period, int flags, CValueSet::CalcMode mode)
{
    // The company first: groups take its values over, employees both.
    bool succeeded = Recalculate(*m_company, period, flags, mode);
    for (CValueSet* set : {m_groups, m_employees}) {
        // Recalculate stands to the left of &&, so a failure in one set lowers the result but does
        // not keep the following sets from being computed.
        for (; set != nullptr; set = set->GetNext())
            succeeded = Recalculate(*set, period, flags, mode) && succeeded;
    }
    return succeeded ? 1 : 0;
}

void CDuzazoreDoc::RecalculateParentGlobals()
{
    Recalculate(*m_company, -1, kDonnee, CValueSet::CalcMode::IgnoreLock);
    for (CValueSet* group = m_groups; group != nullptr; group = group->GetNext())
        Recalculate(*group, -1, kDonnee, CValueSet::CalcMode::IgnoreLock);
}

// Company and groups are dealt with before the first employee, because employees take values over
// from both. The returned pairs name the salaries that IsLeftAsMade kept out of the computation.
std::vector<CDuzazoreDoc::SalaryOfMonth> CDuzazoreDoc::RecalculateAllSalaries()
{
    std::vector<SalaryOfMonth> left;
    // Lives until the method returns and so spans the ShowSalaryChanges call of each RemakeSalary
    // below.
    const CSalaryChangeReport::Batch oneWindow;
    for (int period = 0; period < CValueSet::kPeriods; ++period)
        m_company->ClearSalary(period, kAllKinds);
    for (CValueSet* group = m_groups; group != nullptr; group = group->GetNext()) {
        Recalculate(*group, -1, kDonnee, CValueSet::CalcMode::IgnoreLock);
        for (int period = 0; period < CValueSet::kPeriods; ++period)
            group->ClearSalary(period, kAllKinds);
    }
    for (CValueSet* employee = m_employees; employee != nullptr; employee = employee->GetNext()) {
        Recalculate(*employee, -1, kDonnee, CValueSet::CalcMode::IgnoreLock);
        for (int period = 0; period < CValueSet::kPeriods; ++period) {
            // This test must come first: a salary to be left as made may also answer true to
            // HasSalary and would then be remade. A month with neither is cleared of all kinds.
            if (IsLeftAsMade(*employee, period))
                left.push_back({employee, period});
            else if (employee->HasSalary(period))
                RemakeSalary(*employee, period);
            else
                employee->ClearSalary(period, kAllKinds);
        }
    }
    return left;
}

std::vector<int> CDuzazoreDoc::RemakeSalaries(CValueSet& employee, int first)
{
    std::vector<int> left;
    const CSalaryChangeReport::Batch oneWindow;
    // A negative first starts at period 0, and one at or beyond kPeriods gives an empty list.
    // Months run upwards, so an earlier salary is remade before a later one.
    for (int period = std::max(first, 0); period < CValueSet::kPeriods; ++period) {
        if (IsLeftAsMade(employee, period))
            left.push_back(period);
        else if (employee.HasSalary(period))
            RemakeSalaryWithParents(employee, period);
    }
    return left;
}

std::vector<int> CDuzazoreDoc::RemakeLaterSalaries(CValueSet& employee, int period)
{
    std::vector<int> left;
    const CSalaryChangeReport::Batch oneWindow;
    // The given period itself is not touched: 3 starts at 4, -1 starts at 0, and the last period
    // leaves nothing to do.
    for (int later = std::max(period + 1, 0); later < CValueSet::kPeriods; ++later) {
        if (IsLeftAsMade(employee, later))
            left.push_back(later);
        else if (employee.HasSalary(later))
            RemakeSalaryWithParents(employee, later);
    }
    return left;
}

// Each entry begins with its line break, so the text can be put straight after a heading; an empty
// list gives an empty string.
std::string CDuzazoreDoc::SalaryLines(const std::vector<SalaryOfMonth>& salaries) const
{
    std::string lines;
    for (const SalaryOfMonth& salary : salaries)
        lines += "\n" + FormatEmployeeName(salary.employee) + " (" + GetPeriodName(salary.period) + ")";
    return lines;
}

void CDuzazoreDoc::RemakeSalaryWithParents(CValueSet& employee, int period)
{
    // The company comes first because the group takes its values over. GetGroupSet may give null,
    // in which case only the company is computed before the employee.
    for (CValueSet* parent : {m_company.get(), employee.GetGroupSet()}) {
        if (parent != nullptr)
            Recalculate(*parent, period, kDonnee, CValueSet::CalcMode::IgnoreLock);
    }
    RemakeSalary(employee, period);
}

// Covers one period for the company and all groups, whereas RecalculateParentGlobals does the same
// for index -1.
void CDuzazoreDoc::CalculateParents(int period)
{
    Recalculate(*m_company, period, kDonnee, CValueSet::CalcMode::IgnoreLock);
    for (CValueSet* group = m_groups; group != nullptr; group = group->GetNext())
        Recalculate(*group, period, kDonnee, CValueSet::CalcMode::IgnoreLock);
}

void CDuzazoreDoc::RemakeSalary(CValueSet& employee, int period)
{
    CSalaryChangeReport& report = CSalaryChangeReport::Instance();
    // The snapshot has to be taken before the recalculation, or the report would have no former
    // figures to compare with. Unlike the parents, the employee is computed with RespectLock.
    report.TakeSalarySnapshot(employee);
    Recalculate(employee, period, kAllKinds, CValueSet::CalcMode::RespectLock);
    report.ShowSalaryChanges(employee, period, false);
}

// Computes each eligible employee first and decides afterwards whether the salary stands, putting
// the former values back if not. Returns the number of salaries made, 0 for a period out of range.
// The three lists are optional, and leftOut receives pointers to the document's own sets.
int CDuzazoreDoc::MakeMonthSalaries(int period, int groupFilter, int32_t salaryDay,
                                    const std::function<void(const CValueSet&)>& onEmployee,
                                    std::vector<const CValueSet*>* leftOut,
                                    std::vector<NegativePay>* negative, std::vector<SalaryOfMonth>* laterLeft)
{
    if (period < 0 || period >= CValueSet::kPeriods)
        return 0;
    RecalculateParentGlobals();
    Recalculate(*m_company, period, kDonnee, CValueSet::CalcMode::IgnoreLock);
    for (CValueSet* group = m_groups; group != nullptr; group = group->GetNext())
        Recalculate(*group, period, kDonnee, CValueSet::CalcMode::IgnoreLock);

    const CSalaryChangeReport::Batch oneWindow;
    int made = 0;
    for (CValueSet* employee = m_employees; employee != nullptr; employee = employee->GetNext()) {
        // A salary already made is left as it is.
        if (!MatchesGroupFilter(employee, groupFilter) || !IsEmployedInPeriod(employee, period) ||
            ShowsSalary(*employee, period)) {
            continue;
        }
        // Called before the outcome is known, so it also reports employees who end up in leftOut
        // or negative.
        if (onEmployee)
            onEmployee(*employee);
        // Whether there is anything to pay shows only after computing, so this copy is what both
        // rejections below restore.
        const CValueSet before(*employee);
        Recalculate(*employee, period, kAllKinds, CValueSet::CalcMode::RespectLock);
        if (!HasAllowance(GetTable(), *employee, period) &&
            !HasComputedDeduction(GetTable(), *employee, period)) {
            employee->CopyFrom(before, false);
            if (leftOut != nullptr)
                leftOut->push_back(employee);
            continue;
        }
        // Without this list the amount is not checked at all, and a salary with a negative payment
        // is made like the others.
        if (negative != nullptr) {
            if (const std::optional<Fract64> amount = NegativeAmountToPay(*employee, period)) {
                employee->CopyFrom(before, false);
                negative->push_back({employee, *amount});
                continue;
            }
        }
        employee->SetValue(Fract64(salaryDay), SpecialFieldId(kSpecialSalaryDate), period, 0);
        ++made;
        // Months already made after this one are computed again: making period 4 when 5 and 6
        // exist remakes both, yet adds only 1 to the count.
        for (const int later : RemakeLaterSalaries(*employee, period)) {
            if (laterLeft != nullptr)
                laterLeft->push_back({employee, later});
        }
    }
    if (made > 0)
        NotifyDataChanged();
    return made;
}

int CDuzazoreDoc::LockMonth(int period)
{
    int locked = 0;
    for (CValueSet* employee = m_employees; employee != nullptr; employee = employee->GetNext()) {
        // Employees without a salary in the month get no lock. One that is already locked is
        // written again and counted.
        if (!employee->HasSalary(period))
            continue;
        employee->SetValue(Fract64(1), SpecialFieldId(kSpecialSalaryLock), period, 0);
        ++locked;
    }
    SetModifiedFlag(1);
    return locked;
}

int CDuzazoreDoc::UnlockMonth(int period, bool postingLink)
{
    int unlocked = 0;
    for (CValueSet* employee = m_employees; employee != nullptr; employee = employee->GetNext()) {
        if (postingLink) {
            // A posted salary stays blocked until its posting is undone.
            const Fract64 posted = ReadPeriod(*employee, kSpecialPosted, period);
            if (!posted.IsNaN() && posted >= Fract64(1))
                continue;
        } else {
            employee->SetValue(Fract64(0), SpecialFieldId(kSpecialPosted), period, 0);
        }
        // The lock must be read before it is overwritten. The 0 goes to every employee who gets
        // this far, but only a lock above 0 adds to the count.
        const Fract64 lock = ReadPeriod(*employee, kSpecialSalaryLock, period);
        if (!lock.IsNaN() && lock > Fract64(0))
            ++unlocked;
        employee->SetValue(Fract64(0), SpecialFieldId(kSpecialSalaryLock), period, 0);
    }
    SetModifiedFlag(1);
    return unlocked;
}

// Gives the lowest single payment, not a sum: amounts of 200, -50 and -120 give -120. Without a
// negative amount the result is empty, which MakeMonthSalaries takes as acceptable.
std::optional<Fract64> CDuzazoreDoc::NegativeAmountToPay(CValueSet& employee, int period) const
{
    std::optional<Fract64> lowest;
    for (CDTADef* def = m_paymentDefs.get(); def != nullptr; def = def->GetNext()) {
        if (!def->GetSalaryPayment() || !def->IsSelected(&employee, period))
            continue;
        const Fract64 amount = def->GetAmount(&employee, period);
        if (!amount.IsNaN() && amount < Fract64(0) && (!lowest || amount < *lowest))
            lowest = amount;
    }
    return lowest;
}

void CDuzazoreDoc::ClearSalary(CValueSet& employee, int period)
{
    // Clearing goes in two stages. While HasSalary holds, only the salary kinds go and the method
    // returns; called when it does not hold, it clears the kDonnee values as well, and for period
    // 0 also the salary kinds at index -1.
    if (employee.HasSalary(period)) {
        employee.ClearSalary(period, kSalaryKinds);
        return;
    }
    employee.ClearSalary(period, kAllKinds);
    if (period == 0)
        employee.ClearSalary(-1, kSalaryKinds);
}
