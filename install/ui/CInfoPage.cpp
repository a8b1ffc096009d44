#include "install/ui/CInfoPage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "install/pages/CInfoPageState.h"

CInfoPage::CInfoPage(CInfoPageState& state, QWidget* parent)
    : CInstallPage(state, CInfoPageState::kTemplate, kNextOnly, parent)
{
    auto* text = Label(105);
    text->setText(QString::fromStdString(state.Text()));
    Body()->addWidget(text);
    Body()->addStretch();
    // "Aide" has no action.
    auto* help = Button(126);
    Body()->addWidget(help, 0, Qt::AlignLeft);
    Finish();
}
