#include "zavbridgeui/CZavPaymentsDlg.h"

#include <QComboBox>
#include <QPushButton>

#include "zavbridgeui/ZavCheckList.h"
#include "zavbridge/CZavPaymentsState.h"

namespace {

constexpr int kPriorityTexts = 101;  // 101 to 103: "Normal", "Express", "Test"

}  // namespace

CZavPaymentsDlg::CZavPaymentsDlg(zav::CZavPaymentsState& state, QWidget* parent)
    : CZavFilesDlg(zav::CZavPaymentsState::kTemplate, state,
                   {{1006, 220}, {1009, 80}, {1007, 130}, {1008, 140}}, "opae-dta", parent)
    , m_state(state)
    , m_priority(new QComboBox(this))
{
    m_priority->setObjectName("1004");
    connect(m_priority, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { m_state.priority = index; });
    auto* send = Button(1003);
    connect(send, &QPushButton::clicked, this, [this] { Act(m_state, &zav::CZavPaymentsState::Send); });
    Build({send, m_priority}, {});
}

// The box is rebuilt at each update: "Test" only for DTA files, "Normal"
// chosen again.
void CZavPaymentsDlg::UpdateOwnControls()
{
    m_priority->setEnabled(m_state.AnyTicked());
    m_priority->clear();
    for (int i = 0; i < m_state.PriorityCount(); ++i)
        m_priority->addItem(Text(kPriorityTexts + i));
    m_state.priority = 0;
}
