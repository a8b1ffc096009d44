/*
 * Edits two grid steps, their unit and a magnetic option held by the caller's state. The state
 * turns numbers into text and back, so the dialog only carries strings between it and the two
 * edits. Switching the unit updates the state at once; the typed steps and the magnetic option are
 * otherwise handed over on OK.
 */
#include "duzazore/layout/ui/CGrilleDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "duzazore/layout/ui/DesignerDialogKit.h"
#include "platformui/QtText.h"

using State = CGrilleState;

CGrilleDlg::CGrilleDlg(CGrilleState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_x(new QLineEdit(this))
    , m_y(new QLineEdit(this))
    , m_millimetres(new QCheckBox(this))
    , m_magnetic(new QCheckBox(this))
{
    const designerkit::Texts text(State::kTemplate);
    setObjectName("CGrilleDlg");
    setWindowTitle(text(0));
    m_x->setObjectName(QString::number(State::kStepX));
    m_y->setObjectName(QString::number(State::kStepY));
    m_millimetres->setObjectName(QString::number(State::kMillimetres));
    m_magnetic->setObjectName(QString::number(State::kMagnetic));
    m_millimetres->setText(text(State::kMillimetres));
    m_magnetic->setText(text(State::kMagnetic));
    m_millimetres->setChecked(state.Millimetres());
    m_magnetic->setChecked(state.Magnetic());
    auto* form = new QFormLayout;
    // Each edit's label uses the text numbered with the edit's own id, and the buddy link lets the
    // label's shortcut move the focus there.
    for (auto [id, edit] : {std::pair{State::kStepX, m_x}, {State::kStepY, m_y}}) {
        edit->setFixedWidth(80);
        auto* label = new QLabel(text(id), this);
        label->setBuddy(edit);
        form->addRow(label, edit);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_millimetres);
    layout->addWidget(m_magnetic);
    layout->addLayout(designerkit::ButtonRow(this, text, State::kTemplate));
    // The typed texts go along with the new unit, so steps not yet accepted take part in the
    // switch. ShowSteps() must follow, to show both values as the state now writes them.
    connect(m_millimetres, &QCheckBox::clicked, this, [this](bool on) {
        m_state.SetMillimetres(on, Texts());
        ShowSteps();
    });
    // The edits were created empty, so this gives them their first contents.
    ShowSteps();
    designerkit::Centre(this);
}

std::array<std::string, 2> CGrilleDlg::Texts() const
{
    return {platformui::FromQt(m_x->text()), platformui::FromQt(m_y->text())};
}

void CGrilleDlg::ShowSteps()
{
    m_x->setText(platformui::ToQt(m_state.Text(m_state.StepX())));
    m_y->setText(platformui::ToQt(m_state.Text(m_state.StepY())));
}

void CGrilleDlg::accept()
{
    m_state.Accept(Texts());
    m_state.SetMagnetic(m_magnetic->isChecked());
    QDialog::accept();
}
