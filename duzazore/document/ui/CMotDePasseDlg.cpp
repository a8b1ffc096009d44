#include "duzazore/document/ui/CMotDePasseDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CMotDePasseState.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

CMotDePasseDlg::CMotDePasseDlg(CMotDePasseState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    constexpr int t = CMotDePasseState::kTemplate;
    setObjectName("CMotDePasseDlg");
    setWindowTitle(platformui::ToQt(LangString(t * 100000)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(platformui::ToQt(LangString(t * 100000 + 201)), this));
    layout->addWidget(new QLabel(platformui::ToQt(LangString(t * 100000 + 202)), this));
    auto* entry = AddMaskedEdit(this, layout, CMotDePasseState::kEntry);
    entry->setText(platformui::ToQt(state.m_entry));
    layout->addLayout(OkCancelRow(this, t));
    entry->setFocus();
}

void CMotDePasseDlg::accept()
{
    m_state.m_entry = platformui::FromQt(findChild<QLineEdit*>("260")->text());
    QDialog::accept();
}
