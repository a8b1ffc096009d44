#include "duzazore/app/ui/PayrollDialogs.h"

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
#include "duzazore/document/ui/CVideLangueDlg.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "duzazore/entry/CEspionState.h"
#include "duzazore/entry/CFaireTousState.h"
#include "duzazore/entry/CPostalChoiceState.h"
#include "duzazore/entry/ui/CCalcDebugDlg.h"
#include "duzazore/entry/ui/CCalculDlg.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "duzazore/entry/ui/CDefinitionsRubriquesDlg.h"
#include "duzazore/entry/ui/CFiltreRubriquesDlg.h"
#include "duzazore/entry/ui/CNouvelleRubriqueDlg.h"
#include "duzazore/entry/ui/CRaisonSalaireDlg.h"
#include "duzazore/entry/ui/CRemettreNomsDlg.h"
#include "duzazore/entry/ui/CEmplDataChoiceDlg.h"
#include "duzazore/entry/ui/CEspionDlg.h"
#include "duzazore/entry/ui/CChoixRubriqueDlg.h"
#include "duzazore/entry/ui/CImportRubriquesDlg.h"
#include "duzazore/entry/ui/CFaireTousDlg.h"
#include "duzazore/entry/ui/CPostalChoiceDlg.h"
#include "duzazore/exchange/CComptaDuzazoreState.h"
#include "duzazore/exchange/CComptaRubriquesState.h"
#include "duzazore/exchange/CDTADefState.h"
#include "duzazore/exchange/CDTAListState.h"
#include "duzazore/exchange/CPaiementState.h"
#include "duzazore/exchange/ui/CComptaDuzazoreDlg.h"
#include "duzazore/exchange/ui/CComptaRubriquesDlg.h"
#include "duzazore/exchange/ui/CDTADefDlg.h"
#include "duzazore/exchange/ui/CDTAListDlg.h"
#include "duzazore/exchange/ui/ExportWindows.h"
#include "duzazore/exchange/ui/CPaiementDlg.h"
#include "duzazore/document/ui/CChoixImpressionDlg.h"
#include "duzazore/document/ui/CChoixPresentationDlg.h"
#include "duzazore/document/ui/CRemplacePresentationDlg.h"
#include "duzazore/layout/ui/CAspectRectangleDlg.h"
#include "duzazore/layout/ui/CCumulEmployesDlg.h"
#include "duzazore/layout/ui/CFiltreIndemnitesDlg.h"
#include "duzazore/layout/ui/CFormatDateDlg.h"
#include "duzazore/layout/ui/CFormatRubriqueDlg.h"
#include "duzazore/layout/ui/CGrilleDlg.h"
#include "duzazore/layout/ui/CImpressionPresentationDlg.h"
#include "duzazore/layout/ui/CPeriodeCumulDlg.h"
#include "duzazore/layout/ui/CPresTypeDlg.h"
#include "duzazore/document/ui/CAssuranceSheetDlg.h"
#include "duzazore/document/ui/CDefinitionsGeneralesDlg.h"
#include "duzazore/document/ui/CDonneesEntrepriseDlg.h"
#include "duzazore/document/ui/CImpotSourceDlg.h"
#include "duzazore/document/ui/CDivisionPeriodesDlg.h"
#include "duzazore/document/ui/CJoursFeriesDlg.h"
#include "duzazore/document/ui/CMotDePasseDlg.h"
#include "duzazore/document/ui/CMotsDePasseDlg.h"
#include "duzazore/document/ui/CNouveauNomDlg.h"
#include "duzazore/document/ui/CRenommerDlg.h"
#include "duzazore/document/ui/CSuppressionEmployeDlg.h"
#include "duzazore/document/ui/COldFileDlg.h"
#include "duzazore/document/ui/CRecalcDlg.h"
#include "duzazore/document/ui/CRepriseDlg.h"
#include "duzazore/document/ui/CRubriquesPersonnellesDlg.h"
#include "duzazore/document/ui/CSalaryChangeDlg.h"
#include "platform/UiService.h"
#include "platformui/DialogParent.h"
#include "platformui/QtUi.h"

