#include "duzazore/entry/CFaireTousState.h"

#include "duzazore/core/CLangState.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/ProposedDay.h"

namespace {

constexpr unsigned kStrAll = 42007;  // "(tous)"
constexpr int kMaxGroups = 101;
constexpr int kPivotYear = 1950;

}  // namespace

CFaireTousState::CFaireTousState(CDuzazoreDoc& document, int32_t date)
    : m_document(document)
    , m_date(date)
    , m_period(document.GetCurrentPeriod())
{
}

std::vector<std::pair<std::string, int>> CFaireTousState::PeriodEntries() const
{
    std::vector<std::pair<std::string, int>> entries;
    for (int period = 0; period < m_document.GetPeriodCount(); ++period)
        entries.emplace_back(m_document.GetPeriodName(period), period);
    return entries;
}

std::vector<std::pair<std::string, int>> CFaireTousState::GroupEntries() const
{
    std::vector<std::pair<std::string, int>> entries = {{LangString(kStrAll), 0}};
    for (int index = 0; index < m_document.GetGroupCount() && index < kMaxGroups; ++index) {
        const std::string name = m_document.GetGroupName(index);
        if (!name.empty())
            entries.emplace_back(name, index + 1);
    }
    return entries;
}

std::string CFaireTousState::DateText() const
{
    return FormatDayNumber(m_document.GetDefaultFormat(), m_date);
}

void CFaireTousState::ChoosePeriod(int period)
{
    m_period = period;
    m_date = ProposedPayDay(m_document, period);
}

void CFaireTousState::OnOK(const std::string& dateText)
{
    CDateContext context = m_document.GetDateContext();
    int32_t day = 0;
    if (ParseDateText(&context, dateText.c_str(), day, kPivotYear) == 0 && day > 0)
        m_date = day;
}
