#include "duzazore/app/ui/ProgramDialogs.h"

#include "duzazore/app/CDossierTravailState.h"
#include "duzazore/app/CSosOpenMruState.h"
#include "duzazore/app/CScreenFontState.h"
#include "duzazore/app/ui/CDossierTravailDlg.h"
#include "duzazore/app/ui/CDuzazoreView.h"
#include "duzazore/app/ui/CSosOpenDlg.h"
#include "platformui/QtUi.h"

#include <QFontDialog>

void InstallProgramDialogs(platformui::QtUi& ui)
{
    ui.RegisterModal<CDossierTravailState, CDossierTravailDlg>();
    ui.RegisterModal<CSosOpenMruState, CSosOpenDlg>();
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
