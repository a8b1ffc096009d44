#include "duzazore/exchange/CImportEmployesState.h"

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDuzazoreDoc.h"

CImportEmployesState::CImportEmployesState(const CDuzazoreDoc& doc, std::vector<int32_t> employees,
                                           int period)
    : m_employees(std::move(employees))
    , m_doc(doc)
    , m_period(period)
{
    for (const int32_t number : m_employees) {
        const int index = doc.FindEmployeeIndexByNumber(number);
        m_entries.push_back(std::to_string(number) + '\t' + (index >= 0 ? doc.GetEmployeeName(index) : ""));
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

void CImportEmployesState::OnOK()
{
    std::vector<int32_t> chosen;
    for (size_t i = 0; i < m_employees.size(); ++i) {
        if (i < m_selected.size() && m_selected[i])
            chosen.push_back(m_employees[i]);
    }
    m_employees = std::move(chosen);
}
