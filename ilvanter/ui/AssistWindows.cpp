#include "ilvanter/ui/AssistWindows.h"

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

namespace {

    int Answer(QDialog& dialog)
    {
        return dialog.exec() == QDialog::Accepted ? int(platform::kOk) : int(platform::kCancel);
    }

}  // namespace

void InstallAssistWindows(platformui::QtUi& ui)
{
    ui.RegisterModal<CAssistState, CAssistDlg>();
    ui.RegisterModal<CDownloadState, CDownloadDlg>();
    ui.RegisterDialog(CNetProblemState::kTemplate, [](platform::DialogState& s, QWidget* parent) {
        auto* state = dynamic_cast<CNetProblemState*>(&s);
        if (!state)
            return int(platform::kCancel);
        CNetProblemDlg dialog(*state, parent);
        return Answer(dialog);
    });
    ui.RegisterDialog(CAboutState::kTemplate, [](platform::DialogState&, QWidget* parent) {
        CAboutDlg dialog(parent);
        return Answer(dialog);
    });
}

}  // namespace ilvanter
