#include "duzazore/document/ui/CJoursFeriesDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CJoursFeriesState.h"
#include "duzazore/shell/ui/CMySpinCtrl.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

using State = CJoursFeriesState;

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

}  // namespace

CJoursFeriesDlg::CJoursFeriesDlg(CJoursFeriesState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_list(WithId(new QListWidget(this), State::kList))
    , m_name(WithId(new QLineEdit(this), State::kName))
    , m_date(WithId(new QLineEdit(this), State::kDate))
    , m_paid(WithId(new QCheckBox(Text(State::kPaid), this), State::kPaid))
{
    setObjectName("CJoursFeriesDlg");
    setWindowTitle(Text(0));
    m_list->setMinimumSize(260, 220);
    auto* date = new QHBoxLayout;
    date->setSpacing(0);
    date->addWidget(m_date);
    auto* spin = new CMySpinCtrl(this);
    spin->CreateBeside(m_date, 0);
    spin->SetDateFormat(state.DateFormat());
    spin->SetRange(state.FirstDay(), state.LastDay());
    spin->setFixedWidth(14);
    spin->SetNotify([this](int) { OnDate(); });
    date->addWidget(spin);
    date->addStretch();
    m_date->setFixedWidth(90);
    auto* form = new QFormLayout;
    form->addRow(Text(State::kName), m_name);
    form->addRow(Text(State::kDate), date);
    form->addRow(QString(), m_paid);
    auto* add = WithId(new QPushButton(Text(State::kAdd), this), State::kAdd);
    auto* remove = WithId(new QPushButton(Text(State::kRemove), this), State::kRemove);
    for (QPushButton* button : {add, remove})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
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

    connect(m_list, &QListWidget::currentRowChanged, this, &CJoursFeriesDlg::OnSelect);
    connect(m_name, &QLineEdit::textEdited, this, &CJoursFeriesDlg::OnName);
    connect(m_date, &QLineEdit::textEdited, this, [this] { OnDate(); });
    connect(add, &QPushButton::clicked, this, &CJoursFeriesDlg::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CJoursFeriesDlg::OnRemove);
    const bool empty = state.Holidays().GetCount() == 0;
    state.Init();
    Refill();
    ShowCurrent();
    if (empty) {
        m_name->setFocus();
        m_name->selectAll();
    }
}

std::string CJoursFeriesDlg::NameEdit() const
{
    return platformui::FromQt(m_name->text());
}

void CJoursFeriesDlg::Refill()
{
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (int index : m_state.ListOrder()) {
        auto* item = new QListWidgetItem(platformui::ToQt(m_state.LineText(index)), m_list);
        item->setData(Qt::UserRole, index);
        if (index == m_state.Current())
            m_list->setCurrentItem(item);
    }
}

void CJoursFeriesDlg::ShowCurrent()
{
    const int current = m_state.Current();
    if (current < 0) {
        m_name->clear();
        m_date->clear();
        return;
    }
    const CJourFerie& holiday = m_state.Holidays().Get(current);
    m_name->setText(platformui::ToQt(holiday.name));
    m_paid->setChecked(holiday.paidByDefault != 0);
    m_date->setText(platformui::ToQt(m_state.DateText(current)));
}

void CJoursFeriesDlg::OnSelect(int row)
{
    if (QListWidgetItem* item = m_list->item(row)) {
        m_state.Select(item->data(Qt::UserRole).toInt(), NameEdit(), m_paid->isChecked());
        ShowCurrent();
    }
}

void CJoursFeriesDlg::OnName(const QString& text)
{
    m_state.TypeName(platformui::FromQt(text));
    Refill();
}

void CJoursFeriesDlg::OnDate()
{
    if (m_state.TypeDate(platformui::FromQt(m_date->text())))
        Refill();
}

void CJoursFeriesDlg::OnAdd()
{
    if (!m_state.Add(NameEdit(), m_paid->isChecked()))
        return;
    Refill();
    ShowCurrent();
    m_name->setFocus();
    m_name->selectAll();
}

void CJoursFeriesDlg::OnRemove()
{
    m_state.Remove();
    Refill();
    ShowCurrent();
    m_name->setFocus();
}

void CJoursFeriesDlg::accept()
{
    m_state.Accept(NameEdit(), m_paid->isChecked());
    QDialog::accept();
}
