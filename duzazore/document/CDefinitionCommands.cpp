/*
 * Runs the commands that change a document's definitions, each through a dialog state filled from
 * the document. For the periods, holidays, company text, funds and passwords, writability is
 * tested after the dialog, so a read-only document can still be looked at. The periods, company
 * text and funds are also compared with the stored ones, and equal values end the command before
 * anything is written. Periods and holidays share CommitPeriods, which selects a valid period
 * before the change is announced. The tax tables differ: their dialog works on the document
 * itself.
 */
#include "duzazore/document/CDefinitionCommands.h"

#include <algorithm>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CAssuranceSheetState.h"
#include "duzazore/document/CDefinitionsGeneralesState.h"
#include "duzazore/document/CDivisionPeriodesState.h"
#include "duzazore/document/CDonneesEntrepriseState.h"
#include "duzazore/document/CFilePasswords.h"
#include "duzazore/document/CImpotSourceState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CJoursFeriesState.h"
#include "duzazore/document/CSuppressionEmployeState.h"
#include "duzazore/document/DocumentEquality.h"
#include "platform/UiService.h"

void CDefinitionCommands::CommitPeriods()
{
    m_document.SetModifiedFlag(1);
    // The new table may be shorter: with period index 12 shown and 12 periods left, index 11 is
    // selected. The lower bound of 0 below covers an empty table, where the count minus one is -1.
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
    // OK on the periods as they were leaves the file unmodified.
    CPeriodTable edited = state.Table();
    if (SameStoredPeriods(edited, m_document.GetPeriods()))
        return;
    m_document.GetPeriods() = edited;
    // The year is the year of the third period's start: a table moved to
    // another year moves the document's year, its first and last day.
    int year = 0, month = 0, day = 0;
    // The first period can start in the December before, since the dialog lets it begin 20 days
    // ahead of the year's first day: 12 December for 1 January. Its start would then name the
    // wrong year, so record 2 is read.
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
    // Unlike the periods, the holidays are not compared with the former ones: OK on a writable
    // document marks it modified.
    m_document.GetHolidays() = state.Holidays();
    CommitPeriods();
}

void CDefinitionCommands::OnDeleteEmployee()
{
    const std::string name = m_document.FormatEmployeeName(m_document.GetCurrentSet());
    if (name.empty() || !m_document.IsWritable())
        return;
    // Tested before the confirmation, so the user is not asked to confirm a deletion that is then
    // refused.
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

void CDefinitionCommands::OnCompanyData()
{
    rub::FieldId field = 0;
    // field is usable only when the lookup succeeds; otherwise the command ends without a dialog.
    if (!m_document.GetTable().FindByGralmSource(kCompanyTextSet, kCompanyTextRow, field))
        return;
    CValueSet* company = m_document.GetCompany();
    std::string text;
    company->GetText(text, field, -1, 0);
    CDonneesEntrepriseState state(text);
    // OK on the text as it was leaves the file unmodified.
    if (platform::Ui().RunDialog(CDonneesEntrepriseState::kTemplate, state) != platform::kOk ||
        !m_document.IsWritable() || state.m_text == text)
        return;
    // Uses the same field, -1 and 0 as the reading above, so the text goes back to where it came
    // from.
    company->SetText(state.m_text, field, -1, 0);
    m_document.NotifyDataChanged();
}

void CDefinitionCommands::OnDefinitions()
{
    const CDuzazoreDoc::Settings& settings = m_document.GetSettings();
    CDefinitionsGeneralesState state;
    // The stored flags are the reverse of the check boxes: 0 means the same base as AVS and shows
    // a checked box.
    state.m_acSameAsAvs = settings.acBaseFlag == 0;
    state.m_professionalSameAsAvs = settings.professionalBaseFlag == 0;
    state.m_alwaysSave = m_document.GetAlwaysSave();
    if (platform::Ui().RunDialog(CDefinitionsGeneralesState::kTemplate, state) != platform::kOk)
        return;
    // The views are refreshed only when the document answers true to the three values.
    if (m_document.StoreGeneralDefinitions(state.m_acSameAsAvs, state.m_professionalSameAsAvs,
                                           state.m_alwaysSave))
        m_document.RefreshViews();
}

void CDefinitionCommands::OnFunds()
{
    CDuzazoreDoc::Settings& settings = m_document.GetSettings();
    // The numbering runs across the lists: insuranceOption2 belongs to sickness and
    // insuranceOption1 to LPP. The comparison and the writing back below have to keep this
    // pairing.
    CAssuranceSheetState state(m_document.GetFunds(CDuzazoreDoc::kFundsSickness),
                               settings.insuranceOption2 != 0, m_document.GetFunds(CDuzazoreDoc::kFundsLpp),
                               settings.insuranceOption1 != 0, m_document.IsWritable());
    if (platform::Ui().RunDialog(CAssuranceSheetState::kTemplate, state) != platform::kOk ||
        !m_document.IsWritable())
        return;
    // OK on the funds as they were leaves the file unmodified.
    bool changed = (settings.insuranceOption2 != 0) != state.m_sickness.GetAnnualBase() ||
                   (settings.insuranceOption1 != 0) != state.m_lpp.GetAnnualBase();
    for (const auto& [editor, which] : {std::pair{&state.m_sickness, CDuzazoreDoc::kFundsSickness},
                                        std::pair{&state.m_lpp, CDuzazoreDoc::kFundsLpp}}) {
        // The editor writes into a scratch list, which leaves the document's list intact for the
        // comparison and for the return without changes.
        CAssuranceList edited;
        editor->CopyBack(edited);
        changed = changed || !SameStoredFunds(edited, m_document.GetFunds(which));
    }
    if (!changed)
        return;
    // One difference is enough to write both lists and both options back, and this happens only
    // once all comparisons are done.
    state.m_sickness.CopyBack(m_document.GetFunds(CDuzazoreDoc::kFundsSickness));
    state.m_lpp.CopyBack(m_document.GetFunds(CDuzazoreDoc::kFundsLpp));
    settings.insuranceOption2 = state.m_sickness.GetAnnualBase() ? 1 : 0;
    settings.insuranceOption1 = state.m_lpp.GetAnnualBase() ? 1 : 0;
    m_document.NotifyDataChanged();
}

void CDefinitionCommands::OnTaxTables()
{
    CImpotSourceState state(m_document.GetTaxTables(), m_document.IsWritable());
    // The dialog's result is not used, because edits may have reached the tables before a cancel;
    // IsChanged decides instead.
    platform::Ui().RunDialog(CImpotSourceState::kTemplate, state);
    if (!state.IsChanged())
        return;
    m_document.SetModifiedFlag(1);
    m_document.ScheduleAutosave(20);
}

void CDefinitionCommands::OnPasswords()
{
    CFilePasswords::Stored stored;
    // Copied out level by level, so a cancelled edit leaves the document's passwords as they were.
    for (int level = 0; level < 3; ++level)
        stored[size_t(level)] = m_document.GetPassword(CDuzazoreDoc::Password(level));
    if (!CFilePasswords::EditPasswords(stored) || !m_document.IsWritable())
        return;
    // All three levels are written back, changed or not, and the document is then marked modified.
    for (int level = 0; level < 3; ++level)
        m_document.SetPassword(CDuzazoreDoc::Password(level), stored[size_t(level)]);
    m_document.SetModifiedFlag(1);
}
