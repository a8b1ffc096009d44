/*
 * Shows the text of the posting state and ends with accept or reject for the caller to act on. Two
 * more buttons open further dialogs while this one stays up: they pass a step to Open(), which has
 * the state run it and goes on with whatever step comes back.
 */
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
    , m_state(state)
{
    setWindowTitle(FromText(CPostingState::Caption()));
    QLabel* text = Label(CPostingState::kText);
    text->setText(FromText(state.Text()));

    QPushButton* post = Button(platform::kOk);
    post->setDefault(true);
    connect(post, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = Button(platform::kCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* define = Button(CPostingState::kDefine);
    connect(define, &QPushButton::clicked, this, [this] { Open(int(CPostingState::Step::Grouping)); });
    QPushButton* view = Button(CPostingState::kView);
    connect(view, &QPushButton::clicked, this, [this] { Open(int(CPostingState::Step::Viewer)); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(post);
    buttons->addWidget(define);
    buttons->addWidget(view);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(HelpButton());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // Keeps the dialog at the size its layout asks for, so it fits the state's text and cannot be
    // resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The step travels as an int because the header only forward-declares CPostingState and cannot
// name its nested Step. Each step is queued as an event of its own, so a chain such as Grouping
// followed by Viewer does not nest one run inside the other; Step::None ends it. As the dialog is
// the context object, a step still queued when it is destroyed is dropped.
void CPostingDlg::Open(int step)
{
    QMetaObject::invokeMethod(
        this,
        [this, step] {
            const CPostingState::Step next = m_state.Run(CPostingState::Step(step));
            if (next != CPostingState::Step::None)
                Open(int(next));
        },
        Qt::QueuedConnection);
}
