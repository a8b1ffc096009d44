#include "duzazore/document/CJoursFeriesState.h"

#include <algorithm>
#include <numeric>

#include "duzazore/core/Formatting.h"
#include "duzazore/document/CDuzazoreDoc.h"

CJoursFeriesState::CJoursFeriesState(const CDuzazoreDoc& doc)
    : m_holidays(doc.GetHolidays())
    , m_dates(doc.GetDateContext())
    , m_yearFirstDay(doc.GetYearFirstDay())
    , m_yearLastDay(doc.GetYearLastDay())
    , m_lastDayUsed(doc.GetYearFirstDay() - 1)
{
}

void CJoursFeriesState::Init()
{
    if (m_holidays.GetCount() == 0)
        Add({}, false);
    else
        m_current = ListOrder().front();
}

std::vector<int> CJoursFeriesState::ListOrder() const
{
    std::vector<int> order(size_t(m_holidays.GetCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_holidays.Get(a).day < m_holidays.Get(b).day; });
    return order;
}

std::string CJoursFeriesState::DateText(int index) const
{
    return FormatDayNumber(&m_dates, m_holidays.Get(index).day);
}

std::string CJoursFeriesState::LineText(int index) const
{
    return DateText(index) + "  " + m_holidays.Get(index).name;
}

void CJoursFeriesState::SaveCurrent(const std::string& nameEdit, bool paid)
{
    if (m_current < 0 || nameEdit.empty())
        return;
    CJourFerie& holiday = m_holidays.Get(m_current);
    holiday.name = nameEdit;
    holiday.paidByDefault = paid ? 1 : 0;
}

void CJoursFeriesState::Select(int index, const std::string& nameEdit, bool paid)
{
    SaveCurrent(nameEdit, paid);
    if (index >= 0 && index < m_holidays.GetCount())
        m_current = index;
}

void CJoursFeriesState::TypeName(const std::string& text)
{
    if (m_current >= 0)
        m_holidays.Get(m_current).name = text;
}

bool CJoursFeriesState::TypeDate(const std::string& text)
{
    int32_t day = 0;
    if (m_current < 0 || ParseDateText(&m_dates, text.c_str(), day, kPivotYear) != 0)
        return false;
    m_holidays.Get(m_current).day = day;
    m_lastDayUsed = day;
    return true;
}

bool CJoursFeriesState::Add(const std::string& nameEdit, bool paid)
{
    SaveCurrent(nameEdit, paid);
    const int added = m_holidays.AddHoliday(m_lastDayUsed);
    if (added < 0)
        return false;
    m_current = added;
    return true;
}

void CJoursFeriesState::Remove()
{
    if (m_current < 0)
        return;
    const std::vector<int> before = ListOrder();
    const auto position = std::find(before.begin(), before.end(), m_current) - before.begin();
    m_holidays.RemoveHoliday(m_current);
    m_current = -1;
    const std::vector<int> after = ListOrder();
    if (!after.empty())
        m_current = after[std::min(size_t(position), after.size() - 1)];
}

void CJoursFeriesState::Accept(const std::string& nameEdit, bool paid)
{
    SaveCurrent(nameEdit, paid);
    m_holidays.SortByDay();
    m_current = -1;
}
