#include "duzazore/app/ui/ProgramWindows.h"

#include "duzazore/app/CAboutState.h"
#include "duzazore/app/CDossierTravailState.h"
#include "duzazore/app/CFilePropState.h"
#include "duzazore/app/CModelChoiceState.h"
#include "duzazore/app/CSupportMsgState.h"
#include "duzazore/app/CNewDuzazoreState.h"
#include "duzazore/app/CNewYearState.h"
#include "duzazore/app/CSosOpenMruState.h"
#include "duzazore/app/CScreenFontState.h"
#include "duzazore/app/ui/CAboutDlg.h"
#include "duzazore/app/ui/CDossierTravailDlg.h"
#include "duzazore/app/ui/CDuzazoreView.h"
#include "duzazore/app/ui/CFilePropDlg.h"
#include "duzazore/app/ui/CModelChoiceDlg.h"
#include "duzazore/app/ui/CSupportMsgDlg.h"
#include "duzazore/app/ui/CNewDuzazoreDlg.h"
#include "duzazore/app/ui/CNewYearDlg.h"
#include "duzazore/app/ui/CNotesDlg.h"
#include "duzazore/core/CNotesState.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/app/ui/CSosOpenDlg.h"
#include "duzazore/app/ui/PayrollDialogs.h"
#include "kestromui/KestromWindows.h"
#include "platformui/QtUi.h"

#include <QFontDialog>

void InstallProgramWindows(platformui::QtUi& ui)
{
    InstallKestromWindows(ui);
    ui.UseHelpSource([](int templateId) {
        constexpr uint32_t kDialogHelp = 0x20000;
        constexpr int kShowTopic = 1;
        return ShowHelp(ProgramHelpFile(), kDialogHelp + uint32_t(templateId), kShowTopic);
    });
    InstallPayrollDialogs(ui);
    ui.RegisterModal<CDossierTravailState, CDossierTravailDlg>();
    ui.RegisterModal<CNewDuzazoreState, CNewDuzazoreDlg>();
    ui.RegisterDialog(CNewDuzazoreState::kSuiteTemplate,
                      [](platform::DialogState& s, QWidget* parent) -> std::unique_ptr<QDialog> {
                          auto* state = dynamic_cast<CNewDuzazoreState*>(&s);
                          if (!state)
                              return nullptr;
                          return std::make_unique<CNewDuzazoreDlg>(*state, parent);
                      });
    ui.RegisterModal<CNewYearState, CNewYearDlg>();
    ui.RegisterModal<CModelChoiceState, CModelChoiceDlg>();
    ui.RegisterModal<CNotesState, CNotesDlg>();
    ui.RegisterModal<CFilePropState, CFilePropDlg>();
    ui.RegisterModal<CSupportMsgState, CSupportMsgDlg>();
    ui.RegisterModal<CAboutState, CAboutDlg>();
    ui.RegisterModal<CSosOpenMruState, CSosOpenDlg>();
    ui.RegisterDialog(CScreenFontState::kTemplate,
                      [](platform::DialogState& s, QWidget* parent) -> std::unique_ptr<QDialog> {
                          auto* state = dynamic_cast<CScreenFontState*>(&s);
                          if (!state)
                              return nullptr;
                          auto dialog =
                              std::make_unique<QFontDialog>(CDuzazoreView::ScreenFont(state->m_font), parent);
                          QFontDialog* shown = dialog.get();
                          QObject::connect(shown, &QDialog::accepted, shown, [state, shown] {
                              state->m_font = CDuzazoreView::ToLogFont(shown->selectedFont());
                          });
                          return dialog;
                      });
}
