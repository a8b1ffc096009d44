#include "dalvo32ui/CWarningDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dalvo32/CWarningState.h"
#include "kestromui/WindowHelpers.h"
#include "platform/UiService.h"

using dalvo::CWarningState;

namespace {

constexpr int kIcon = 1071;

}  // namespace

// Both dialogs open the topic of 184.
CWarningDlg::CWarningDlg(CWarningState& state, int templateKey, QWidget* parent)
    : CDalvoDialog(templateKey - int(dalvo::kDialogHelp), CWarningState::kEarlierTemplate, parent)
{
    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(kIcon));
    QLabel* text = Label(CWarningState::kText);
    if (!state.message.empty())
        text->setText(FromText(state.message));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(text, 1);

    QPushButton* ok = Button(platform::kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = Button(platform::kCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    cancel->hide();
    QHBoxLayout* buttons = ButtonRow({ok, cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetStdIcon(this, kIcon, QStyle::SP_MessageBoxWarning);
}
