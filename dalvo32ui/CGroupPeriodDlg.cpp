#include "dalvo32ui/CGroupPeriodDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dalvo32/CGroupPeriodState.h"
#include "dalvo32/SpinStep.h"
#include "dalvo32ui/CMySpinCtrl.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

using dalvo::CGroupPeriodState;

namespace {

constexpr int kHeading = 1074;   // "Regroupe les écritures sur une période"
constexpr int kOf = 1075;        // "de"
constexpr int kDaysUnit = 1076;  // "jours"
constexpr int kFrom = 1077;      // "A compter du :"

}  // namespace

CGroupPeriodDlg::CGroupPeriodDlg(CGroupPeriodState& state, QWidget* parent)
    : CDalvoDialog(CGroupPeriodState::kTemplate - int(dalvo::kDialogHelp), CGroupPeriodState::kTemplate,
                   parent)
    , m_state(state)
{
    m_days = new QLineEdit(QString::number(state.days), this);
    m_days->setObjectName(QString::number(CGroupPeriodState::kDays));
    m_days->setFixedWidth(m_days->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 28);
    m_start = new QLineEdit(FromText(dalvo::DateText(state.start)), this);
    m_start->setObjectName(QString::number(CGroupPeriodState::kStart));
    m_start->setFixedWidth(m_start->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 28);
    m_weekday = Label(CGroupPeriodState::kWeekday);
    m_note = Label(CGroupPeriodState::kMonthNote);
    QSizePolicy keep = m_note->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_note->setSizePolicy(keep);

    auto* days = new QHBoxLayout;
    days->addWidget(Label(kHeading));
    days->addWidget(Label(kOf));
    days->addWidget(m_days);
    auto* daysSpin = new dalvo::CMySpinCtrl(m_days);
    daysSpin->SetRange(1, CGroupPeriodState::kMaxDays);
    daysSpin->SetNotify([this] { Refresh(); });
    days->addSpacing(2);
    days->addWidget(daysSpin);
    days->addWidget(Label(kDaysUnit));
    days->addStretch();
    auto* start = new QHBoxLayout;
    start->addWidget(Label(kFrom));
    start->addWidget(m_start);
    auto* startSpin = new dalvo::CMySpinCtrl(m_start);
    startSpin->SetMode(dalvo::kSpinDate);
    startSpin->SetNotify([this] { Refresh(); });
    start->addSpacing(2);
    start->addWidget(startSpin);
    start->addWidget(m_weekday);
    start->addStretch();

    QPushButton* ok = Button(platform::kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        Refresh();
        accept();
    });
    QPushButton* cancel = Button(platform::kCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout* buttons = ButtonRow({ok, cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(days);
    layout->addLayout(start);
    layout->addWidget(m_note);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_days, &QLineEdit::editingFinished, this, &CGroupPeriodDlg::Refresh);
    connect(m_start, &QLineEdit::editingFinished, this, &CGroupPeriodDlg::Refresh);
    Refresh();
}

void CGroupPeriodDlg::Refresh()
{
    m_state.ReadDays(platformui::FromQt(m_days->text()));
    m_state.ReadStart(platformui::FromQt(m_start->text()));
    m_days->setText(QString::number(m_state.days));
    m_start->setText(FromText(dalvo::DateText(m_state.start)));
    m_weekday->setText(FromText(m_state.WeekdayText()));
    m_note->setVisible(m_state.MonthNote());
}
