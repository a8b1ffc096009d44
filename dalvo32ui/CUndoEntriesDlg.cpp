/*
 * Shows the entries of a range of series, whose first number can be changed while the last is
 * fixed, and returns the choice through the state. The edit, its spin button and OK all go through
 * ReadFirst(), which lets the state read the number and refills the list if it changed. The date
 * box and the tabs lead straight to Fill(), which copies both to the state before asking it for
 * the rows.
 */
#include "dalvo32ui/CUndoEntriesDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CUndoEntriesState.h"
#include "dalvo32/SpinStep.h"
#include "dalvo32ui/CMySpinCtrl.h"
#include "kestromui/CMyListCtrl.h"
#include "kestromui/WindowHelpers.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

using dalvo::CUndoEntriesState;

namespace {

constexpr int kGivenTab = 1211;
constexpr int kHandedOverTab = 1212;
constexpr int kWarningIcon = 1071;

}  // namespace

CUndoEntriesDlg::CUndoEntriesDlg(CUndoEntriesState& state, QWidget* parent)
    : CDalvoDialog(CUndoEntriesState::kTemplate - int(dalvo::kDialogHelp), CUndoEntriesState::kTemplate,
                   parent)
    , m_state(state)
{
    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(kWarningIcon));
    auto* warning = new QHBoxLayout;
    warning->addWidget(icon);
    warning->addWidget(Label(CUndoEntriesState::kWarning), 1);

    m_first = new QLineEdit(QString::number(state.firstSeries), this);
    m_first->setObjectName(QString::number(CUndoEntriesState::kFirst));
    auto* last = new QLineEdit(QString::number(state.lastSeries), this);
    last->setObjectName(QString::number(CUndoEntriesState::kLast));
    last->setEnabled(false);
    // Wide enough for seven digits in the edit's font plus 12 pixels for frame and margins.
    for (QLineEdit* edit : {m_first, last})
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    m_byDate = CheckBox(CUndoEntriesState::kByDate);
    auto* series = new QHBoxLayout;
    series->addWidget(Label(1073));
    series->addWidget(m_first);
    auto* spin = new dalvo::CMySpinCtrl(m_first);
    // The upper limit never falls below the lower one: a last series of 0 gives the range 1 to 1,
    // one of 25 gives 1 to 25.
    spin->SetRange(1, std::max(state.lastSeries, 1));
    // The spin button sets the text by code, which does not emit editingFinished, so its steps
    // have to be reported this way.
    spin->SetNotify([this] { ReadFirst(); });
    series->addSpacing(2);
    series->addWidget(spin);
    series->addWidget(Label(1074));
    series->addWidget(last);
    series->addSpacing(24);
    series->addWidget(m_byDate);
    series->addStretch();

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QString::number(CUndoEntriesState::kTabs));
    // The order here fixes the tab numbers kept in the state: 0 is kGivenTab, 1 is kHandedOverTab.
    for (int tab : {kGivenTab, kHandedOverTab})
        m_tabs->addTab(FromText(dalvo::CDalvoContext::Get().String(tab)));
    m_tabs->setCurrentIndex(state.tab);
    m_list = EntryList({{kDateColumn},
                        {kDebitColumn, 0, false},
                        {kCreditColumn, 0, false},
                        {kPieceColumn, 0, false},
                        {kLabelColumn, 0, false},
                        {kAmountColumn, kRightAligned},
                        {kVatColumn},
                        {kRefColumn, kRightAligned}});
    m_list->setMinimumSize(640, 220);

    QPushButton* ok = Button(platform::kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Read once more before closing, in case the click did not take the focus from the edit
        // and editingFinished never came.
        ReadFirst();
        accept();
    });
    QPushButton* cancel = Button(platform::kCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout* buttons = ButtonRow({ok, cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(warning);
    layout->addLayout(series);
    layout->addWidget(m_tabs);
    layout->setSpacing(6);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    SetStdIcon(this, kWarningIcon, QStyle::SP_MessageBoxWarning);

    // Connected last because adding the first tab already emits currentChanged: Fill() would then
    // run before m_list exists and overwrite the state's tab. The single call below does the first
    // filling instead.
    connect(m_first, &QLineEdit::editingFinished, this, &CUndoEntriesDlg::ReadFirst);
    connect(m_byDate, &QCheckBox::toggled, this, &CUndoEntriesDlg::Fill);
    connect(m_tabs, &QTabBar::currentChanged, this, &CUndoEntriesDlg::Fill);
    Fill();
}

// The state decides which number the text stands for, and the edit is corrected to show that one.
void CUndoEntriesDlg::ReadFirst()
{
    // Taken ahead of the call, so that the comparison below is with the old number. An unchanged
    // number does not refill the list, which makes repeated calls cheap.
    const int32_t before = m_state.firstSeries;
    const int32_t first = m_state.ReadFirst(platformui::FromQt(m_first->text()));
    if (m_first->text() != QString::number(first))
        m_first->setText(QString::number(first));
    if (first != before)
        Fill();
}

void CUndoEntriesDlg::Fill()
{
    // Rows() takes no arguments and gets the box and the tab through the state, so both have to be
    // stored first.
    m_state.byDate = m_byDate->isChecked();
    m_state.tab = m_tabs->currentIndex();
    FillList(m_list, m_state.Rows());
}
