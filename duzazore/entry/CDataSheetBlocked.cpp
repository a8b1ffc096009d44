// An employee's data opened on a month: from which month a carried value
// typed holds, the salaries left as they were made (blocked, posted or
// paid), and what the form says of them; a paid month's own salary form.
#include <optional>
#include <string>
#include <vector>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CSalaryChangeReport.h"
#include "duzazore/document/LeftAsMade.h"
#include "duzazore/document/SalaryPaid.h"
#include "duzazore/entry/CDataSheet.h"
#include "platform/UiService.h"

namespace {

// "%2 : salaires bloqués, comptabilisés ou payés ... : %1. ... dès %3 ; ... refaits avec elle : %4. ..."
constexpr unsigned kStrBlockedRemade = 47302;
// "%2 : salaires bloqués, comptabilisés ou payés ... : %1. ... après le dernier salaire fait, dès %3. ..."
constexpr unsigned kStrBlockedAfterLast = 47303;
// "Salaire payé : %2 versés pour %1. ..." and, the amount not known, "Salaire payé pour %1. ..."
constexpr unsigned kStrPaidNotice = 47370;
constexpr unsigned kStrPaidNoticeNoAmount = 47371;
// "Le salaire de %1 pour %2 a déjà été payé : %3 versés. Changé, il est de %4. La différence de %5 ..."
constexpr int kMsgPaidAmountChanged = 47372;
// "Le salaire de %1 pour %2 a déjà été payé ; ce changement modifie sa fiche de salaire. ..."
constexpr int kMsgPaidSalaryChanged = 47373;

std::string AmountText(const Fract64& amount)
{
    return Fract64ToText(amount, 1, 2, false, false);
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

bool CDataSheet::IsSalaryLeftAsMade(int period) const
{
    return m_valueSets != nullptr && IsLeftAsMade(*m_valueSets, period);
}

int CDataSheet::ReopenedFrom() const
{
    // The month selected when the form opened, past the salaries left as
    // made that follow it; the salaries made from there on are made again,
    // those left as made among them kept as they were.
    const int current = m_document != nullptr ? m_document->GetCurrentPeriod() : -1;
    if (m_period != -1 || m_valueSets == nullptr || current < 0)
        return -1;
    int from = current;
    while (from < CValueSet::kPeriods && IsSalaryLeftAsMade(from))
        ++from;
    for (int period = from; period < CValueSet::kPeriods; ++period) {
        if (m_valueSets->HasSalary(period) && !IsSalaryLeftAsMade(period))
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
    std::vector<std::string> left;
    std::vector<std::string> remade;
    for (int period = current; period < CValueSet::kPeriods; ++period) {
        if (IsSalaryLeftAsMade(period))
            left.push_back(m_document->GetPeriodName(period));
        else if (m_reopenedFrom >= 0 && period >= m_reopenedFrom && m_valueSets->HasSalary(period))
            remade.push_back(m_document->GetPeriodName(period));
    }
    if (left.empty())
        return {};
    // No salary to make again: those from the month on are all left, and
    // a carried value typed holds after the last salary made.
    const int from = m_reopenedFrom >= 0 ? m_reopenedFrom : AfterLastSalary();
    std::string text = LangString(remade.empty() ? kStrBlockedAfterLast : kStrBlockedRemade);
    SubstituteArg(text, Joined(left), 1);
    SubstituteArg(text, m_document->FormatEmployeeName(m_valueSets), 2);
    SubstituteArg(text, PeriodOrNextYear(from), 3);
    SubstituteArg(text, Joined(remade), 4);
    return text;
}

std::string CDataSheet::PaidNotice() const
{
    if (m_paidSalary == nullptr || m_document == nullptr || m_period < 0)
        return {};
    const std::optional<Fract64> paid = PaidAmount(*m_document, *m_paidSalary, m_period);
    return platform::FillArguments(LangString(paid ? kStrPaidNotice : kStrPaidNoticeNoAmount),
                                   {m_document->GetPeriodName(m_period), paid ? AmountText(*paid) : ""});
}

bool CDataSheet::ConfirmPaidSalaryChange() const
{
    if (m_paidSalary == nullptr || m_document == nullptr || m_set == nullptr || m_period < 0 || !m_okEnabled)
        return true;
    // The month's own values, every one of them: the form's copy also holds
    // the year's data computed as it opened, which are not the salary paid.
    bool counted = false;
    if (CSalaryChangeReport::Compare(*m_paidSalary, *m_set, m_period, true, counted).empty())
        return true;
    const std::optional<Fract64> paid = PaidAmount(*m_document, *m_paidSalary, m_period);
    const std::optional<Fract64> now = PaidAmount(*m_document, *m_set, m_period);
    const bool differs = paid && now && *paid != *now;
    const std::vector<std::string> args = {m_document->FormatEmployeeName(m_set),
                                           m_document->GetPeriodName(m_period),
                                           differs ? AmountText(*paid) : "", differs ? AmountText(*now) : "",
                                           differs ? AmountText(*now - *paid) : ""};
    return platform::MessageBoxNumber(LangActiveTable(),
                                      differs ? kMsgPaidAmountChanged : kMsgPaidSalaryChanged, args,
                                      platform::Buttons::YesNo, platform::Icon::Warning, 1) == platform::kYes;
}
