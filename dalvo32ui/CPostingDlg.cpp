#include "dalvo32ui/CPostingDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dalvo32/CPostingState.h"
#include "platform/UiService.h"

using dalvo::CPostingState;

CPostingDlg::CPostingDlg(CPostingState& state, QWidget* parent)
    : CDalvoDialog(CPostingState::kTemplate - int(dalvo::kDialogHelp), CPostingState::kTemplate, parent)
{
    setWindowTitle(FromText(CPostingState::Caption()));
    QLabel* text = Label(CPostingState::kText);
    text->setText(FromText(state.Text()));

    QPushButton* post = Button(platform::kOk);
    post->setDefault(true);
    connect(post, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = Button(platform::kCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(post);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(HelpButton());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
