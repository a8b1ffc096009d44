#include "duzazore/exchange/CImportEmployesState.h"

#include <algorithm>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/LeftAsMade.h"

namespace {

// "salaire comptabilisé", "salaire bloqué", "salaire payé"
constexpr unsigned kStrPosted = 47360;
constexpr unsigned kStrBlocked = 47304;
constexpr unsigned kStrPaid = 47320;
// "Les salaires grisés sont bloqués, comptabilisés ou payés : ..."
constexpr unsigned kStrKeptNote = 47361;

std::string CauseText(LeftAsMadeCause cause)
{
    switch (cause) {
    case LeftAsMadeCause::kPosted:
        return LangString(kStrPosted);
    case LeftAsMadeCause::kBlocked:
        return LangString(kStrBlocked);
    case LeftAsMadeCause::kPaid:
        return LangString(kStrPaid);
    case LeftAsMadeCause::kNone:
        break;
    }
    return {};
}

}  // namespace

CImportEmployesState::CImportEmployesState(const CDuzazoreDoc& doc, std::vector<int32_t> employees,
                                           int period)
    : m_employees(std::move(employees))
    , m_doc(doc)
    , m_period(period)
{
    for (const int32_t number : m_employees) {
        const int index = doc.FindEmployeeIndexByNumber(number);
        std::string entry = std::to_string(number) + '\t' + (index >= 0 ? doc.GetEmployeeName(index) : "");
        const LeftAsMadeCause cause = index >= 0 && HasPeriod()
                                          ? WhyLeftAsMade(*doc.GetEmployee(index), period)
                                          : LeftAsMadeCause::kNone;
        if (cause != LeftAsMadeCause::kNone)
            entry += " (" + CauseText(cause) + ")";
        m_entries.push_back(std::move(entry));
        m_kept.push_back(cause != LeftAsMadeCause::kNone);
    }
    m_selected.assign(m_entries.size(), false);
}

std::string CImportEmployesState::Title() const
{
    if (!HasPeriod())
        return Text(kEmployeesTitle);
    return Text(0) + ' ' + m_doc.GetPeriodName(m_period);
}

std::string CImportEmployesState::Text(int control) const
{
    if (!HasPeriod() && control == kHeading)
        control = kEmployeesHeading;
    else if (!HasPeriod() && control == kPrompt)
        control = kEmployeesPrompt;
    return LangString(unsigned(kTemplate * 100000 + control));
}

bool CImportEmployesState::HasKept() const
{
    return std::find(m_kept.begin(), m_kept.end(), true) != m_kept.end();
}

std::string CImportEmployesState::KeptNote()
{
    return LangString(kStrKeptNote);
}

void CImportEmployesState::SelectAll(bool on)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_selected[i] = on && !IsKept(i);
}

void CImportEmployesState::OnOK()
{
    std::vector<int32_t> chosen;
    for (size_t i = 0; i < m_employees.size(); ++i) {
        if (i < m_selected.size() && m_selected[i] && !IsKept(i))
            chosen.push_back(m_employees[i]);
    }
    m_employees = std::move(chosen);
}
