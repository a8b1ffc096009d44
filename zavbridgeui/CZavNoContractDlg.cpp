/*
 * Shows a warning with a box to tick and two ways out, and puts a text from the state on the
 * clipboard as soon as it is built. Both buttons go through End, which stores the box, lets the
 * state finish and closes with the answer of the button.
 */
#include "zavbridgeui/CZavNoContractDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "kestromui/WindowHelpers.h"
#include "platformui/QtText.h"
#include "zavbridge/CZavNoContractState.h"

using zav::CZavNoContractState;

CZavNoContractDlg::CZavNoContractDlg(CZavNoContractState& state, QWidget* parent)
    : ZavDialog(CZavNoContractState::kTemplate, parent)
    , m_state(state)
    , m_mark(CheckBox(CZavNoContractState::kMarkBox))
{
    // Replaces whatever the clipboard held, before the user has chosen anything.
    QApplication::clipboard()->setText(platformui::ToQt(m_state.ClipboardText()));
    auto* icon = new QLabel(this);
    icon->setObjectName("1071");
    SetStdIcon(this, 1071, QStyle::SP_MessageBoxWarning);
    auto* texts = new QVBoxLayout;
    texts->addWidget(Label(101));
    texts->addSpacing(6);
    texts->addWidget(Label(102));
    texts->addSpacing(6);
    texts->addWidget(m_mark);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(texts, 1);

    auto* contracts = Button(1003);
    connect(contracts, &QPushButton::clicked, this, [this] { End(CZavNoContractState::kContracts); });
    auto* close = Button(1);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, [this] { End(CZavNoContractState::kClose); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(contracts);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(buttons);
}

void CZavNoContractDlg::End(int answer)
{
    // Stored before the state's End runs, so that End finds the box as the user left it.
    m_state.mark = m_mark->isChecked();
    const std::string copied = m_state.End();
    // An empty result leaves the clipboard as it is, which may still be the text set on opening.
    if (!copied.empty())
        QApplication::clipboard()->setText(platformui::ToQt(copied));
    done(answer);
}
