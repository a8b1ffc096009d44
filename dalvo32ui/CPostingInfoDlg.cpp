/*
 * Shows the note of the posting state with an information icon and a check box. The box starts
 * from the state's noMore and is written back in done(), through which the dialog closes.
 */
#include "dalvo32ui/CPostingInfoDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dalvo32/CPostingInfoState.h"
#include "kestromui/WindowHelpers.h"
#include "platform/UiService.h"

using dalvo::CPostingInfoState;

namespace {

constexpr int kIcon = 1071;

}  // namespace

CPostingInfoDlg::CPostingInfoDlg(CPostingInfoState& state, QWidget* parent)
    : CDalvoDialog(CPostingInfoState::kTemplate - int(dalvo::kDialogHelp), CPostingInfoState::kTemplate,
                   parent)
    , m_state(state)
{
    auto* icon = new QLabel(this);
    // The icon's label carries the same id that SetStdIcon() gets at the end of the constructor,
    // so the label has to exist with this name by then.
    icon->setObjectName(QString::number(kIcon));
    QLabel* text = Label(CPostingInfoState::kText);
    text->setText(FromText(state.Text()));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(text, 1);
    m_noMore = CheckBox(CPostingInfoState::kNoMore);
    m_noMore->setChecked(state.noMore);

    QPushButton* ok = Button(platform::kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_noMore);
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetStdIcon(this, kIcon, QStyle::SP_MessageBoxInformation);
}

// QDialog's accept() and reject() both end in done(), so OK, Escape and the title bar's close
// button all pass here, and a box ticked before Escape still counts.
void CPostingInfoDlg::done(int result)
{
    // Stored before the base call, because that one emits finished() and ends exec(), after which
    // a caller may read the state.
    m_state.noMore = m_noMore->isChecked();
    CDalvoDialog::done(result);
}
