/*
 * Builds the parts that several dialogs have in common, with texts looked up by template and
 * control id. Each button made here carries its control id as object name, and radio buttons also
 * have it as their id in the group, so callers and tests can find a control by number. Parent
 * widgets own the widgets; the button row is a bare layout that the caller must add to its own.
 */
#include "duzazore/layout/ui/DesignerDialogKit.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/HelpTopics.h"
#include "kestromui/DialogPlacement.h"
#include "platformui/QtText.h"

namespace designerkit {

namespace {

    constexpr int kOk = 1;
    constexpr int kCancel = 2;
    constexpr int kHelp = 9;
    constexpr uint32_t kHelpBase = 0x20000;

    QPushButton* Button(QDialog* dialog, const Texts& text, int id)
    {
        auto* button = new QPushButton(text(id), dialog);
        button->setObjectName(QString::number(id));
        // Push buttons in a dialog are auto-default otherwise, and the one with the focus would
        // take Enter away from OK.
        button->setAutoDefault(false);
        return button;
    }

}  // namespace

QString Texts::operator()(int control) const
{
    // Control 2 of template 136 is text 13600002; the dialogs use control 0 for their window
    // title.
    return platformui::ToQt(LangString(unsigned(m_template * 100000 + control)));
}

QGroupBox* RadioGroup(QWidget* parent, const Texts& text, int title, std::initializer_list<int> ids,
                      QButtonGroup* group)
{
    auto* box = new QGroupBox(text(title), parent);
    auto* rows = new QVBoxLayout(box);
    for (int id : ids) {
        auto* radio = new QRadioButton(text(id), box);
        radio->setObjectName(QString::number(id));
        group->addButton(radio, id);
        rows->addWidget(radio);
    }
    return box;
}

QHBoxLayout* ButtonRow(QDialog* dialog, const Texts& text, int templateId, bool cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = Button(dialog, text, kOk);
    ok->setDefault(true);
    // accept() is virtual, so a dialog's own override, such as the one in CPresTypeDlg, runs on
    // this click.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    row->addWidget(ok);
    if (cancel) {
        auto* no = Button(dialog, text, kCancel);
        QObject::connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
        row->addWidget(no);
    }
    auto* help = Button(dialog, text, kHelp);
    // templateId is captured by value because the click comes after this function has returned.
    // Template 178 gives the topic 0x200B2.
    QObject::connect(help, &QPushButton::clicked, dialog,
                     [templateId] { ShowHelp(ProgramHelpFile(), kHelpBase + uint32_t(templateId), 1); });
    row->addWidget(help);
    return row;
}

void Centre(QDialog* dialog)
{
    CentreOnOwner(dialog);
}

}  // namespace designerkit
