// The entry point through which the open-document library registers these
// windows with the program's UI service, under 0x40000 + their template.
#include <QDialog>

#include "platformui/QtUi.h"
#include "quillfen/CSuiteNewYearState.h"
#include "quillfen/CSuiteOpenState.h"
#include "quillfen/QuillfenTemplates.h"
#include "quillfenui/CSuiteNewYearDlg.h"
#include "quillfenui/CSuiteOpenDlg.h"

namespace {

template <class State, class Dialog> void Register(platformui::QtUi& ui, int frenchTemplate)
{
    for (int t : {frenchTemplate, frenchTemplate + 1})
        ui.RegisterDialog(quillfen::kWindowBase + t,
                          [](platform::DialogState& s, QWidget* parent) -> std::unique_ptr<QDialog> {
                              auto* state = dynamic_cast<State*>(&s);
                              if (!state)
                                  return nullptr;
                              return std::make_unique<Dialog>(*state, parent);
                          });
}

}  // namespace

extern "C" void QuillfenInstallWindows(platform::UiService* ui)
{
    auto* qt = dynamic_cast<platformui::QtUi*>(ui);
    if (qt == nullptr || qt->HasDialog(quillfen::kWindowBase + quillfen::CSuiteOpenState::kFrench))
        return;
    Register<quillfen::CSuiteOpenState, CSuiteOpenDlg>(*qt, quillfen::CSuiteOpenState::kFrench);
    Register<quillfen::CSuiteNewYearState, CSuiteNewYearDlg>(*qt, quillfen::CSuiteNewYearState::kFrench);
}
