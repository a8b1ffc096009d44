// An employee's data opened on a month: from which month a carried value
// typed holds, the blocked salaries left as they were, and what the form
// says of them.
#include <string>
#include <vector>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/entry/CDataSheet.h"

using namespace rub;

namespace {

// "%2 : salaires bloqués ... : %1. ... dès %3 ; ... refaits avec elle : %4. ..."
constexpr unsigned kStrBlockedRemade = 47302;
// "%2 : salaires bloqués ... : %1. ... après le dernier salaire fait, dès %3. ..."
constexpr unsigned kStrBlockedAfterLast = 47303;

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

bool CDataSheet::IsBlockedSalary(int period) const
{
    if (m_valueSets == nullptr || !m_valueSets->HasSalary(period))
        return false;
    Fract64 locked;
    m_valueSets->GetValue(locked, SpecialFieldId(kSpecialSalaryLock), period, 0);
    return !locked.IsNaN() && locked != Fract64(0);
}

int CDataSheet::ReopenedFrom() const
{
    // The month selected when the form opened, past the blocked salaries
    // that follow it; the salaries made from there on are made again, the
    // blocked ones among them left as they were.
    const int current = m_document != nullptr ? m_document->GetCurrentPeriod() : -1;
    if (m_period != -1 || m_valueSets == nullptr || current < 0)
        return -1;
    int from = current;
    while (from < CValueSet::kPeriods && IsBlockedSalary(from))
        ++from;
    for (int period = from; period < CValueSet::kPeriods; ++period) {
        if (m_valueSets->HasSalary(period) && !IsBlockedSalary(period))
            return from;
    }
    return -1;
}

int CDataSheet::AfterLastSalary() const
{
    int after = 0;
    for (int period = 0; m_valueSets != nullptr && period < CValueSet::kPeriods; ++period) {
        if (m_valueSets->HasSalary(period))
            after = period + 1;
    }
    return after;
}

bool CDataSheet::IsFirstMonthEmployed(int month) const
{
    if (m_newEmployee)
        return true;
    for (int period = 0; period < month; ++period) {
        if (m_document->IsEmployedInPeriod(m_set, period))
            return false;
    }
    return true;
}

std::string CDataSheet::PeriodOrNextYear(int period) const
{
    return period >= m_document->GetPeriodCount() ? std::to_string(m_document->GetYear() + 1)
                                                  : m_document->GetPeriodName(period);
}

std::string CDataSheet::OpeningNotice() const
{
    const int current = m_document != nullptr ? m_document->GetCurrentPeriod() : -1;
    if (m_period != -1 || m_valueSets == nullptr || current < 0)
        return {};
    std::vector<std::string> blocked;
    std::vector<std::string> remade;
    for (int period = current; period < CValueSet::kPeriods; ++period) {
        if (IsBlockedSalary(period))
            blocked.push_back(m_document->GetPeriodName(period));
        else if (m_reopenedFrom >= 0 && period >= m_reopenedFrom && m_valueSets->HasSalary(period))
            remade.push_back(m_document->GetPeriodName(period));
    }
    if (blocked.empty())
        return {};
    // No salary to make again: those from the month on are all blocked, and
    // a carried value typed holds after the last salary made.
    const int from = m_reopenedFrom >= 0 ? m_reopenedFrom : AfterLastSalary();
    std::string text = LangString(remade.empty() ? kStrBlockedAfterLast : kStrBlockedRemade);
    SubstituteArg(text, Joined(blocked), 1);
    SubstituteArg(text, m_document->FormatEmployeeName(m_valueSets), 2);
    SubstituteArg(text, PeriodOrNextYear(from), 3);
    SubstituteArg(text, Joined(remade), 4);
    return text;
}
