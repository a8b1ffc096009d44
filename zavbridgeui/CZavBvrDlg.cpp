/*
 * Adds receiving and taking in of files to the shared file list window. The constructor creates
 * its controls and passes them to Build, whose first fill of the list already calls
 * UpdateOwnControls, so m_receive has to exist by then.
 */
#include "zavbridgeui/CZavBvrDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "zavbridgeui/ZavCheckList.h"
#include "zavbridge/CZavBvrState.h"

CZavBvrDlg::CZavBvrDlg(zav::CZavBvrState& state, QWidget* parent)
    : CZavFilesDlg(zav::CZavBvrState::kTemplate, state, {{1006, 260}, {1007, 110}, {1008, 150}}, "bvr",
                   parent)
    , m_state(state)
    , m_receive(Button(1004))
{
    auto* take = Button(1003);
    connect(take, &QPushButton::clicked, this, [this] { done(m_state.Take()); });
    connect(m_receive, &QPushButton::clicked, this, [this] {
        if (auto* info = findChild<QLabel*>("1012"))
            info->setText(Text(1012));
        // Act refills the rows once Receive returns, and that puts the state's InfoText over the
        // text set above.
        Act(m_state, &zav::CZavBvrState::Receive);
        findChild<QWidget*>("1003")->setFocus();
    });
    auto* other = Button(1005);
    connect(other, &QPushButton::clicked, this, [this] {
        // An answer of 0 keeps the window open.
        if (const int answer = m_state.TakeOtherFile())
            done(answer);
    });
    auto* automatic = CheckBox(1023);
    automatic->setChecked(m_state.AutoReceive());
    connect(automatic, &QCheckBox::toggled, this, [this](bool on) {
        m_state.SetAutoReceive(on);
        UpdateOwnControls();
    });
    Build({take, m_receive}, {other, automatic});
}

void CZavBvrDlg::UpdateOwnControls()
{
    m_receive->setVisible(m_state.ReceiveOffered());
}
