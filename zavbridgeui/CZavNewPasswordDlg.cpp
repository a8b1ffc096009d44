/*
 * Takes a password in two fields and copies both to the state at every change, letting the state
 * decide whether OK is enabled. OK and Cancel only set the dialog's result: the typed texts are in
 * the state either way, so the caller has to go by the result.
 */
#include "zavbridgeui/CZavNewPasswordDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/UiService.h"
#include "platformui/QtText.h"
#include "zavbridge/CZavNewPasswordState.h"

CZavNewPasswordDlg::CZavNewPasswordDlg(zav::CZavNewPasswordState& state, QWidget* parent)
    : ZavDialog(zav::CZavNewPasswordState::kTemplate, parent)
    , m_state(state)
    , m_first(PasswordEdit(zav::CZavNewPasswordState::kFirst))
    , m_second(PasswordEdit(zav::CZavNewPasswordState::kSecond))
    , m_ok(Button(platform::kOk))
{
    // Both fields are filled before textChanged is connected. Otherwise setting the first would
    // run Changed and overwrite state.second with the still empty second field.
    m_first->setText(platformui::ToQt(state.first));
    m_second->setText(platformui::ToQt(state.second));
    auto* cancel = Button(platform::kCancel);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_first, &QLineEdit::textChanged, this, &CZavNewPasswordDlg::Changed);
    connect(m_second, &QLineEdit::textChanged, this, &CZavNewPasswordDlg::Changed);

    auto* grid = new QGridLayout;
    grid->addWidget(Label(101), 0, 0);
    grid->addWidget(m_first, 0, 1);
    grid->addWidget(Label(102), 1, 0);
    grid->addWidget(m_second, 1, 1);
    grid->setColumnMinimumWidth(1, 200);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // Nothing has triggered Changed so far, so this call gives OK its first enabled state.
    Changed();
}

void CZavNewPasswordDlg::Changed()
{
    m_state.first = platformui::FromQt(m_first->text());
    m_state.second = platformui::FromQt(m_second->text());
    m_ok->setEnabled(m_state.OkEnabled());
}
