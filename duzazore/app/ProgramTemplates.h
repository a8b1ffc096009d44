#pragma once
// Every template the payroll program can ask the UI service for: the modal
// dialogs (RunDialog), the modeless windows (OpenView) and the viewers the
// windows install by callback. The program installs a window for each; the
// tests check that each opens, and the scripted UI of the headless tests
// refuses any other.
#include <iterator>
#include <set>

#include "duzazore/app/CAboutState.h"
#include "duzazore/app/CDossierTravailState.h"
#include "duzazore/app/CFilePropState.h"
#include "duzazore/app/CModelChoiceState.h"
#include "duzazore/app/CNewDuzazoreState.h"
#include "duzazore/app/CNewYearState.h"
#include "duzazore/app/CScreenFontState.h"
#include "duzazore/app/CSosOpenMruState.h"
#include "duzazore/app/CSupportMsgState.h"
#include "duzazore/core/CNotesState.h"
#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/CChoixPresentationState.h"
#include "duzazore/document/CRemplacePresentationState.h"
#include "duzazore/layout/CAspectRectangleState.h"
#include "duzazore/layout/CCumulEmployesState.h"
#include "duzazore/layout/CFiltreIndemnitesState.h"
#include "duzazore/layout/CFormatDateState.h"
#include "duzazore/layout/CFormatRubriqueState.h"
#include "duzazore/layout/CGrilleState.h"
#include "duzazore/layout/CPeriodeCumulState.h"
#include "duzazore/layout/CPresTypeState.h"
#include "duzazore/document/CAssuranceSheetState.h"
#include "duzazore/document/CDefinitionsGeneralesState.h"
#include "duzazore/document/CDonneesEntrepriseState.h"
#include "duzazore/document/CImpotSourceState.h"
#include "duzazore/document/CVideLangueState.h"
#include "duzazore/document/CDivisionPeriodesState.h"
#include "duzazore/document/CJoursFeriesState.h"
#include "duzazore/document/CMotDePasseState.h"
#include "duzazore/document/CMotsDePasseState.h"
#include "duzazore/document/CNouveauNomState.h"
#include "duzazore/document/CRenommerState.h"
#include "duzazore/document/CSuppressionEmployeState.h"
#include "duzazore/document/COldFileDlgState.h"
#include "duzazore/document/CRecalcDlgState.h"
#include "duzazore/document/CRepriseDlgState.h"
#include "duzazore/document/CRubriquesPersonnellesState.h"
#include "duzazore/document/CSalaryChangeReport.h"
#include "duzazore/calc/CCalcDebugState.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/CChoixRubriqueState.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CDefinitionsRubriquesState.h"
#include "duzazore/entry/CFiltreRubriquesState.h"
#include "duzazore/entry/CImportRubriquesState.h"
#include "duzazore/entry/CNouvelleRubriqueState.h"
#include "duzazore/entry/CRaisonSalaireState.h"
#include "duzazore/entry/CRemettreNomsState.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "duzazore/entry/CEspionState.h"
#include "duzazore/entry/CFaireTousState.h"
#include "duzazore/entry/CPostalChoiceState.h"
#include "duzazore/exchange/CAvsExportState.h"
#include "duzazore/exchange/CComptaDuzazoreState.h"
#include "duzazore/exchange/CComptaRubriquesState.h"
#include "duzazore/exchange/CExportChoiceState.h"
#include "duzazore/exchange/CExportModeState.h"
#include "duzazore/exchange/CExportModelState.h"
#include "duzazore/exchange/CExportModelChoiceState.h"
#include "duzazore/exchange/CImportDefinitionState.h"
#include "duzazore/exchange/CImportDuzazoreState.h"
#include "duzazore/exchange/CImportEmployesState.h"
#include "duzazore/exchange/CImportQuestionState.h"
#include "duzazore/exchange/CDTADefState.h"
#include "duzazore/exchange/CDTAListState.h"
#include "duzazore/exchange/CPaiementState.h"
#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CGroupPeriodState.h"
#include "dalvo32/CGroupingState.h"
#include "dalvo32/CPostingErrorsState.h"
#include "dalvo32/CPostingInfoState.h"
#include "dalvo32/CPostingState.h"
#include "dalvo32/CRemotePostingState.h"
#include "dalvo32/CSortState.h"
#include "dalvo32/CUndoEntriesState.h"
#include "dalvo32/CViewEntriesState.h"
#include "dalvo32/CWarningState.h"
#include "kestrom/CArchiveChoiceState.h"
#include "kestrom/CAskIfSaveState.h"
#include "kestrom/CBackupDetailsState.h"
#include "kestrom/CBackupDlgState.h"
#include "kestrom/CProblemDescState.h"
#include "kestrom/CRestoreSourceState.h"
#include "kestrom/CRestoreTargetState.h"
#include "kestrom/CSafeSlotState.h"
#include "kestrom/CSendMailState.h"
#include "kestrom/CSosInfoState.h"
#include "kestrom/CSosOpenState.h"
#include "kestrom/CWaitState.h"

