#include "duzazore/core/CPeriodTable.h"

#include <algorithm>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/DayNumber.h"

namespace {

const Fract64 kFull(100);
const Fract64 kNone;

// A title that holds a number in the current language only.
CLangStr NumberTitle(int number)
{
    CLangStr title;
    title.SetText(std::to_string(number));
    return title;
}

struct Layout {
    int count;
    int step;          // 30/360 days
    int monthsPer;     // periods per month
    bool monthTitles;  // titles from the month texts, else the period's number
};

// Divisions 0 to 3; the weekly division has its own rule.
constexpr Layout kLayouts[4] = {
    {12, 30, 1, true},
    {13, 30, 1, true},
    {24, 15, 2, false},
    {36, 10, 3, false},
};

// A day of the program's calendar (1900 to 2099).
bool InCalendar(int32_t day)
{
    static const int32_t kLast = [] {
        int32_t last = 0;
        DateToDayNumber(2099, 12, 31, last);
        return last;
    }();
    return day >= 0 && day <= kLast;
}

}  // namespace

int32_t CPeriodTable::GetLastDay(int period) const
{
    const int32_t first = GetRecord(period).firstDay;
    const int32_t next = GetRecord(period + 1).firstDay;
    return next > first ? next - 1 : next;
}

void CPeriodTable::CloseYear()
{
    m_records[size_t(m_count)].firstDay = Days360ToDayNumber(DayNumberToDays360(m_records[0].firstDay) + 360);
}

void CPeriodTable::RecomputeLengths()
{
    for (int i = 0; i < m_count; ++i) {
        m_records[size_t(i)].length =
            static_cast<int16_t>(DayNumberToDays360(m_records[size_t(i) + 1].firstDay) -
                                 DayNumberToDays360(m_records[size_t(i)].firstDay));
    }
}

bool CPeriodTable::BuildPeriodTable(int division, int32_t yearFirstDay)
{
    if (division < 0 || division >= kDivisionCount)
        return false;
    const int32_t start = m_records[0].firstDay;
    const int32_t s360 = DayNumberToDays360(start);

    if (division == kWeekly) {
        constexpr int kWeeks = 52;
        m_records[kWeeks].firstDay = Days360ToDayNumber(s360 + 360);
        for (int i = 0; i < kWeeks; ++i) {
            CPeriode& week = m_records[size_t(i)];
            week.title = NumberTitle(i + 1);
            week.firstDay = start + 7 * i;
            if (i > 0) {
                CPeriode& previous = m_records[size_t(i) - 1];
                previous.length = static_cast<int16_t>(DayNumberToDays360(week.firstDay) -
                                                       DayNumberToDays360(previous.firstDay));
            }
            // A week belongs to the month that holds its fourth day.
            int year = 0, month = 0, day = 0;
            DayNumberToDate(yearFirstDay + 7 * i + 3, year, month, day);
            week.SetMonth(month - 1);
            week.holidayRate = kNone;
            week.thirteenthRate = kNone;
            week.currentMonth = 0;
        }
        CPeriode& last = m_records[kWeeks - 1];
        last.length = static_cast<int16_t>(s360 + 360 - DayNumberToDays360(last.firstDay));
        last.holidayRate = kFull;
        last.thirteenthRate = kFull;
        last.currentMonth = 1;
        m_count = kWeeks;
        return true;
    }

    const Layout& layout = kLayouts[division];
    int offset = 0;
    bool emptySeen = false;
    for (int i = 0; i < layout.count; ++i) {
        CPeriode& period = m_records[size_t(i)];
        const bool last = i == layout.count - 1;
        if (layout.monthTitles) {
            period.title = CLangStr();
            period.title.LoadString(kMonthTitleFirst + uint32_t(i));
        } else {
            period.title = NumberTitle(i + 1);
        }
        period.firstDay = Days360ToDayNumber(s360 + offset);
        const int next = std::min(offset + layout.step, 360);
        period.length = static_cast<int16_t>(next - offset);
        offset = next;
        period.SetMonth(i / layout.monthsPer);
        if (period.length == 0) {
            // The period without days (the 13th month): the one before it
            // pays the holidays.
            if (!emptySeen && i > 0) {
                m_records[size_t(i) - 1].holidayRate = kFull;
                m_records[size_t(i) - 1].currentMonth = 1;
            }
            emptySeen = true;
            period.holidayRate = kNone;
            period.currentMonth = 0;
        } else {
            period.holidayRate = last ? kFull : kNone;
            period.currentMonth = last ? 1 : 0;
        }
        period.thirteenthRate = last ? kFull : kNone;
    }
    m_count = static_cast<int16_t>(layout.count);
    CloseYear();
    return true;
}

bool CPeriodTable::ResetPeriods(int division, int32_t yearFirstDay)
{
    if (division < 0 || division >= kDivisionCount)
        return false;
    m_records[0].firstDay = yearFirstDay;
    return BuildPeriodTable(division, yearFirstDay);
}

