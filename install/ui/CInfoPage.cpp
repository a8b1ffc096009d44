#include "install/ui/CInfoPage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "install/CInstallMessages.h"
#include "install/pages/CInfoPageState.h"
#include "platform/HelpBook.h"
#include "platform/SpecialFolders.h"

CInfoPage::CInfoPage(CInfoPageState& state, QWidget* parent)
    : CInstallPage(state, CInfoPageState::kTemplate, kNextOnly, parent)
{
    auto* text = Label(105);
    text->setText(QString::fromStdString(state.Text()));
    Body()->addWidget(text);
    Body()->addStretch();
    // "Aide": the installation's chapter of the help book the set carries.
    auto* help = Button(126);
    const bool german = state.messages.Language() == 'D';
    connect(help, &QPushButton::clicked, this, [german] {
        platform::OpenHelpPage(platform::HelpBookPage(platform::ProgramFolder(), german, "book_install.htm"));
    });
    Body()->addWidget(help, 0, Qt::AlignLeft);
    Finish();
}