struct ProgramTemplate {
    enum Kind { kDialog, kView, kViewer };
    int id;
    Kind kind;
};

inline constexpr ProgramTemplate kProgramTemplates[] = {
    // The shared library's.
    {CWaitState::kOperationTemplate, ProgramTemplate::kView},
    {CWaitState::kCountTemplate, ProgramTemplate::kView},
    {CWaitState::kFileTemplate, ProgramTemplate::kView},
    {CWaitState::kTimerTemplate, ProgramTemplate::kView},
    {CWaitState::kProgressTemplate, ProgramTemplate::kView},
    {CAskIfSaveState::kTemplate, ProgramTemplate::kDialog},
    {CBackupDlgState::kTemplate, ProgramTemplate::kDialog},
    {CBackupDetailsState::kTemplate, ProgramTemplate::kDialog},
    {CRestoreSourceState::kTemplate, ProgramTemplate::kDialog},
    {CRestoreTargetState::kInteractiveTemplate, ProgramTemplate::kDialog},
    {CRestoreTargetState::kKnownArchiveTemplate, ProgramTemplate::kDialog},
    {CArchiveChoiceState::kDiskTemplate, ProgramTemplate::kDialog},
    {CArchiveChoiceState::kFolderTemplate, ProgramTemplate::kDialog},
    {CSendMailState::kTemplate, ProgramTemplate::kDialog},
    {CProblemDescState::kTemplate, ProgramTemplate::kDialog},
    {CSafeSlotState::kTemplate, ProgramTemplate::kDialog},
    {CSosOpenState::kTemplate, ProgramTemplate::kDialog},
    {CSosInfoState::kTemplate, ProgramTemplate::kDialog},
    // The payroll program's.
    {CMotDePasseState::kTemplate, ProgramTemplate::kDialog},
    {CMotsDePasseState::kTemplate, ProgramTemplate::kDialog},
    {COldFileDlgState::kTemplate, ProgramTemplate::kDialog},
    {CNouveauNomState::kTemplate, ProgramTemplate::kDialog},
    {CRenommerState::kTemplate, ProgramTemplate::kDialog},
    {CDivisionPeriodesState::kTemplate, ProgramTemplate::kDialog},
    {CJoursFeriesState::kTemplate, ProgramTemplate::kDialog},
    {CSuppressionEmployeState::kTemplate, ProgramTemplate::kDialog},
    {CAssuranceSheetState::kTemplate, ProgramTemplate::kDialog},
    {CDefinitionsGeneralesState::kTemplate, ProgramTemplate::kDialog},
    {CDonneesEntrepriseState::kTemplate, ProgramTemplate::kDialog},
    {CImpotSourceState::kTemplate, ProgramTemplate::kDialog},
    {CVideLangueState::kTemplate, ProgramTemplate::kDialog},
    {CRecalcDlgState::kTemplate, ProgramTemplate::kView},
    {CRepriseDlgState::kTemplate, ProgramTemplate::kView},
    {CRubriquesPersonnellesState::kTemplate, ProgramTemplate::kDialog},
    {CChoixImpressionState::kTemplate, ProgramTemplate::kDialog},
    {CChoixPresentationState::kTemplate, ProgramTemplate::kDialog},
    {CRemplacePresentationState::kTemplate, ProgramTemplate::kDialog},
    {CImpressionPresentationState::kTemplate, ProgramTemplate::kDialog},
    {CPresTypeState::kTemplate, ProgramTemplate::kDialog},
    {CPeriodeCumulState::kTemplate, ProgramTemplate::kDialog},
    {CCumulEmployesState::kTemplate, ProgramTemplate::kDialog},
    {CGrilleState::kTemplate, ProgramTemplate::kDialog},
    {CFormatDateState::kTemplate, ProgramTemplate::kDialog},
    {CAspectRectangleState::kTemplate, ProgramTemplate::kDialog},
    {CFormatRubriqueState::kTemplate, ProgramTemplate::kDialog},
    {CFiltreIndemnitesState::kTemplate, ProgramTemplate::kDialog},
    {CDataSheet::kTemplate, ProgramTemplate::kDialog},
    {CPostalChoiceState::kTemplate, ProgramTemplate::kDialog},
    {CEmplDataChoiceState::kTemplate, ProgramTemplate::kDialog},
    {CFaireTousState::kTemplate, ProgramTemplate::kDialog},
    {CCalculState::kTemplate, ProgramTemplate::kDialog},
    {CDefinitionsRubriquesState::kTemplate, ProgramTemplate::kDialog},
    {CFiltreRubriquesState::kTemplate, ProgramTemplate::kDialog},
    {CNouvelleRubriqueState::kTemplate, ProgramTemplate::kDialog},
    {CRaisonSalaireState::kTemplate, ProgramTemplate::kDialog},
    {CRemettreNomsState::kTemplate, ProgramTemplate::kDialog},
    {CCalcDebugState::kTemplate, ProgramTemplate::kDialog},
    {CEspionState::kTemplate, ProgramTemplate::kDialog},
    {CChoixRubriqueState::kTemplate, ProgramTemplate::kDialog},
    {CImportRubriquesState::kTemplate, ProgramTemplate::kDialog},
    {CDossierTravailState::kTemplate, ProgramTemplate::kDialog},
    {CNewDuzazoreState::kTemplate, ProgramTemplate::kDialog},
    {CNewDuzazoreState::kSuiteTemplate, ProgramTemplate::kDialog},
    {CNewYearState::kTemplate, ProgramTemplate::kDialog},
    {CModelChoiceState::kTemplate, ProgramTemplate::kDialog},
    {CNotesState::kTemplate, ProgramTemplate::kDialog},
    {CFilePropState::kTemplate, ProgramTemplate::kDialog},
    {CSupportMsgState::kTemplate, ProgramTemplate::kDialog},
    {CAboutState::kTemplate, ProgramTemplate::kDialog},
    {CSosOpenMruState::kTemplate, ProgramTemplate::kDialog},
    {CScreenFontState::kTemplate, ProgramTemplate::kDialog},
    {CPaiementState::kTemplate, ProgramTemplate::kDialog},
    {CDTAListState::kTemplate, ProgramTemplate::kDialog},
    {CDTADefState::kTemplate, ProgramTemplate::kDialog},
    {CAvsExportState::kTemplate, ProgramTemplate::kDialog},
    {CComptaRubriquesState::kTemplate, ProgramTemplate::kDialog},
    {CComptaDuzazoreState::kTemplate, ProgramTemplate::kDialog},
    {CExportChoiceState::kTemplate, ProgramTemplate::kDialog},
    {CExportModeState::kTemplate, ProgramTemplate::kDialog},
    {CExportModelState::kTemplate, ProgramTemplate::kDialog},
    {CExportModelChoiceState::kTemplate, ProgramTemplate::kDialog},
    {CImportDefinitionState::kTemplate, ProgramTemplate::kDialog},
    {CImportDuzazoreState::kTemplate, ProgramTemplate::kDialog},
    {CImportEmployesState::kTemplate, ProgramTemplate::kDialog},
    {CImportQuestionState::kTemplate, ProgramTemplate::kDialog},
    {int(CSalaryChangeReport::kTemplate), ProgramTemplate::kViewer},
    // The posting library's, under its own range (help context numbers).
    {dalvo::CComptaFileState::kTemplate, ProgramTemplate::kDialog},
    {dalvo::CPostingState::kTemplate, ProgramTemplate::kDialog},
    {dalvo::CSortState::kTemplate, ProgramTemplate::kDialog},
    {dalvo::CViewEntriesState::kTemplate, ProgramTemplate::kDialog},
    {dalvo::CGroupPeriodState::kTemplate, ProgramTemplate::kDialog},
    {dalvo::CPostingErrorsState::kTemplate, ProgramTemplate::kDialog},
    {dalvo::CWarningState::kEarlierTemplate, ProgramTemplate::kDialog},
    {dalvo::CGroupingState::kTemplate, ProgramTemplate::kDialog},
    {dalvo::CUndoEntriesState::kTemplate, ProgramTemplate::kDialog},
    {dalvo::CPostingInfoState::kTemplate, ProgramTemplate::kDialog},
    {dalvo::CWarningState::kUndoneTemplate, ProgramTemplate::kDialog},
    {dalvo::CRemotePostingState::kTemplate, ProgramTemplate::kDialog},
};

// The suite's open-document library's windows, which the library registers
// itself when the suite mode loads it.
inline constexpr int kSuiteLibraryTemplates[] = {0x40000 + 129, 0x40000 + 130, 0x40000 + 131, 0x40000 + 132};

// The numbers of the templates the UI service is asked for (viewers aside).
inline std::set<int> ProgramTemplateIds()
{
    std::set<int> ids(std::begin(kSuiteLibraryTemplates), std::end(kSuiteLibraryTemplates));
    for (const ProgramTemplate& t : kProgramTemplates) {
        if (t.kind != ProgramTemplate::kViewer)
            ids.insert(t.id);
    }
    return ids;
}
