#include "install/ui/CUpdatePage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "install/pages/CUpdatePageState.h"

CUpdatePage::CUpdatePage(CUpdatePageState& state, QWidget* parent)
    : CInstallPage(state, CUpdatePageState::kTemplate, kAllButtons, parent)
{
    Body()->addWidget(Label(110));
    Body()->addSpacing(12);
    Body()->addWidget(Label(111));
    Body()->addStretch();
    Finish();
}
