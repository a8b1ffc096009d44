#include "duzazore/document/ui/CNouveauNomDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CNouveauNomState.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

CNouveauNomDlg::CNouveauNomDlg(CNouveauNomState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_name(new QLineEdit(platformui::ToQt(state.m_name), this))
{
    constexpr int t = CNouveauNomState::kTemplate;
    setObjectName("CNouveauNomDlg");
    setWindowTitle(platformui::ToQt(LangString(t * 100000)));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(platformui::ToQt(LangString(unsigned(t * 100000 + state.LabelId()))), this);
    label->setObjectName(QString::number(CNouveauNomState::kLabel));
    label->setBuddy(m_name);
    layout->addWidget(label);
    m_name->setObjectName(QString::number(CNouveauNomState::kName));
    m_name->setMinimumWidth(260);
    layout->addWidget(m_name);
    layout->addLayout(OkCancelRow(this, t));
    m_ok = findChild<QPushButton*>(QString::number(platform::kOk));
    connect(m_name, &QLineEdit::textChanged, this, &CNouveauNomDlg::OnEdited);
    OnEdited(m_name->text());
    m_name->setFocus();
}

void CNouveauNomDlg::OnEdited(const QString& text)
{
    m_state.m_name = platformui::FromQt(text);
    m_ok->setEnabled(m_state.CanAccept());
}

void CNouveauNomDlg::accept()
{
    const bool accepted = m_state.Accept();
    m_name->setText(platformui::ToQt(m_state.m_name));
    if (accepted)
        QDialog::accept();
}
