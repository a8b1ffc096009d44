#include "ilvanter/ui/AssistWindows.h"

#include <memory>

#include "ilvanter/CAboutState.h"
#include "ilvanter/CAssistState.h"
#include "ilvanter/CDownloadState.h"
#include "ilvanter/CNetProblemState.h"
#include "ilvanter/ui/CAboutDlg.h"
#include "ilvanter/ui/CAssistDlg.h"
#include "ilvanter/ui/CDownloadDlg.h"
#include "ilvanter/ui/CNetProblemDlg.h"
#include "platformui/QtUi.h"

namespace ilvanter {

void InstallAssistWindows(platformui::QtUi& ui)
{
    ui.RegisterModal<CAssistState, CAssistDlg>();
    ui.RegisterModal<CDownloadState, CDownloadDlg>();
    ui.RegisterModal<CNetProblemState, CNetProblemDlg>();
    ui.RegisterDialog(CAboutState::kTemplate,
                      [](platform::DialogState&, QWidget* parent) -> std::unique_ptr<QDialog> {
                          return std::make_unique<CAboutDlg>(parent);
                      });
}

}  // namespace ilvanter