void CPeriodTable::ShiftPeriodsToYear(int year)
{
    int current = 0, month = 0, day = 0;
    DayNumberToDate(m_records[3].firstDay, current, month, day);
    const int32_t shift = (year - current) * 360;
    for (int i = 0; i <= m_count; ++i) {
        CPeriode& record = m_records[size_t(i)];
        record.firstDay = Days360ToDayNumber(shift + DayNumberToDays360(record.firstDay));
    }
}

std::string CPeriodTable::GetPeriodName(int index, int currentPeriod) const
{
    if (index < 0)
        index = currentPeriod;
    if (index < 0)
        return std::string();  // no current period
    if (index >= m_count)
        return LangString(kTotalTitle);
    return m_records[size_t(index)].title.GetText();
}

void CPeriodTable::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("SPER", 1);
    int16_t count = m_count;
    ar.XferShort(count);
    if (!ar.IsStoring()) {
        // No count: the chunk is absent (or holds no period) and the table
        // keeps the periods it has.
        if (count == 0 || !ar.Check(count > 0 && count <= kMaxStoredPeriods)) {
            ar.EndChunk();
            return;
        }
        m_count = count;
    }
    for (int i = 0; i < count; ++i) {
        CPeriode& period = m_records[size_t(i)];
        period.title.Serialize(ar);
        ar.XferDWord(period.firstDay);
        // A first day outside the calendar is damage; the day then reads as
        // missing, like every value after it.
        if (!ar.IsStoring() && !ar.Check(InCalendar(period.firstDay)))
            period.firstDay = 0;
        uint32_t month = static_cast<uint32_t>(period.month);
        ar.XferUIntAsWord(month);
        ar.XferFract64(period.holidayRate);
        ar.XferFract64(period.thirteenthRate);
        ar.XferIntAsByte(period.currentMonth);
        ar.XferIntAsByte(period.extraFlag);
        if (!ar.IsStoring())
            period.SetMonth(static_cast<int32_t>(month));
    }
    if (!ar.IsStoring()) {
        CloseYear();
        RecomputeLengths();
    }
    ar.EndChunk();
}

bool CPeriodTable::ResetOldPeriods(int count, int32_t yearFirstDay)
{
    if (count < 1 || count > kMaxStoredPeriods || !ResetPeriods(0, yearFirstDay))
        return false;
    m_count = int16_t(count);
    return true;
}

void CPeriodTable::ReadOldPeriods(COldArchive& ar)
{
    for (int i = 0; i < m_count && !ar.HasError(); ++i) {
        CPeriode& period = m_records[size_t(i)];
        period.title.SerializeOld(ar, false);
        const int32_t day = ar.ReadLong();
        if (!InCalendar(day))
            ar.Fail();
        else
            period.firstDay = day;
        period.SetMonth(ar.ReadWord());
        period.holidayRate = ar.ReadFract64();
        period.thirteenthRate = ar.ReadFract64();
        period.currentMonth = ar.ReadShort();
        period.extraFlag = ar.ReadShort();
    }
    CloseYear();
    RecomputeLengths();
}

bool CPeriodTable::AddPeriod()
{
    if (!CanAddPeriod())
        return false;
    const int n = m_count;
    CPeriode& period = m_records[size_t(n)];
    period.title = NumberTitle(n + 1);
    period.length = 0;
    // The new closing record keeps the end of the year. Its month points
    // past the last period but stays a month of the list (at most "14ème").
    CPeriode& closing = m_records[size_t(n) + 1];
    closing.firstDay = period.firstDay;
    closing.SetMonth(std::min(n + 1, CPeriode::kLastMonth));
    m_count = static_cast<int16_t>(n + 1);
    return true;
}

bool CPeriodTable::RemovePeriod()
{
    if (!CanRemovePeriod())
        return false;
    --m_count;
    CloseYear();
    RecomputeLengths();
    return true;
}

int32_t CPeriodTable::MovePeriodStart(int k, int32_t day)
{
    if (k < 0 || k >= m_count)
        return day;
    CPeriode& period = m_records[size_t(k)];
    if (k == 0) {
        day = std::max(day, kEarliestStart);
    } else {
        // Should the bounds cross, the previous period's start wins.
        day = std::min(day, m_records[size_t(k) + 1].firstDay);
        day = std::max(day, m_records[size_t(k) - 1].firstDay);
    }
    const int32_t before = DayNumberToDays360(period.firstDay);
    period.firstDay = day;
    int32_t g = DayNumberToDays360(day);
    if (g == before)
        return day;

    if (k > 0) {
        CPeriode& previous = m_records[size_t(k) - 1];
        previous.length = static_cast<int16_t>(g - DayNumberToDays360(previous.firstDay));
    } else {
        m_records[size_t(m_count)].firstDay = Days360ToDayNumber(g + 360);
    }
    // Later periods keep their lengths.
    for (int j = k + 1; j < m_count; ++j) {
        g += m_records[size_t(j) - 1].length;
        m_records[size_t(j)].firstDay = Days360ToDayNumber(g);
    }
    CPeriode& last = m_records[size_t(m_count) - 1];
    last.length = static_cast<int16_t>(DayNumberToDays360(m_records[size_t(m_count)].firstDay) -
                                       DayNumberToDays360(last.firstDay));
    return day;
}
