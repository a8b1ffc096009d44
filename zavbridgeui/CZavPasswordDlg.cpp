#include "zavbridgeui/CZavPasswordDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/UiService.h"
#include "platformui/QtText.h"
#include "zavbridge/CZavPasswordState.h"

CZavPasswordDlg::CZavPasswordDlg(zav::CZavPasswordState& state, QWidget* parent)
    : ZavDialog(zav::CZavPasswordState::kTemplate, parent)
    , m_state(state)
    , m_edit(PasswordEdit(zav::CZavPasswordState::kEdit))
{
    auto* ok = Button(platform::kOk);
    auto* cancel = Button(platform::kCancel);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label(801));
    layout->addSpacing(6);
    layout->addWidget(Label(802));
    layout->addWidget(m_edit);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    m_edit->setMinimumWidth(260);
}

void CZavPasswordDlg::accept()
{
    m_state.typed = platformui::FromQt(m_edit->text());
    if (m_state.OnOk())
        QDialog::accept();
    else
        m_edit->selectAll();
}
