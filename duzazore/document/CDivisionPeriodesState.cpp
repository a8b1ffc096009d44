/*
 * Edits a private copy of the document's period table, one shown period at a time. m_pending is
 * the index of that period, and Save writes the control values into it. Select, Add and Remove
 * save before they move m_pending, as the values would otherwise land in another period. The
 * document stays untouched until the caller takes the table after Accept.
 */
#include "duzazore/document/CDivisionPeriodesState.h"

#include "duzazore/core/Formatting.h"
#include "duzazore/document/CDuzazoreDoc.h"

namespace {

const Fract64 kFull(100);

}  // namespace

CDivisionPeriodesState::CDivisionPeriodesState(const CDuzazoreDoc& doc)
    : m_table(doc.GetPeriods())
    , m_dates(doc.GetDateContext())
    , m_yearFirstDay(doc.GetYearFirstDay())
    , m_lowestStart(doc.GetYearFirstDay() - 20)
    , m_suite(doc.GetSuiteMark() != 0)
{
}

int CDivisionPeriodesState::DivisionCount() const
{
    // Divisions count from 0, so the last one offered in suite mode, plus one, is their number.
    return m_suite ? CPeriodTable::kThirteenMonths + 1 : CPeriodTable::kDivisionCount;
}

std::string CDivisionPeriodesState::DayText(int32_t day) const
{
    return FormatDayNumber(&m_dates, day);
}

std::string CDivisionPeriodesState::LineText(int period) const
{
    const CPeriode& record = m_table.GetRecord(period);
    return DayText(record.firstDay) + "  " + record.title.GetText();
}

CDivisionPeriodesState::Edits CDivisionPeriodesState::Shown() const
{
    Edits shown;
    if (m_pending < 0)
        return shown;
    const CPeriode& period = m_table.GetRecord(m_pending);
    shown.title = period.title.GetText();
    shown.month = period.month;
    // Any rate above 0 shows as checked, while Save knows only 100 and 0: a rate of 50 comes back
    // as 100.
    shown.holidays = period.holidayRate > Fract64();
    shown.thirteenth = period.thirteenthRate > Fract64();
    shown.currentMonth = period.currentMonth != 0;
    return shown;
}

int32_t CDivisionPeriodesState::SpinMinimum() const
{
    return m_pending > 0 ? m_table.GetRecord(m_pending - 1).firstDay : m_lowestStart;
}

int32_t CDivisionPeriodesState::SpinMaximum() const
{
    // For the last period this reads the record behind it, so the table must hold one record more
    // than it has periods.
    return m_table.GetRecord(m_pending + 1).firstDay;
}

void CDivisionPeriodesState::Save(const Edits& edits)
{
    if (m_pending < 0)
        return;
    CPeriode& period = m_table.GetRecord(m_pending);
    // An empty title is skipped here; TypeTitle is the way to clear one.
    if (!edits.title.empty())
        period.title.SetText(edits.title);
    period.SetMonth(edits.month);
    period.holidayRate = edits.holidays ? kFull : Fract64();
    period.thirteenthRate = edits.thirteenth ? kFull : Fract64();
    // The current month counts only together with the holidays; without them it is stored as 0.
    period.currentMonth = edits.holidays && edits.currentMonth ? 1 : 0;
}

void CDivisionPeriodesState::Select(int k, const Edits& edits)
{
    Save(edits);
    // An index outside the table keeps the shown period, though its edits are already saved.
    if (k >= 0 && k < m_table.GetPeriodCount())
        m_pending = k;
}

void CDivisionPeriodesState::TypeTitle(const std::string& text)
{
    if (m_pending >= 0)
        m_table.GetRecord(m_pending).title.SetText(text);
}

bool CDivisionPeriodesState::LeaveStart(const std::string& text)
{
    int32_t day = 0;
    if (m_pending < 0 || ParseDateText(&m_dates, text.c_str(), day, kPivotYear) != 0)
        return false;
    // The table may adjust the day, so the returned one is used. For period 0 it also moves the
    // lowest start, to 20 days before it.
    day = m_table.MovePeriodStart(m_pending, day);
    if (m_pending == 0)
        m_lowestStart = day - 20;
    return true;
}

void CDivisionPeriodesState::ChooseDivision(int division)
{
    if (division < 0 || division >= DivisionCount())
        return;
    // Starts from the year's first day taken at construction, so a start moved by hand does not
    // shift the new table. The controls' values are not saved first, since the rebuild replaces
    // the periods.
    m_table.BuildPeriodTable(division, m_yearFirstDay);
    m_pending = 0;
}

void CDivisionPeriodesState::Add(const Edits& edits)
{
    Save(edits);
    // When the table refuses, the same period stays shown with its edits saved.
    if (m_table.AddPeriod())
        m_pending = m_table.GetPeriodCount() - 1;
}

void CDivisionPeriodesState::Remove(const Edits& edits)
{
    Save(edits);
    if (m_table.RemovePeriod())
        m_pending = m_table.GetPeriodCount() - 1;
}

void CDivisionPeriodesState::Accept(const Edits& edits)
{
    Save(edits);
}
