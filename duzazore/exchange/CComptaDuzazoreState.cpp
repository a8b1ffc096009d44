#include "duzazore/exchange/CComptaDuzazoreState.h"

#include "duzazore/core/CLangState.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/document/CDuzazoreDoc.h"

namespace {

constexpr int kStrAll = 42007;  // "(tous)"
constexpr int kLastGroupIndex = 100;
constexpr int kPivotYear = 1950;

}  // namespace

CComptaDuzazoreState::CComptaDuzazoreState(CDuzazoreDoc& doc)
    : m_doc(doc)
{
}

void CComptaDuzazoreState::Init()
{
    m_periodNames.clear();
    for (int p = 0; p < m_doc.GetPeriodCount(); ++p)
        m_periodNames.push_back(m_doc.GetPeriodName(p));
    m_groups = {{LangString(kStrAll), -1}};
    for (int g = 0; g <= kLastGroupIndex && g < m_doc.GetGroupCount(); ++g) {
        const std::string name = m_doc.GetGroupName(g);
        if (!name.empty())
            m_groups.emplace_back(name, m_doc.GetGroupNumber(g));
    }
    m_groupLine = 0;
    SetPeriod(m_doc.GetCurrentPeriod());
}

void CComptaDuzazoreState::SetPeriod(int period)
{
    m_period = period;
    // The salaries of a month are posted at its end, whatever day it is.
    m_date = m_doc.GetPeriodLastDay(period);
    m_dateText = FormatDayNumber(m_doc.GetDefaultFormat(), m_date);
    m_piece = "S-" + std::to_string(period + 1);
}

void CComptaDuzazoreState::OnOK()
{
    int32_t date = 0;
    if (ParseDateText(nullptr, m_dateText.c_str(), date, kPivotYear) == 0)
        m_date = date;
}

int CComptaDuzazoreState::ChosenGroup() const
{
    return m_groupLine >= 0 && m_groupLine < int(m_groups.size()) ? m_groups[size_t(m_groupLine)].second : -1;
}
