#include "duzazore/app/ui/CNewYearDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "duzazore/app/CNewYearState.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CNewYearState;

QString Text(int control)
{
    return TemplateText(State::kTemplate, control);
}

QPushButton* Button(QDialog* dialog, int id)
{
    return TemplateButton(dialog, State::kTemplate, id);
}

}  // namespace

CNewYearDlg::CNewYearDlg(CNewYearState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_path(new QLineEdit(QString::fromStdString(state.m_path), this))
    , m_year(new QSpinBox(this))
    , m_keep(new QCheckBox(Text(State::kKeepData), this))
    , m_create(Button(this, State::kCreate))
{
    setWindowTitle(Text(0));
    m_path->setObjectName(QString::number(State::kFileEdit));
    m_path->setMinimumWidth(360);
    m_year->setObjectName(QString::number(State::kYearEdit));
    m_year->setRange(0, 9999);
    m_year->setValue(state.m_year);
    m_keep->setObjectName(QString::number(State::kKeepData));
    m_keep->setChecked(state.m_keepData);
    QPushButton* browse = Button(this, State::kBrowse);

    auto* grid = new QGridLayout;
    auto* pathLabel = new QLabel(Text(State::kFileLabel), this);
    pathLabel->setBuddy(m_path);
    grid->addWidget(pathLabel, 0, 0, 1, 2);
    grid->addWidget(m_path, 1, 0, 1, 2);
    grid->addWidget(browse, 1, 2);
    auto* yearLabel = new QLabel(Text(State::kYearLabel), this);
    yearLabel->setBuddy(m_year);
    grid->addWidget(yearLabel, 2, 0);
    grid->addWidget(m_year, 2, 1, Qt::AlignLeft);
    grid->addWidget(m_keep, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_create->setDefault(true);
    buttons->addWidget(m_create);
    QPushButton* cancel = Button(this, platform::kCancel);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(m_path, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_state.m_path = text.toStdString();
        m_create->setEnabled(m_state.CanCreate());
    });
    connect(browse, &QPushButton::clicked, this, &CNewYearDlg::OnBrowse);
    connect(m_create, &QPushButton::clicked, this, &CNewYearDlg::OnAccept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_create->setEnabled(m_state.CanCreate());
}

void CNewYearDlg::OnBrowse()
{
    if (m_state.Browse())
        m_path->setText(QString::fromStdString(m_state.m_path));
}

void CNewYearDlg::OnAccept()
{
    m_state.m_year = m_year->value();
    m_state.m_keepData = m_keep->isChecked();
    accept();
}
