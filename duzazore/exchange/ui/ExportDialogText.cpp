/*
 * Looks up the texts of the exchange dialogs and builds their common button row.
 */
#include "duzazore/exchange/ui/ExportDialogText.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "duzazore/core/CLangState.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

// Template 1616 with control 0 gives string 161600000.
QString ExportText(int templateId, int control)
{
    return platformui::ToQt(LangString(unsigned(templateId) * 100000u + unsigned(control)));
}

// The dialog owns the box, but the caller must put it in a layout. OK and Cancel use strings
// shared by all templates. Both slots are virtual, so OK runs a dialog's own accept.
QDialogButtonBox* ExportOkCancel(QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok =
        buttons->addButton(platformui::ToQt(LangString(platform::kOk)), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(platform::kOk));
    ok->setDefault(true);
    buttons->addButton(platformui::ToQt(LangString(platform::kCancel)), QDialogButtonBox::RejectRole)
        ->setObjectName(QString::number(platform::kCancel));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
