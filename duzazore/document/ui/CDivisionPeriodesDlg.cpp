#include "duzazore/document/ui/CDivisionPeriodesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/ui/CMySpinCtrl.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

using State = CDivisionPeriodesState;

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

QCheckBox* Check(QWidget* parent, int id)
{
    return WithId(new QCheckBox(Text(id), parent), id);
}

QPushButton* Button(QWidget* parent, int id)
{
    auto* button = WithId(new QPushButton(Text(id), parent), id);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CDivisionPeriodesDlg::CDivisionPeriodesDlg(CDivisionPeriodesState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_list(WithId(new QListWidget(this), State::kList))
    , m_title(WithId(new QLineEdit(this), State::kTitle))
    , m_start(WithId(new QLineEdit(this), State::kStart))
    , m_end(WithId(new QLineEdit(this), State::kEnd))
    , m_length(WithId(new QLineEdit(this), State::kLength))
    , m_month(WithId(new QComboBox(this), State::kMonth))
    , m_division(WithId(new QComboBox(this), State::kDivision))
    , m_holidays(Check(this, State::kHolidays))
    , m_thirteenth(Check(this, State::kThirteenth))
    , m_currentMonth(Check(this, State::kCurrentMonth))
    , m_spin(new CMySpinCtrl(this))
    , m_add(Button(this, State::kAdd))
    , m_remove(Button(this, State::kRemove))
{
    setObjectName("CDivisionPeriodesDlg");
    setWindowTitle(Text(0));
    m_list->setMinimumSize(230, 300);
    for (int month = 0; month <= CPeriode::kLastMonth; ++month)
        m_month->addItem(Text(State::kMonthItems + month));
    for (int division = 0; division < state.DivisionCount(); ++division)
        m_division->addItem(Text(State::kDivisionItems + division));
    m_division->setCurrentIndex(-1);
    m_end->setEnabled(false);
    m_length->setEnabled(false);
    for (QLineEdit* edit : {m_start, m_end, m_length})
        edit->setFixedWidth(90);

    auto* start = new QHBoxLayout;
    start->setSpacing(0);
    start->addWidget(m_start);
    m_spin->CreateBeside(m_start, 0);
    m_spin->SetDateFormat(state.DateFormat());
    m_spin->setFixedWidth(14);
    m_spin->SetNotify([this](int) { OnStart(); });
    start->addWidget(m_spin);
    start->addStretch();
    auto* form = new QFormLayout;
    form->addRow(Text(State::kTitle), m_title);
    form->addRow(Text(State::kStart), start);
    form->addRow(Text(State::kEnd), m_end);
    form->addRow(Text(State::kLength), m_length);
    form->addRow(Text(State::kMonth), m_month);
    form->addRow(QString(), m_holidays);
    auto* currentMonth = new QHBoxLayout;
    currentMonth->addSpacing(20);
    currentMonth->addWidget(m_currentMonth);
    form->addRow(QString(), currentMonth);
    form->addRow(QString(), m_thirteenth);
    form->addRow(Text(State::kDivision), m_division);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto* fields = new QVBoxLayout;
    fields->addLayout(form);
    fields->addLayout(buttons);
    fields->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(m_list);
    body->addLayout(fields);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(OkCancelRow(this, State::kTemplate));

    connect(m_list, &QListWidget::currentRowChanged, this, &CDivisionPeriodesDlg::OnSelect);
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_state.TypeTitle(platformui::FromQt(text));
        Refill();
    });
    connect(m_start, &QLineEdit::editingFinished, this, &CDivisionPeriodesDlg::OnStart);
    connect(m_holidays, &QCheckBox::toggled, this, [this](bool on) {
        m_currentMonth->setEnabled(on);
        m_currentMonth->setChecked(on);
    });
    connect(m_division, &QComboBox::activated, this, &CDivisionPeriodesDlg::OnDivision);
    connect(m_add, &QPushButton::clicked, this, &CDivisionPeriodesDlg::OnAdd);
    connect(m_remove, &QPushButton::clicked, this, &CDivisionPeriodesDlg::OnRemove);
    UpdateButtons();
    Refill();
    ShowPending();
}

CDivisionPeriodesState::Edits CDivisionPeriodesDlg::Edits() const
{
    State::Edits edits;
    edits.title = platformui::FromQt(m_title->text());
    edits.month = m_month->currentIndex();
    edits.holidays = m_holidays->isChecked();
    edits.thirteenth = m_thirteenth->isChecked();
    edits.currentMonth = m_currentMonth->isChecked();
    return edits;
}

void CDivisionPeriodesDlg::Refill()
{
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (int k = 0; k < m_state.Table().GetPeriodCount(); ++k)
        m_list->addItem(platformui::ToQt(m_state.LineText(k)));
    m_list->setCurrentRow(m_state.Pending());
}

void CDivisionPeriodesDlg::ShowPending()
{
    const int k = m_state.Pending();
    if (k < 0)
        return;
    const State::Edits shown = m_state.Shown();
    const CPeriodTable& table = m_state.Table();
    m_title->setText(platformui::ToQt(shown.title));
    {
        const QSignalBlocker blocker(m_holidays);
        m_holidays->setChecked(shown.holidays);
    }
    m_currentMonth->setEnabled(shown.holidays);
    m_currentMonth->setChecked(shown.currentMonth);
    m_thirteenth->setChecked(shown.thirteenth);
    m_month->setCurrentIndex(shown.month);
    m_start->setText(platformui::ToQt(m_state.DayText(table.GetRecord(k).firstDay)));
    m_end->setText(platformui::ToQt(m_state.DayText(table.GetLastDay(k))));
    m_length->setText(QString::number(table.GetRecord(k).length));
    m_spin->SetRange(m_state.SpinMinimum(), m_state.SpinMaximum());
}

void CDivisionPeriodesDlg::UpdateButtons()
{
    m_add->setEnabled(m_state.CanAdd());
    m_remove->setEnabled(m_state.CanRemove());
}

void CDivisionPeriodesDlg::OnSelect(int row)
{
    if (row < 0)
        return;
    m_state.Select(row, Edits());
    ShowPending();
}

void CDivisionPeriodesDlg::OnStart()
{
    m_state.LeaveStart(platformui::FromQt(m_start->text()));
    Refill();
    ShowPending();
}

void CDivisionPeriodesDlg::OnDivision(int index)
{
    m_state.ChooseDivision(index);
    Refill();
    ShowPending();
    UpdateButtons();
}

void CDivisionPeriodesDlg::OnAdd()
{
    m_state.Add(Edits());
    UpdateButtons();
    Refill();
    ShowPending();
}

void CDivisionPeriodesDlg::OnRemove()
{
    m_state.Remove(Edits());
    UpdateButtons();
    Refill();
    ShowPending();
}

void CDivisionPeriodesDlg::accept()
{
    m_state.Accept(Edits());
    QDialog::accept();
}
