#include "duzazore/app/ui/CNewDuzazoreDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/app/CNewDuzazoreState.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "duzazore/shell/HelpTopics.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CNewDuzazoreState;

// Both templates show the same texts, numbered after the normal one.
QString Text(int control)
{
    return TemplateText(State::kTemplate, control);
}

QPushButton* Button(QDialog* dialog, int id)
{
    return TemplateButton(dialog, State::kTemplate, id);
}

}  // namespace

CNewDuzazoreDlg::CNewDuzazoreDlg(CNewDuzazoreState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_years(new QComboBox(this))
    , m_periods(new QComboBox(this))
    , m_name(new QLineEdit(QString::fromStdString(state.m_fileName), this))
    , m_browse(Button(this, State::kBrowse))
    , m_create(Button(this, State::kCreate))
{
    setWindowTitle(Text(0));
    m_years->setObjectName(QString::number(State::kYearCombo));
    for (int year : state.Years())
        m_years->addItem(QString::number(year), year);
    m_years->setCurrentIndex(state.SelectedIndex());
    m_periods->setObjectName(QString::number(State::kPeriodCombo));
    // First the model's own periods, moved to the year, then the divisions
    // that build the year's periods anew.
    m_periods->addItem(Text(State::kModelPeriodsText), -1);
    for (int division = 0; division < state.DivisionCount(); ++division)
        m_periods->addItem(Text(State::kFirstDivisionText + division), division);
    m_periods->setCurrentIndex(m_periods->findData(state.m_periodLayout));
    m_name->setObjectName(QString::number(State::kFileEdit));
    m_name->setMinimumWidth(300);
    // The suite names its files itself.
    m_browse->setVisible(!state.SuiteMode());

    auto* grid = new QGridLayout;
    auto* yearLabel = new QLabel(Text(State::kYearCombo), this);
    yearLabel->setBuddy(m_years);
    grid->addWidget(yearLabel, 0, 0);
    grid->addWidget(m_years, 0, 1, Qt::AlignLeft);
    auto* periodLabel = new QLabel(Text(State::kPeriodLabel), this);
    periodLabel->setBuddy(m_periods);
    grid->addWidget(periodLabel, 1, 0);
    grid->addWidget(m_periods, 1, 1, Qt::AlignLeft);
    auto* nameLabel = new QLabel(Text(State::kFileEdit), this);
    nameLabel->setBuddy(m_name);
    grid->addWidget(nameLabel, 2, 0, 1, 3);
    grid->addWidget(m_name, 3, 0, 1, 2);
    grid->addWidget(m_browse, 3, 2);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* help = Button(this, State::kHelp);
    connect(help, &QPushButton::clicked, this,
            [&state] { ShowHelp(ProgramHelpFile(), 0x20000 + state.Template(), 1); });
    buttons->addWidget(help);
    buttons->addStretch();
    m_create->setDefault(true);
    buttons->addWidget(m_create);
    QPushButton* cancel = Button(this, platform::kCancel);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text(State::kIntro), this));
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(m_years, &QComboBox::currentIndexChanged, this, &CNewDuzazoreDlg::OnYear);
    connect(m_periods, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_state.m_periodLayout = m_periods->itemData(index).toInt(); });
    connect(m_name, &QLineEdit::textEdited, this, &CNewDuzazoreDlg::OnNameEdited);
    connect(m_browse, &QPushButton::clicked, this, &CNewDuzazoreDlg::OnBrowse);
    connect(m_create, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateButtons();
}

void CNewDuzazoreDlg::OnYear(int index)
{
    if (index < 0)
        return;
    m_state.SelectYear(m_years->itemData(index).toInt());
    m_name->setText(QString::fromStdString(m_state.m_fileName));
    UpdateButtons();
}

void CNewDuzazoreDlg::OnNameEdited(const QString& text)
{
    m_state.SetFileName(text.toStdString());
    UpdateButtons();
}

void CNewDuzazoreDlg::OnBrowse()
{
    if (!m_state.Browse())
        return;
    m_name->setText(QString::fromStdString(m_state.m_fileName));
    UpdateButtons();
}

void CNewDuzazoreDlg::UpdateButtons()
{
    m_browse->setEnabled(m_state.CanBrowse());
    m_name->setReadOnly(m_state.NameReadOnly());
    m_create->setEnabled(m_state.CanCreate());
}
