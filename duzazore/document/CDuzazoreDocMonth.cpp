// The month's commands on the salaries of the current period: delete one or
// all, block and unblock. Every destructive step asks first, "no" being the
// default answer.
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/UiService.h"

namespace {

constexpr int kMsgPosted = 42161;
constexpr int kMsgDeleteSalary = 42148;
constexpr int kMsgDeleteBlocked = 42149;
constexpr int kMsgDeleteMonth = 42163;
constexpr int kMsgDeleteMonthBlocked = 42164;
constexpr int kMsgLockMonth = 42162;
constexpr int kMsgUnlockPosting = 42156;
constexpr int kMsgUnlock = 42058;
// The salary kinds a deletion clears: Indemnités, Déductions and Bases,
// with the Données when the period had no salary.
constexpr int kSalaryKinds = 14;
constexpr int kAllKinds = 15;

bool AskNoDefault(int number, const std::vector<std::string>& args)
{
    return platform::MessageBoxNumber(LangActiveTable(), number, args, platform::Buttons::YesNo,
                                      platform::Icon::Question, 1) == platform::kYes;
}

// The set's own value of the special field, never one of its group or company.
Fract64 OwnSpecial(const CValueSet& set, int special, int period)
{
    Fract64 value = Fract64::NaN();
    set.GetValue(value, rub::SpecialFieldId(special), period, -2);
    return value;
}

bool AtLeastOne(const Fract64& value)
{
    return !CDataBlock::IsEmpty(value) && value >= Fract64(1);
}

// Clears a salary of the period: its allowances, deductions and bases, and
// the data the salary itself left there (the amount the general table shows,
// the salary's date), so that the month shows and is made again as new.
void ClearMadeSalary(CValueSet& set, int period)
{
    set.ClearSalary(period, kSalaryKinds);
    for (const int special : {rub::kSpecialSalaryShown, rub::kSpecialSalaryDate})
        for (const int mode : {CDataBlock::kEntered, CDataBlock::kComputed})
            set.SetValue(Fract64::NaN(), rub::SpecialFieldId(special), period, mode);
}

}  // namespace

CDuzazoreDoc::SalaryLock CDuzazoreDoc::GetSalaryLock(int index, int period) const
{
    const CValueSet* set = GetEmployee(index);
    if (set == nullptr || period < 0)
        return SalaryLock::kOpen;
    if (AtLeastOne(OwnSpecial(*set, rub::kSpecialPosted, period)))
        return SalaryLock::kPosted;
    const Fract64 lock = OwnSpecial(*set, rub::kSpecialSalaryLock, period);
    if (!AtLeastOne(lock))
        return SalaryLock::kOpen;
    // The cause is named only where the lock's value and the salaries after
    // it agree on it.
    const bool followed = GetNextSalaryPeriod(index, period) >= 0;
    if (lock >= Fract64(rub::kLockByLaterSalary))
        return followed ? SalaryLock::kFollowed : SalaryLock::kLocked;
    return followed ? SalaryLock::kLocked : SalaryLock::kBlocked;
}

int CDuzazoreDoc::GetNextSalaryPeriod(int index, int period) const
{
    const CValueSet* set = GetEmployee(index);
    for (int later = period + 1; set != nullptr && later < GetPeriodCount(); ++later)
        if (set->HasSalary(later))
            return later;
    return -1;
}

int CDuzazoreDoc::DeleteSelectedSalary(bool quiet)
{
    CValueSet* set = GetEmployee(m_currentEmployee);
    const int period = m_currentPeriod;
    if (set == nullptr || period < 0)
        return 0;
    const std::vector<std::string> args{GetEmployeeName(m_currentEmployee), GetPeriodName(period)};
    if (AtLeastOne(OwnSpecial(*set, rub::kSpecialPosted, period))) {
        if (!quiet)
            platform::MessageBoxNumber(LangActiveTable(), kMsgPosted, args, platform::Buttons::Ok,
                                       platform::Icon::Error);
        return 0;
    }
    if (!quiet && !AskNoDefault(kMsgDeleteSalary, args))
        return 0;
    if (AtLeastOne(OwnSpecial(*set, rub::kSpecialSalaryLock, period)) &&
        (quiet || !AskNoDefault(kMsgDeleteBlocked, args)))
        return 0;
    if (set->HasSalary(period)) {
        ClearMadeSalary(*set, period);
    } else {
        set->ClearSalary(period, kAllKinds);
        if (period == 0)
            set->ClearSalary(-1, kSalaryKinds);
    }
    SetModifiedFlag(1);
    ScheduleAutosave(20);
    return 1;
}

int CDuzazoreDoc::DeleteMonthSalaries(bool quiet)
{
    const int period = m_currentPeriod;
    if (period < 0)
        return 0;
    const std::string periodName = GetPeriodName(period);
    if (!quiet && !AskNoDefault(kMsgDeleteMonth, {periodName}))
        return 0;
    int deleted = 0;
    int blockedAnswer = quiet ? 1 : -1;  // -1: not asked yet
    for (CValueSet* set : ListEmployees()) {
        const Fract64 posted = OwnSpecial(*set, rub::kSpecialPosted, period);
        if (!CDataBlock::IsEmpty(posted) && posted != Fract64(0))
            continue;
        if (AtLeastOne(OwnSpecial(*set, rub::kSpecialSalaryLock, period))) {
            if (blockedAnswer < 0)
                blockedAnswer = AskNoDefault(kMsgDeleteMonthBlocked, {periodName}) ? 1 : 0;
            if (blockedAnswer == 0)
                continue;
        }
        deleted += set->HasSalary(period) ? 1 : 0;
        ClearMadeSalary(*set, period);
    }
    SetModifiedFlag(1);
    ScheduleAutosave(20);
    return deleted != 0 ? 1 : 0;
}

bool CDuzazoreDoc::LockMonth()
{
    const int period = m_currentPeriod;
    if (period < 0 || !AskNoDefault(kMsgLockMonth, {GetPeriodName(period)}))
        return false;
    LockMonth(period);
    return true;
}

bool CDuzazoreDoc::UnlockMonth()
{
    const int period = m_currentPeriod;
    const bool posting = HasPostingLink();
    if (period < 0 || !AskNoDefault(posting ? kMsgUnlockPosting : kMsgUnlock, {GetPeriodName(period)}))
        return false;
    UnlockMonth(period, posting);
    return true;
}
