#include "kestromui/KestromWindows.h"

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
#include "kestrom/HelpDriver.h"
#include "kestromui/CArchiveChoiceDlg.h"
#include "kestromui/CArchiveSourceDlg.h"
#include "kestromui/CAskIfSaveDlg.h"
#include "kestromui/CBackupDetailsDlg.h"
#include "kestromui/CBackupDlg.h"
#include "kestromui/CProblemDescDlg.h"
#include "kestromui/CSafeSlotDlg.h"
#include "kestromui/CSendMailDlg.h"
#include "kestromui/CSosInfoDlg.h"
#include "kestromui/CSosRecoveryDlg.h"
#include "kestromui/CTargetFileDlg.h"
#include "kestromui/CWaitDlg.h"
#include "platformui/QtUi.h"

namespace {

constexpr unsigned kHelpBase = 0x20000;

// The dialog of the state type State, made by make(state, template, parent).
template <class State, class Make> void Register(platformui::QtUi& ui, int templateId, Make make)
{
    ui.RegisterDialog(
        templateId,
        [templateId, make](platform::DialogState& s, QWidget* parent) -> std::unique_ptr<QDialog> {
            auto* state = dynamic_cast<State*>(&s);
            if (!state)
                return nullptr;
            return make(*state, templateId, parent);
        });
}

template <class Dialog, class State> void RegisterPlain(platformui::QtUi& ui, int templateId)
{
    Register<State>(ui, templateId, [](State& state, int, QWidget* parent) {
        return std::make_unique<Dialog>(state, parent);
    });
}

template <class Dialog, class State> void RegisterWithTemplate(platformui::QtUi& ui, int templateId)
{
    Register<State>(ui, templateId, [](State& state, int t, QWidget* parent) {
        return std::make_unique<Dialog>(state, t, parent);
    });
}

}  // namespace

void InstallKestromWindows(platformui::QtUi& ui)
{
    ui.UseHelpSource([](int templateId) { return HelpRequest(kHelpBase + unsigned(templateId), 0) == 1; });
    for (int t = 201; t <= 205; ++t) {
        ui.RegisterView(t, [](platform::DialogState& s) -> std::unique_ptr<platform::DialogView> {
            auto* state = dynamic_cast<CWaitState*>(&s);
            if (!state)
                return nullptr;
            auto window = std::make_unique<CWaitDlg>(*state);
            window->show();
            return window;
        });
    }
    // It ends with the answer of the button pressed.
    RegisterPlain<CAskIfSaveDlg, CAskIfSaveState>(ui, CAskIfSaveState::kTemplate);
    RegisterPlain<CBackupDlg, CBackupDlgState>(ui, CBackupDlgState::kTemplate);
    RegisterPlain<CBackupDetailsDlg, CBackupDetailsState>(ui, CBackupDetailsState::kTemplate);
    RegisterPlain<CArchiveSourceDlg, CRestoreSourceState>(ui, CRestoreSourceState::kTemplate);
    for (int t : {CRestoreTargetState::kInteractiveTemplate, CRestoreTargetState::kKnownArchiveTemplate})
        RegisterWithTemplate<CTargetFileDlg, CRestoreTargetState>(ui, t);
    for (int t : {CArchiveChoiceState::kDiskTemplate, CArchiveChoiceState::kFolderTemplate})
        RegisterWithTemplate<CArchiveChoiceDlg, CArchiveChoiceState>(ui, t);
    RegisterPlain<CSendMailDlg, CSendMailState>(ui, CSendMailState::kTemplate);
    RegisterPlain<CProblemDescDlg, CProblemDescState>(ui, CProblemDescState::kTemplate);
    RegisterPlain<CSafeSlotDlg, CSafeSlotState>(ui, CSafeSlotState::kTemplate);
    RegisterPlain<CSosRecoveryDlg, CSosOpenState>(ui, CSosOpenState::kTemplate);
    RegisterPlain<CSosInfoDlg, CSosInfoState>(ui, CSosInfoState::kTemplate);
}
