#include "duzazore/document/CDefinitionCommands.h"

#include <algorithm>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDivisionPeriodesState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CJoursFeriesState.h"
#include "duzazore/document/CSuppressionEmployeState.h"
#include "platform/UiService.h"

void CDefinitionCommands::CommitPeriods()
{
    m_document.SetModifiedFlag(1);
    const int period = std::min(m_document.GetCurrentPeriod(), m_document.GetPeriodCount() - 1);
    m_document.SelectEmployeePeriod(m_document.GetCurrentEmployee(), std::max(period, 0));
    m_document.NotifyDataChanged();
}

void CDefinitionCommands::OnPeriods()
{
    CDivisionPeriodesState state(m_document);
    if (platform::Ui().RunDialog(CDivisionPeriodesState::kTemplate, state) != platform::kOk ||
        !m_document.IsWritable())
        return;
    m_document.GetPeriods() = state.Table();
    // The year is the year of the third period's start: a table moved to
    // another year moves the document's year, its first and last day.
    int year = 0, month = 0, day = 0;
    DayNumberToDate(state.Table().GetRecord(2).firstDay, year, month, day);
    if (year != m_document.GetYear())
        m_document.SetYear(year);
    CommitPeriods();
}

void CDefinitionCommands::OnHolidays()
{
    CJoursFeriesState state(m_document);
    if (platform::Ui().RunDialog(CJoursFeriesState::kTemplate, state) != platform::kOk ||
        !m_document.IsWritable())
        return;
    m_document.GetHolidays() = state.Holidays();
    CommitPeriods();
}

void CDefinitionCommands::OnDeleteEmployee()
{
    const std::string name = m_document.FormatEmployeeName(m_document.GetCurrentSet());
    if (name.empty() || !m_document.IsWritable())
        return;
    if (m_document.CurrentEmployeeHasSalaries()) {
        platform::MessageBoxNumber(LangActiveTable(), kMsgHasSalaries, {name}, platform::Buttons::Ok,
                                   platform::Icon::Warning);
        return;
    }
    CSuppressionEmployeState state(name);
    if (platform::Ui().RunDialog(CSuppressionEmployeState::kTemplate, state) != platform::kOk)
        return;
    m_document.DeleteCurrentEmployee();
    m_document.NotifyDataChanged();
}
