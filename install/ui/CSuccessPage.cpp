#include "install/ui/CSuccessPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "install/pages/CSuccessPageState.h"

namespace {

QCheckBox* Box(const std::string& text, int id, int& value, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromStdString(text), parent);
    box->setObjectName(QString::number(id));
    box->setChecked(value != 0);
    box->setVisible(!text.empty());
    QObject::connect(box, &QCheckBox::toggled, box, [&value](bool on) { value = on ? 1 : 0; });
    return box;
}

}  // namespace

CSuccessPage::CSuccessPage(CSuccessPageState& state, QWidget* parent)
    : CInstallPage(state, CSuccessPageState::kTemplate, kNextOnly, parent)
{
    Body()->addWidget(Label(105));
    Body()->addSpacing(12);
    Body()->addWidget(Label(106));
    Body()->addSpacing(24);
    Body()->addWidget(Box(state.DesktopBox(), 1009, state.desktopIcon, this));
    Body()->addWidget(Box(state.LaunchBox(), 1010, state.autoLaunch, this));
    Body()->addStretch();
    Finish();
}
