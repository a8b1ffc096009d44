#include "dalvo32ui/DalvoWindows.h"

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CGroupPeriodState.h"
#include "dalvo32/CGroupingState.h"
#include "dalvo32/CPostingErrorsState.h"
#include "dalvo32/CPostingInfoState.h"
#include "dalvo32/CRemotePostingState.h"
#include "dalvo32/CPostingState.h"
#include "dalvo32/CSortState.h"
#include "dalvo32/CUndoEntriesState.h"
#include "dalvo32/CViewEntriesState.h"
#include "dalvo32/CWarningState.h"
#include "dalvo32/DalvoHelp.h"
#include "dalvo32ui/CComptaFileDlg.h"
#include "dalvo32ui/CGroupPeriodDlg.h"
#include "dalvo32ui/CGroupingDlg.h"
#include "dalvo32ui/CPostingDlg.h"
#include "dalvo32ui/CSortDlg.h"
#include "dalvo32ui/CPostingErrorsDlg.h"
#include "dalvo32ui/CPostingInfoDlg.h"
#include "dalvo32ui/CRemotePostingDlg.h"
#include "dalvo32ui/CUndoEntriesDlg.h"
#include "dalvo32ui/CViewEntriesDlg.h"
#include "dalvo32ui/CWarningDlg.h"
#include "platformui/QtUi.h"

void InstallDalvoWindows(platformui::QtUi& ui)
{
    // The templates are the dialogs' help contexts.
    ui.UseHelpSource([](int templateId) { return dalvo::ShowHelp(unsigned(templateId)); });
    ui.RegisterModal<dalvo::CComptaFileState, CComptaFileDlg>();
    ui.RegisterModal<dalvo::CPostingState, CPostingDlg>();
    ui.RegisterModal<dalvo::CPostingErrorsState, CPostingErrorsDlg>();
    ui.RegisterModal<dalvo::CPostingInfoState, CPostingInfoDlg>();
    ui.RegisterModal<dalvo::CUndoEntriesState, CUndoEntriesDlg>();
    ui.RegisterModal<dalvo::CViewEntriesState, CViewEntriesDlg>();
    ui.RegisterModal<dalvo::CGroupingState, CGroupingDlg>();
    ui.RegisterModal<dalvo::CGroupPeriodState, CGroupPeriodDlg>();
    ui.RegisterModal<dalvo::CSortState, CSortDlg>();
    ui.RegisterModal<dalvo::CRemotePostingState, CRemotePostingDlg>();
    for (int t : {dalvo::CWarningState::kEarlierTemplate, dalvo::CWarningState::kUndoneTemplate}) {
        ui.RegisterDialog(t, [t](platform::DialogState& s, QWidget* parent) -> std::unique_ptr<QDialog> {
            auto* state = dynamic_cast<dalvo::CWarningState*>(&s);
            if (!state)
                return nullptr;
            return std::make_unique<CWarningDlg>(*state, t, parent);
        });
    }
}
