#include "duzazore/core/CHolidayTable.h"

#include <algorithm>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "platform/UiService.h"

bool CHolidayTable::Append(const CJourFerie& holiday)
{
    if (m_count >= kMaxHolidays)
        return false;
    m_holidays[size_t(m_count)] = holiday;
    ++m_count;
    return true;
}

int CHolidayTable::AddHoliday(int32_t& lastDayUsed)
{
    if (m_count >= kMaxHolidays) {
        platform::MessageBoxNumber(LangActiveTable(), int(kTableFullMessage), {std::to_string(kMaxHolidays)},
                                   platform::Buttons::Ok, platform::Icon::Warning);
        return -1;
    }
    CJourFerie holiday;
    holiday.name = LangString(kNewHolidayName);
    holiday.day = lastDayUsed + 1;
    holiday.paidByDefault = 1;
    Append(holiday);
    lastDayUsed = holiday.day;
    return m_count - 1;
}

bool CHolidayTable::RemoveHoliday(int i)
{
    if (i < 0 || i >= m_count)
        return false;
    std::move(m_holidays.begin() + i + 1, m_holidays.begin() + m_count, m_holidays.begin() + i);
    --m_count;
    m_holidays[size_t(m_count)] = CJourFerie();
    return true;
}

void CHolidayTable::SortByDay()
{
    std::stable_sort(m_holidays.begin(), m_holidays.begin() + m_count,
                     [](const CJourFerie& a, const CJourFerie& b) { return a.day < b.day; });
}

int CHolidayTable::FindInRange(int n, int32_t from, int32_t to) const
{
    for (int i = 0; i < m_count; ++i) {
        const int32_t day = m_holidays[size_t(i)].day;
        if (day >= from && day <= to && n-- == 0)
            return i;
    }
    return -1;
}

void CHolidayTable::Serialize(CChunkArchive& ar)
{
    int32_t count = m_count;
    ar.XferIntAsByte(count);
    if (!ar.IsStoring()) {
        // One signed byte: a negative count is damage.
        if (!ar.Check(count >= 0 && count <= kMaxHolidays))
            return;
        m_count = count;
    }
    for (int i = 0; i < count; ++i) {
        CJourFerie& holiday = m_holidays[size_t(i)];
        ar.XferString(holiday.name);
        ar.XferDWord(holiday.day);
        ar.XferIntAsByte(holiday.paidByDefault);
    }
}
