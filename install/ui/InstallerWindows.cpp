#include "install/ui/InstallerWindows.h"

#include "install/CInstallMessages.h"
#include "install/pages/CAgreementPageState.h"
#include "install/pages/CDiskState.h"
#include "install/pages/CDocumentsPageState.h"
#include "install/pages/CFolderPageState.h"
#include "install/pages/CInfoPageState.h"
#include "install/pages/CLanguageState.h"
#include "install/pages/CLastPageState.h"
#include "install/pages/CPersonalizePageState.h"
#include "install/pages/CPreviousInstallPageState.h"
#include "install/pages/CProgressState.h"
#include "install/pages/CSearchState.h"
#include "install/pages/CSuccessPageState.h"
#include "install/pages/CUpdatePageState.h"
#include "install/ui/CAgreementPage.h"
#include "install/ui/CDiskDlg.h"
#include "install/ui/CDocumentsPage.h"
#include "install/ui/CFolderPage.h"
#include "install/ui/CInfoPage.h"
#include "install/ui/CInstallPage.h"
#include "install/ui/CLanguageDlg.h"
#include "install/ui/CLastPage.h"
#include "install/ui/CPersonalizePage.h"
#include "install/ui/CPreviousInstallPage.h"
#include "install/ui/CProgressDlg.h"
#include "install/ui/CSearchDlg.h"
#include "install/ui/CSuccessPage.h"
#include "install/ui/CUpdatePage.h"
#include "platformui/QtUi.h"

void InstallInstallerWindows(platformui::QtUi& ui, const CInstallMessages& messages)
{
    ui.RegisterModal<CFolderPageState, CFolderPage>();
    ui.RegisterModal<CDocumentsPageState, CDocumentsPage>();
    ui.RegisterModal<CPersonalizePageState, CPersonalizePage>();
    ui.RegisterModal<CAgreementPageState, CAgreementPage>();
    ui.RegisterModal<CInfoPageState, CInfoPage>();
    ui.RegisterModal<CUpdatePageState, CUpdatePage>();
    ui.RegisterModal<CPreviousInstallPageState, CPreviousInstallPage>();
    ui.RegisterModal<CSuccessPageState, CSuccessPage>();
    ui.RegisterModal<CLastPageState, CLastPage>();
    ui.RegisterModal<CLanguageState, CLanguageDlg>();
    ui.RegisterModal<CDiskState, CDiskDlg>();
    ui.RegisterView(CProgressState::kTemplate,
                    [](platform::DialogState& s) -> std::unique_ptr<platform::DialogView> {
                        auto* state = dynamic_cast<CProgressState*>(&s);
                        if (!state)
                            return nullptr;
                        auto window = std::make_unique<CProgressDlg>(*state);
                        window->show();
                        return window;
                    });
    ui.RegisterView(CSearchState::kTemplate,
                    [&messages](platform::DialogState& s) -> std::unique_ptr<platform::DialogView> {
                        auto* state = dynamic_cast<CSearchState*>(&s);
                        if (!state)
                            return nullptr;
                        const int base = CSearchState::kTemplate * 100000;
                        auto window = std::make_unique<CSearchDlg>(*state, CInstallPage::Text(messages, base),
                                                                   CInstallPage::Text(messages, base + 110));
                        window->show();
                        return window;
                    });
}
