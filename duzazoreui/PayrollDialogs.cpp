/*
 * Ties the payroll program's dialog states to the Qt windows that show them, so that code holding
 * only a state can have its dialog opened through the UI service. Most pairs are registered by
 * type alone; the recalculation dialog has a factory of its own, and the salary change dialog
 * installs itself. Two helpers build widgets whose object names are their control numbers.
 */
#include "duzazoreui/PayrollDialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CMotDePasseState.h"
#include "duzazore/document/CMotsDePasseState.h"
#include "duzazore/document/COldFileDlgState.h"
#include "duzazore/document/CRecalcDlgState.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "duzazore/entry/CFaireTousState.h"
#include "duzazore/entry/CPostalChoiceState.h"
#include "duzazoreui/CDataSheetDlg.h"
#include "duzazoreui/CEmplDataChoiceDlg.h"
#include "duzazoreui/CFaireTousDlg.h"
#include "duzazoreui/CPostalChoiceDlg.h"
#include "duzazoreui/CMotDePasseDlg.h"
#include "duzazoreui/CMotsDePasseDlg.h"
#include "duzazoreui/COldFileDlg.h"
#include "duzazoreui/CRecalcDlg.h"
#include "duzazoreui/CSalaryChangeDlg.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"
#include "platformui/QtUi.h"

void InstallPayrollDialogs(platformui::QtUi& ui)
{
    ui.RegisterModal<CMotDePasseState, CMotDePasseDlg>();
    ui.RegisterModal<CMotsDePasseState, CMotsDePasseDlg>();
    ui.RegisterModal<COldFileDlgState, COldFileDlg>();
    ui.RegisterModal<CDataSheet, CDataSheetDlg>();
    ui.RegisterModal<CPostalChoiceState, CPostalChoiceDlg>();
    ui.RegisterModal<CEmplDataChoiceState, CEmplDataChoiceDlg>();
    ui.RegisterModal<CFaireTousState, CFaireTousDlg>();
    CSalaryChangeDlg::Install();
    // Registered as a view: the window is shown at once and handed to the caller, who owns it from
    // then on. A state of another type yields null before any window is made.
    ui.RegisterView(CRecalcDlgState::kTemplate,
                    [](platform::DialogState& s) -> std::unique_ptr<platform::DialogView> {
                        auto* state = dynamic_cast<CRecalcDlgState*>(&s);
                        if (!state)
                            return nullptr;
                        auto window = std::make_unique<CRecalcDlg>(*state);
                        window->show();
                        return window;
                    });
}

// The dialog is the edit's parent and deletes it; the object name lets it be found by its number.
QLineEdit* AddMaskedEdit(QDialog* dialog, QVBoxLayout* layout, int id)
{
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(QString::number(id));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMinimumWidth(220);
    layout->addWidget(edit);
    return edit;
}

// The row has no parent yet, so the caller must add it to a layout of the dialog. The buttons
// belong to the dialog from the start.
QHBoxLayout* OkCancelRow(QDialog* dialog, int templateId)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int id : {int(platform::kOk), int(platform::kCancel)}) {
        // The text number joins template and button: template 130 gives 13000001 for OK and
        // 13000002 for Annuler.
        auto* button = new QPushButton(platformui::ToQt(LangString(templateId * 100000 + id)), dialog);
        button->setObjectName(QString::number(id));
        if (id == platform::kOk) {
            // Enter in the dialog then works as a click on OK.
            button->setDefault(true);
            QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
        } else {
            QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
        }
        row->addWidget(button);
    }
    return row;
}
