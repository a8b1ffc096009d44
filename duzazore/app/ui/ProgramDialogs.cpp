#include "duzazore/app/ui/ProgramDialogs.h"

#include "duzazore/app/CDossierTravailState.h"
#include "duzazore/app/ui/CDossierTravailDlg.h"
#include "platformui/QtUi.h"

void InstallProgramDialogs(platformui::QtUi& ui)
{
    ui.RegisterDialog(CDossierTravailState::kTemplate, [](platform::DialogState& s, QWidget* parent) {
        auto* state = dynamic_cast<CDossierTravailState*>(&s);
        if (!state)
            return int(platform::kCancel);
        CDossierTravailDlg dialog(*state, parent);
        return dialog.exec() == QDialog::Accepted ? int(platform::kOk) : int(platform::kCancel);
    });
}
