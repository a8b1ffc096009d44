#include "duzazore/document/ui/CRenommerDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CRenommerState.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

constexpr int t = CRenommerState::kTemplate;

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(t * 100000 + control)));
}

}  // namespace

CRenommerDlg::CRenommerDlg(CRenommerState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_name(new QLineEdit(platformui::ToQt(state.m_newName), this))
{
    setObjectName("CRenommerDlg");
    setWindowTitle(Text(0));
    auto* oldName = new QLineEdit(platformui::ToQt(state.OldName()), this);
    oldName->setObjectName(QString::number(CRenommerState::kOldName));
    oldName->setReadOnly(true);
    oldName->setFocusPolicy(Qt::NoFocus);
    m_name->setObjectName(QString::number(CRenommerState::kNewName));
    m_name->setMinimumWidth(260);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(Text(CRenommerState::kOldName), this), 0, 0);
    grid->addWidget(oldName, 0, 1);
    auto* label = new QLabel(Text(CRenommerState::kNewName), this);
    label->setBuddy(m_name);
    grid->addWidget(label, 1, 0);
    grid->addWidget(m_name, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(OkCancelRow(this, t));
    m_ok = findChild<QPushButton*>(QString::number(platform::kOk));
    connect(m_name, &QLineEdit::textChanged, this, &CRenommerDlg::OnEdited);
    OnEdited(m_name->text());
    m_name->setFocus();
    m_name->selectAll();
}

void CRenommerDlg::OnEdited(const QString& text)
{
    m_state.m_newName = platformui::FromQt(text);
    m_ok->setEnabled(m_state.CanAccept());
}

void CRenommerDlg::accept()
{
    const bool accepted = m_state.Accept();
    m_name->setText(platformui::ToQt(m_state.m_newName));
    if (accepted)
        QDialog::accept();
}
