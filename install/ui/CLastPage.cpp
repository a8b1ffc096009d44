#include "install/ui/CLastPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "install/pages/CLastPageState.h"
#include "platform/UiService.h"

namespace {

QLineEdit* Shown(const std::string& text, int id, QWidget* parent)
{
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(QString::number(id));
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

CLastPage::CLastPage(CLastPageState& state, QWidget* parent)
    : CInstallPage(state, CLastPageState::kTemplate, kNextOnly, parent)
{
    auto* information = Label(125);
    information->setText(QString::fromStdString(state.information));
    Body()->addWidget(information);
    auto* web = Button(126);
    if (!state.buttonText.empty())
        web->setText(QString::fromStdString(state.buttonText));
    web->setVisible(state.ButtonShown());
    connect(web, &QPushButton::clicked, this, [this, &state] {
        platform::Ui().OpenWithDesktop(state.Address());
        done(CInstallPageState::kNext);
    });
    Body()->addWidget(web, 0, Qt::AlignLeft);
    Body()->addSpacing(12);
    Body()->addWidget(Label(110));
    Body()->addWidget(Shown(state.programFolder, 101, this));
    auto* examples = Label(124);
    auto* examplesFolder = Shown(state.examplesFolder, 102, this);
    examples->setVisible(!state.examplesFolder.empty());
    examplesFolder->setVisible(!state.examplesFolder.empty());
    Body()->addSpacing(8);
    Body()->addWidget(examples);
    Body()->addWidget(examplesFolder);
    Body()->addStretch();
    Finish();
}
