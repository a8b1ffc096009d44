#include "duzazore/document/ui/CImpotSourceDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CImpotSourceState.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "duzazore/shell/ui/DlgHelpers.h"
#include "platform/UiService.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

using State = CImpotSourceState;

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

// The option boxes and their bits.
struct Option {
    int id;
    int32_t bit;
};
constexpr Option kOptions[] = {
    {State::kAtYearEnd, CImpotTable::kAtYearEnd},
    {State::kWholeYearOnly, CImpotTable::kWholeYearOnly},
    {State::kRetroactive, CImpotTable::kRetroactive},
    {State::kLastMonthCode, CImpotTable::kLastMonthCode},
};

}  // namespace

CImpotSourceDlg::CImpotSourceDlg(CImpotSourceState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_list(WithId(new QListWidget(this), State::kList))
    , m_canton(WithId(new QGroupBox(this), State::kCantonFrame))
    , m_hours(WithId(new QLineEdit(this), State::kHours))
    , m_remove(WithId(new QPushButton(Text(State::kRemove), this), State::kRemove))
{
    setObjectName("CImpotSourceDlg");
    setWindowTitle(Text(0));
    m_list->setMinimumSize(150, 260);
    auto* listLabel = new QLabel(Text(State::kList), this);
    listLabel->setBuddy(m_list);
    auto* add = WithId(new QPushButton(Text(State::kAdd), this), State::kAdd);
    for (QPushButton* button : {add, m_remove})
        button->setAutoDefault(false);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(m_remove);
    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(m_list);
    left->addLayout(listButtons);

    auto* inside = new QVBoxLayout(m_canton);
    auto* hoursLabel = new QLabel(Text(State::kHours), m_canton);
    hoursLabel->setWordWrap(true);
    hoursLabel->setBuddy(m_hours);
    m_hours->setFixedWidth(80);
    inside->addWidget(hoursLabel);
    inside->addWidget(m_hours);
    inside->addSpacing(8);
    auto* monthly = WithId(new QRadioButton(Text(State::kMonthly), m_canton), State::kMonthly);
    auto* annual = WithId(new QRadioButton(Text(State::kAnnual), m_canton), State::kAnnual);
    inside->addWidget(monthly);
    inside->addWidget(annual);
    for (const Option& option : kOptions) {
        auto* box = WithId(new QCheckBox(Text(option.id), m_canton), option.id);
        // The year-end boxes belong to the annual base.
        auto* row = new QHBoxLayout;
        row->addSpacing(option.id == State::kWholeYearOnly ? 40 : option.id == State::kRetroactive ? 0 : 20);
        row->addWidget(box);
        inside->addLayout(row);
        connect(box, &QCheckBox::clicked, this, [this, option](bool on) { OnOption(option.bit, on); });
    }
    inside->addStretch();

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(m_canton, 1);
    auto* ok = WithId(new QPushButton(Text(platform::kOk), this), platform::kOk);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, &CImpotSourceDlg::OnSelect);
    connect(m_hours, &QLineEdit::textEdited, this, [this] { m_hoursEdited = true; });
    connect(m_hours, &QLineEdit::editingFinished, this, &CImpotSourceDlg::OnHours);
    connect(monthly, &QRadioButton::clicked, this, [this] { OnMonthly(true); });
    connect(annual, &QRadioButton::clicked, this, [this] { OnMonthly(false); });
    connect(add, &QPushButton::clicked, this, &CImpotSourceDlg::OnAdd);
    connect(m_remove, &QPushButton::clicked, this, &CImpotSourceDlg::OnRemove);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    Refill();
    ShowSelected();
}

void CImpotSourceDlg::Refill()
{
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    const CImpotTableSlots& tables = m_state.Tables();
    for (int slot : m_state.SortedSlots()) {
        auto* item = new QListWidgetItem(platformui::ToQt(tables.GetTable(slot)->GetName()), m_list);
        item->setData(Qt::UserRole, slot);
        if (slot == m_state.GetSelected())
            m_list->setCurrentItem(item);
    }
}

void CImpotSourceDlg::ShowSelected()
{
    const bool selected = m_state.GetSelected() >= 0;
    m_remove->setEnabled(selected);
    m_canton->setTitle(Text(State::kCantonFrame).replace("%1", platformui::ToQt(m_state.GetCanton())));
    m_canton->setEnabled(selected);
    if (selected)
        WriteDlgItemFract64(this, State::kHours, m_state.GetHours(), 0);
    else
        m_hours->clear();
    m_hoursEdited = false;
    const int32_t options = m_state.GetOptions();
    SetDlgCheck(this, State::kMonthly, (options & CImpotTable::kMonthlyBase) ? 1 : 0);
    SetDlgCheck(this, State::kAnnual, (options & CImpotTable::kMonthlyBase) ? 0 : 1);
    for (const Option& option : kOptions) {
        SetDlgCheck(this, option.id, (options & option.bit) ? 1 : 0);
        EnableDlgControls(this, {option.id}, m_state.OptionEnabled(option.bit));
    }
}

void CImpotSourceDlg::OnSelect(int row)
{
    OnHours();
    if (QListWidgetItem* item = m_list->item(row))
        m_state.Select(item->data(Qt::UserRole).toInt());
    ShowSelected();
}

void CImpotSourceDlg::OnHours()
{
    if (!m_hoursEdited)
        return;
    m_hoursEdited = false;
    m_state.SetHours(platformui::FromQt(m_hours->text()));
    ShowSelected();
}

void CImpotSourceDlg::OnMonthly(bool monthly)
{
    m_state.SetMonthlyBase(monthly);
    ShowSelected();
}

void CImpotSourceDlg::OnOption(int32_t bit, bool on)
{
    m_state.SetOption(bit, on);
    ShowSelected();
}

void CImpotSourceDlg::OnAdd()
{
    OnHours();
    m_state.Import();
    Refill();
    ShowSelected();
}

void CImpotSourceDlg::OnRemove()
{
    m_state.Delete();
    Refill();
    ShowSelected();
}

void CImpotSourceDlg::done(int result)
{
    // Hours typed are kept however the dialog is closed.
    OnHours();
    QDialog::done(result);
}
