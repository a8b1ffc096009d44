/*
 * Shows the text held by the caller's state in one edit and offers the edited text back to it on
 * OK. The state decides through Accept() whether the dialog may close.
 */
#include "duzazore/layout/ui/CFiltreIndemnitesDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "duzazore/layout/ui/DesignerDialogKit.h"
#include "platformui/QtText.h"

using State = CFiltreIndemnitesState;

CFiltreIndemnitesDlg::CFiltreIndemnitesDlg(CFiltreIndemnitesState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_edit(new QLineEdit(platformui::ToQt(state.Text()), this))
{
    const designerkit::Texts text(State::kTemplate);
    setObjectName("CFiltreIndemnitesDlg");
    setWindowTitle(text(0));
    m_edit->setObjectName(QString::number(State::kEdit));
    m_edit->setMinimumWidth(380);
    auto* prompt = new QLabel(text(State::kPrompt), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_edit);
    layout->addLayout(designerkit::ButtonRow(this, text, State::kTemplate));
    designerkit::Centre(this);
}

void CFiltreIndemnitesDlg::accept()
{
    // QDialog::accept() runs only once the state has taken the text; a refused text stays in the
    // edit for correction.
    if (m_state.Accept(platformui::FromQt(m_edit->text())))
        QDialog::accept();
    else
        m_edit->setFocus();
}
