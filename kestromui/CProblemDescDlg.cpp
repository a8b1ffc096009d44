#include "kestromui/CProblemDescDlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "kestrom/CProblemDescState.h"
#include "platformui/QtText.h"

namespace {

constexpr int kPrompt = 202;

}  // namespace

CProblemDescDlg::CProblemDescDlg(CProblemDescState& state, QWidget* parent)
    : CKestromDialog(CProblemDescState::kTemplate, parent)
    , m_state(state)
{
    QLabel* text = Label(CProblemDescState::kText);
    text->setText(FromText(state.Text()));
    m_description = new QPlainTextEdit(FromText(state.m_description), this);
    m_description->setObjectName(QString::number(CProblemDescState::kDescription));
    m_description->setMinimumSize(420, 140);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(Label(kPrompt));
    layout->addWidget(m_description);
    layout->addLayout(ButtonRow({}, 0));
}

void CProblemDescDlg::accept()
{
    m_state.m_description = platformui::FromQt(m_description->toPlainText());
    QDialog::accept();
}
