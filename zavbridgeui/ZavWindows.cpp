#include "zavbridgeui/ZavWindows.h"

#include "platform/UiService.h"
#include "platformui/QtUi.h"
#include "zavbridge/CZavAskState.h"
#include "zavbridge/CZavBvrState.h"
#include "zavbridge/CZavContractsState.h"
#include "zavbridge/CZavNoContractState.h"
#include "zavbridge/CZavNewPasswordState.h"
#include "zavbridge/CZavPasswordState.h"
#include "zavbridge/CZavPaymentsState.h"
#include "zavbridge/ZavHelp.h"
#include "zavbridgeui/CZavAskDlg.h"
#include "zavbridgeui/CZavBvrDlg.h"
#include "zavbridgeui/CZavContractsDlg.h"
#include "zavbridgeui/CZavNoContractDlg.h"
#include "zavbridgeui/CZavNewPasswordDlg.h"
#include "zavbridgeui/CZavPasswordDlg.h"
#include "zavbridgeui/CZavPaymentsDlg.h"

namespace {

// The dialog of the state type State; it ends with its own answer (6 or 7
// for 133, done() with 6 for 132).
template <class State, class Dialog> void Register(platformui::QtUi& ui)
{
    ui.RegisterDialog(State::kDialogId,
                      [](platform::DialogState& s, QWidget* parent) -> std::unique_ptr<QDialog> {
                          auto* state = dynamic_cast<State*>(&s);
                          if (!state)
                              return nullptr;
                          return std::make_unique<Dialog>(*state, parent);
                      });
}

}  // namespace

void InstallZavWindows(platformui::QtUi& ui)
{
    ui.UseHelpSource([](int dialogId) {
        const std::string topic = zav::ZavDialogTopic(dialogId);
        if (topic.empty() || zav::ZavTestHelpFile() == 0)
            return false;
        zav::ZavOpenHelpFile(topic);
        return true;
    });
    Register<zav::CZavAskState, CZavAskDlg>(ui);
    Register<zav::CZavPasswordState, CZavPasswordDlg>(ui);
    Register<zav::CZavNewPasswordState, CZavNewPasswordDlg>(ui);
    Register<zav::CZavPaymentsState, CZavPaymentsDlg>(ui);
    Register<zav::CZavBvrState, CZavBvrDlg>(ui);
    Register<zav::CZavContractsState, CZavContractsDlg>(ui);
    Register<zav::CZavNoContractState, CZavNoContractDlg>(ui);
}