void InstallPayrollDialogs(platformui::QtUi& ui)
{
    ui.RegisterModal<CMotDePasseState, CMotDePasseDlg>();
    ui.RegisterModal<CMotsDePasseState, CMotsDePasseDlg>();
    ui.RegisterModal<COldFileDlgState, COldFileDlg>();
    ui.RegisterModal<CNouveauNomState, CNouveauNomDlg>();
    ui.RegisterModal<CRenommerState, CRenommerDlg>();
    ui.RegisterModal<CDivisionPeriodesState, CDivisionPeriodesDlg>();
    ui.RegisterModal<CJoursFeriesState, CJoursFeriesDlg>();
    ui.RegisterModal<CSuppressionEmployeState, CSuppressionEmployeDlg>();
    ui.RegisterModal<CAssuranceSheetState, CAssuranceSheetDlg>();
    ui.RegisterModal<CDefinitionsGeneralesState, CDefinitionsGeneralesDlg>();
    ui.RegisterModal<CDonneesEntrepriseState, CDonneesEntrepriseDlg>();
    ui.RegisterModal<CImpotSourceState, CImpotSourceDlg>();
    ui.RegisterModal<CVideLangueState, CVideLangueDlg>();
    ui.RegisterModal<CDataSheet, CDataSheetDlg>();
    ui.RegisterModal<CPostalChoiceState, CPostalChoiceDlg>();
    ui.RegisterModal<CEmplDataChoiceState, CEmplDataChoiceDlg>();
    ui.RegisterModal<CFaireTousState, CFaireTousDlg>();
    ui.RegisterModal<CPaiementState, CPaiementDlg>();
    ui.RegisterModal<CDTAListState, CDTAListDlg>();
    ui.RegisterModal<CDTADefState, CDTADefDlg>();
    InstallExportWindows(ui);
    ui.RegisterModal<CComptaRubriquesState, CComptaRubriquesDlg>();
    ui.RegisterModal<CComptaDuzazoreState, CComptaDuzazoreDlg>();
    ui.RegisterModal<CCalculState, CCalculDlg>();
    ui.RegisterModal<CDefinitionsRubriquesState, CDefinitionsRubriquesDlg>();
    ui.RegisterModal<CFiltreRubriquesState, CFiltreRubriquesDlg>();
    ui.RegisterModal<CNouvelleRubriqueState, CNouvelleRubriqueDlg>();
    ui.RegisterModal<CRaisonSalaireState, CRaisonSalaireDlg>();
    ui.RegisterModal<CRemettreNomsState, CRemettreNomsDlg>();
    ui.RegisterModal<CCalcDebugState, CCalcDebugDlg>();
    ui.RegisterModal<CChoixImpressionState, CChoixImpressionDlg>();
    ui.RegisterModal<CChoixPresentationState, CChoixPresentationDlg>();
    ui.RegisterModal<CRemplacePresentationState, CRemplacePresentationDlg>();
    ui.RegisterModal<CImpressionPresentationState, CImpressionPresentationDlg>();
    ui.RegisterModal<CEspionState, CEspionDlg>();
    ui.RegisterModal<CChoixRubriqueState, CChoixRubriqueDlg>();
    ui.RegisterModal<CImportRubriquesState, CImportRubriquesDlg>();
    ui.RegisterModal<CPresTypeState, CPresTypeDlg>();
    ui.RegisterModal<CPeriodeCumulState, CPeriodeCumulDlg>();
    ui.RegisterModal<CCumulEmployesState, CCumulEmployesDlg>();
    ui.RegisterModal<CGrilleState, CGrilleDlg>();
    ui.RegisterModal<CFormatDateState, CFormatDateDlg>();
    ui.RegisterModal<CAspectRectangleState, CAspectRectangleDlg>();
    ui.RegisterModal<CFormatRubriqueState, CFormatRubriqueDlg>();
    ui.RegisterModal<CFiltreIndemnitesState, CFiltreIndemnitesDlg>();
    ui.RegisterModal<CRubriquesPersonnellesState, CRubriquesPersonnellesDlg>();
    CSalaryChangeDlg::Install();
    ui.RegisterView(CRepriseDlgState::kTemplate,
                    [](platform::DialogState& s) -> std::unique_ptr<platform::DialogView> {
                        auto* state = dynamic_cast<CRepriseDlgState*>(&s);
                        if (!state)
                            return nullptr;
                        // Centred over the window the document is opened from.
                        auto window = std::make_unique<CRepriseDlg>(*state, platformui::DialogParent());
                        window->show();
                        return window;
                    });
    ui.RegisterView(CRecalcDlgState::kTemplate,
                    [](platform::DialogState& s) -> std::unique_ptr<platform::DialogView> {
                        auto* state = dynamic_cast<CRecalcDlgState*>(&s);
                        if (!state)
                            return nullptr;
                        auto window = std::make_unique<CRecalcDlg>(*state);
                        window->show();
                        return window;
                    });
}
