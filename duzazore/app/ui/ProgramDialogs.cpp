#include "duzazore/app/ui/ProgramDialogs.h"

#include "duzazore/app/CDossierTravailState.h"
#include "duzazore/app/CSosOpenMruState.h"
#include "duzazore/app/CScreenFontState.h"
#include "duzazore/app/ui/CDossierTravailDlg.h"
#include "duzazore/app/ui/CDuzazoreView.h"
#include "duzazore/app/ui/CSosOpenDlg.h"
#include "platformui/QtUi.h"

#include <QFontDialog>

namespace {

template <class State, class Dialog> void Register(platformui::QtUi& ui)
{
    ui.RegisterDialog(State::kTemplate, [](platform::DialogState& s, QWidget* parent) {
        auto* state = dynamic_cast<State*>(&s);
        if (!state)
            return int(platform::kCancel);
        Dialog dialog(*state, parent);
        return dialog.exec() == QDialog::Accepted ? int(platform::kOk) : int(platform::kCancel);
    });
}

}  // namespace

void InstallProgramDialogs(platformui::QtUi& ui)
{
    Register<CDossierTravailState, CDossierTravailDlg>(ui);
    Register<CSosOpenMruState, CSosOpenDlg>(ui);
    ui.RegisterDialog(CScreenFontState::kTemplate, [](platform::DialogState& s, QWidget* parent) {
        auto* state = dynamic_cast<CScreenFontState*>(&s);
        if (!state)
            return int(platform::kCancel);
        QFontDialog dialog(CDuzazoreView::ScreenFont(state->m_font), parent);
        if (dialog.exec() != QDialog::Accepted)
            return int(platform::kCancel);
        state->m_font = CDuzazoreView::ToLogFont(dialog.selectedFont());
        return int(platform::kOk);
    });
}
