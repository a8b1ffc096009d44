#include "duzazore/shell/ui/DlgRows.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/HelpTopics.h"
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

QString TemplateText(int templateId, int id)
{
    return platformui::ToQt(LangString(unsigned(templateId * 100000 + id)));
}

QPushButton* TemplateButton(QDialog* dialog, int templateId, int id)
{
    auto* button = WithId(new QPushButton(TemplateText(templateId, id), dialog), id);
    button->setAutoDefault(false);
    return button;
}

QCheckBox* AddCheckBox(QDialog* dialog, QVBoxLayout* layout, int templateId, int id, bool checked)
{
    auto* box = WithId(new QCheckBox(TemplateText(templateId, id), dialog), id);
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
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

QPushButton* HelpButton(QDialog* dialog, int templateId)
{
    constexpr int kHelpButton = 9;
    constexpr int kHelpText = 57670;
    constexpr uint32_t kDialogHelp = 0x20000;
    constexpr int kShowTopic = 1;
    auto* button = new QPushButton(platformui::ToQt(LangString(kHelpText)), dialog);
    button->setObjectName(QString::number(kHelpButton));
    QObject::connect(button, &QPushButton::clicked, dialog, [templateId] {
        ShowHelp(ProgramHelpFile(), kDialogHelp + uint32_t(templateId), kShowTopic);
    });
    return button;
}
