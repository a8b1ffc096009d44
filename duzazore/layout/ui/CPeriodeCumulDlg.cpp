/*
 * Keeps radio buttons and month boxes in step with a state object that the caller owns. A click
 * goes into the state at once, before OK is pressed, and Show() then sets the controls again from
 * the state. The dialog holds only a reference, so the state must outlive it.
 */
#include "duzazore/layout/ui/CPeriodeCumulDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "duzazore/layout/ui/DesignerDialogKit.h"

namespace {

using State = CPeriodeCumulState;
constexpr int kMonthRows = 7;

}  // namespace

CPeriodeCumulDlg::CPeriodeCumulDlg(CPeriodeCumulState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_choices(new QButtonGroup(this))
{
    const designerkit::Texts text(State::kTemplate);
    setObjectName("CPeriodeCumulDlg");
    setWindowTitle(text(0));
    auto* layout = new QVBoxLayout(this);
    for (int id : {State::kCurrentMonth, State::kUpToMonth, State::kYear, State::kQuarter, State::kMonths}) {
        auto* radio = new QRadioButton(text(id), this);
        radio->setObjectName(QString::number(id));
        m_choices->addButton(radio, id);
        layout->addWidget(radio);
    }
    auto* months = new QGridLayout;
    months->setContentsMargins(24, 0, 0, 0);
    for (int m = 0; m < State::kMonthCount; ++m) {
        const int id = State::kFirstMonth + m;
        m_months[size_t(m)] = new QCheckBox(text(id), this);
        m_months[size_t(m)]->setObjectName(QString::number(id));
        // The boxes run down one column before the next starts: m = 9 lands in row 2, column 1.
        months->addWidget(m_months[size_t(m)], m % kMonthRows, m / kMonthRows);
        connect(m_months[size_t(m)], &QCheckBox::toggled, this, [this, m](bool on) {
            m_state.SetMonth(m, on);
            Show();
        });
    }
    layout->addLayout(months);
    layout->addLayout(designerkit::ButtonRow(this, text, State::kTemplate));
    // idClicked comes from user clicks and not from setChecked, so Show() can tick a button
    // without running this handler again.
    connect(m_choices, &QButtonGroup::idClicked, this, [this](int id) {
        m_state.SetButton(id);
        Show();
    });
    Show();
    designerkit::Centre(this);
}

void CPeriodeCumulDlg::Show()
{
    // Button() must return one of the ids added to m_choices, because button() gives null for an
    // unknown id.
    m_choices->button(m_state.Button())->setChecked(true);
    for (int m = 0; m < State::kMonthCount; ++m) {
        // Without the blocker a changed tick would emit toggled, whose handler writes to the state
        // and calls Show() again in mid-loop.
        const QSignalBlocker blocker(m_months[size_t(m)]);
        m_months[size_t(m)]->setChecked(m_state.MonthTicked(m));
        m_months[size_t(m)]->setEnabled(m_state.MonthsEnabled());
    }
}
