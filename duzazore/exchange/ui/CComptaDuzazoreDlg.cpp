#include "duzazore/exchange/ui/CComptaDuzazoreDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/exchange/CComptaDuzazoreState.h"
#include "duzazore/shell/ui/CMySpinCtrl.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

QString Text(int control)
{
    return platformui::ToQt(
        LangString(unsigned(CComptaDuzazoreState::kTemplate) * 100000u + unsigned(control)));
}

template <class T> T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

}  // namespace

CComptaDuzazoreDlg::CComptaDuzazoreDlg(CComptaDuzazoreState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_date(Named(new QLineEdit(this), CComptaDuzazoreState::kDate))
    , m_periods(Named(new QComboBox(this), CComptaDuzazoreState::kPeriods))
    , m_groups(Named(new QComboBox(this), CComptaDuzazoreState::kGroups))
    , m_piece(Named(new QLineEdit(this), CComptaDuzazoreState::kPiece))
{
    setObjectName("CComptaDuzazoreDlg");
    setWindowTitle(Text(0));
    m_date->setText(platformui::ToQt(m_state.m_dateText));
    m_date->setMaximumWidth(120);
    for (const std::string& name : m_state.m_periodNames)
        m_periods->addItem(platformui::ToQt(name));
    m_periods->setCurrentIndex(m_state.m_period);
    for (const auto& [name, number] : m_state.m_groups)
        m_groups->addItem(platformui::ToQt(name), number);
    m_groups->setCurrentIndex(m_state.m_groupLine);
    m_piece->setText(platformui::ToQt(m_state.m_piece));

    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(0);
    dateRow->addWidget(m_date);
    auto* spin = new CMySpinCtrl(this);
    spin->CreateBeside(m_date, 0);
    spin->SetDateFormat(m_state.m_doc.GetDefaultFormat());
    // The dates that a two-digit year can name.
    int32_t first = 0, last = 0;
    DateToDayNumber(1950, 1, 1, first);
    DateToDayNumber(2049, 12, 31, last);
    spin->SetRange(first, last);
    spin->setFixedWidth(14);
    dateRow->addWidget(spin);
    dateRow->addStretch();
    auto* form = new QFormLayout;
    form->addRow(Text(CComptaDuzazoreState::kDate), dateRow);
    form->addRow(Text(CComptaDuzazoreState::kPeriods), m_periods);
    form->addRow(Text(CComptaDuzazoreState::kGroups), m_groups);
    form->addRow(Text(CComptaDuzazoreState::kPiece), m_piece);

    auto* ok = Named(new QPushButton(Text(platform::kOk), this), platform::kOk);
    auto* cancel = Named(new QPushButton(Text(platform::kCancel), this), platform::kCancel);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_periods, &QComboBox::currentIndexChanged, this, [this](int period) {
        m_state.SetPeriod(period);
        m_date->setText(platformui::ToQt(m_state.m_dateText));
        m_piece->setText(platformui::ToQt(m_state.m_piece));
    });
    connect(m_groups, &QComboBox::currentIndexChanged, this,
            [this](int line) { m_state.m_groupLine = line; });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CComptaDuzazoreDlg::accept()
{
    m_state.m_dateText = platformui::FromQt(m_date->text());
    m_state.m_piece = platformui::FromQt(m_piece->text());
    m_state.OnOK();
    QDialog::accept();
}
