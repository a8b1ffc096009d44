/*
 * Builds a yes/no question with a don't-ask box over a state held by reference, which must outlive
 * the window. The box writes its value to the state as soon as it is toggled, while the two
 * buttons close the window with whatever code OnYes or OnNo returns.
 */
#include "zavbridgeui/CZavAskDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/UiService.h"
#include "zavbridge/CZavAskState.h"

CZavAskDlg::CZavAskDlg(zav::CZavAskState& state, QWidget* parent)
    : ZavDialog(zav::CZavAskState::kTemplate, parent)
    , m_state(state)
{
    auto* box = CheckBox(zav::CZavAskState::kDontAskBox);
    box->setChecked(state.dontAsk);
    connect(box, &QCheckBox::toggled, this, [this](bool on) { m_state.dontAsk = on; });
    auto* yes = Button(platform::kYes);
    auto* no = Button(platform::kNo);
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, [this] { done(m_state.OnYes()); });
    connect(no, &QPushButton::clicked, this, [this] { done(m_state.OnNo()); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label(101));
    layout->addSpacing(6);
    layout->addWidget(Label(102));
    layout->addSpacing(10);
    layout->addWidget(box);
    layout->addSpacing(10);
    layout->addLayout(buttons);
}

void CZavAskDlg::reject()
{
    // OnNo is not run on this path; the result is kCancel itself.
    done(platform::kCancel);
}
