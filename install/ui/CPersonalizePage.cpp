#include "install/ui/CPersonalizePage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

#include "install/pages/CPersonalizePageState.h"

namespace {

QLineEdit* Edit(const std::string& text, int id, QWidget* parent)
{
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(CPersonalizePageState::kMaxText);
    return edit;
}

}  // namespace

CPersonalizePage::CPersonalizePage(CPersonalizePageState& state, QWidget* parent)
    : CInstallPage(state, CPersonalizePageState::kTemplate, kAllButtons, parent)
    , m_state(state)
{
    Body()->addWidget(Label(105));
    Body()->addSpacing(12);
    m_name = Edit(state.name, 101, this);
    m_company = Edit(state.company, 102, this);
    auto* form = new QFormLayout;
    for (const auto& [id, edit] : {std::pair{124, m_name}, std::pair{125, m_company}}) {
        QLabel* label = Label(id);
        label->setWordWrap(false);
        label->setBuddy(edit);  // its '&' marks the key that reaches the edit
        form->addRow(label, edit);
    }
    Body()->addLayout(form);
    Body()->addStretch();
    // The page asks for the name: typing goes there without a click (the
    // buttons, made first, would otherwise come first in the tab order).
    m_name->setFocus();
    Finish();
}

void CPersonalizePage::TakeValues()
{
    m_state.name = m_name->text().toStdString();
    m_state.company = m_company->text().toStdString();
}
