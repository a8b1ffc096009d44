/*
 * Lets the user pick a kind and a period from two independent radio groups. The constructor ticks
 * the buttons that the caller's state names, and the choices go back into that state only in
 * accept(), so a dialog that is rejected leaves it as it was. The state is held by reference and
 * must outlive the dialog.
 */
#include "duzazore/layout/ui/CPresTypeDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/layout/ui/DesignerDialogKit.h"

namespace {

using State = CPresTypeState;
constexpr int kKindGroup = 1201;
constexpr int kPeriodGroup = 1202;

}  // namespace

CPresTypeDlg::CPresTypeDlg(CPresTypeState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_kinds(new QButtonGroup(this))
    , m_periods(new QButtonGroup(this))
{
    const designerkit::Texts text(State::kTemplate);
    setObjectName("CPresTypeDlg");
    setWindowTitle(text(0));
    auto* intro = new QLabel(text(State::kText), this);
    intro->setWordWrap(true);
    intro->setMinimumWidth(360);
    auto* kinds = designerkit::RadioGroup(
        this, text, kKindGroup, {State::kCompany, State::kEachEmployee, State::kEmployeeList}, m_kinds);
    auto* periods = designerkit::RadioGroup(this, text, kPeriodGroup,
                                            {State::kMonth, State::kQuarter, State::kYear}, m_periods);
    // A kind without a button of its own leaves the group unticked. The period has no such check:
    // PeriodButton() must name one of the three buttons.
    if (QAbstractButton* kind = m_kinds->button(state.KindButton()))
        kind->setChecked(true);
    m_periods->button(state.PeriodButton())->setChecked(true);
    auto* groups = new QHBoxLayout;
    groups->addWidget(kinds);
    groups->addWidget(periods);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(groups);
    layout->addLayout(designerkit::ButtonRow(this, text, State::kTemplate, false));
    designerkit::Centre(this);
}

void CPresTypeDlg::accept()
{
    // checkedId() is -1 when no button is ticked; the state then gets 0.
    m_state.SetKindButton(m_kinds->checkedId() > 0 ? m_kinds->checkedId() : 0);
    m_state.SetPeriodButton(m_periods->checkedId());
    QDialog::accept();
}
