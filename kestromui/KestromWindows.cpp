#include "kestromui/KestromWindows.h"

#include "kestrom/CAskIfSaveState.h"
#include "kestrom/CWaitState.h"
#include "kestromui/CAskIfSaveDlg.h"
#include "kestromui/CWaitDlg.h"
#include "platformui/QtUi.h"

void InstallKestromWindows(platformui::QtUi& ui)
{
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
    ui.RegisterDialog(CAskIfSaveState::kTemplate, [](platform::DialogState& s, QWidget* parent) {
        auto* state = dynamic_cast<CAskIfSaveState*>(&s);
        if (!state)
            return int(platform::kCancel);
        CAskIfSaveDlg dialog(*state, parent);
        return dialog.exec();
    });
}
