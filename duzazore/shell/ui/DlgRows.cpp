#include "duzazore/shell/ui/DlgRows.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

QLineEdit* AddMaskedEdit(QDialog* dialog, QVBoxLayout* layout, int id)
{
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(QString::number(id));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMinimumWidth(220);
    layout->addWidget(edit);
    return edit;
}

QHBoxLayout* OkCancelRow(QDialog* dialog, int templateId)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int id : {int(platform::kOk), int(platform::kCancel)}) {
        auto* button = new QPushButton(platformui::ToQt(LangString(templateId * 100000 + id)), dialog);
        button->setObjectName(QString::number(id));
        if (id == platform::kOk) {
            button->setDefault(true);
            QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
        } else {
            QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
        }
        row->addWidget(button);
    }
    return row;
}
