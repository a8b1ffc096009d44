#include "dalvo32ui/CViewEntriesDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CViewEntriesState.h"
#include "dalvo32/SpinStep.h"
#include "dalvo32ui/CMySpinCtrl.h"
#include "kestromui/CMyListCtrl.h"
#include "kestromui/DialogPlacement.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

using dalvo::CViewEntriesState;

namespace {

constexpr int kSeriesLabel = 1073;
constexpr int kAndLabel = 1074;
constexpr int kDatesLabel = 1075;
constexpr int kToLabel = 1076;
constexpr int kGivenTab = 1211;
constexpr int kHandedOverTab = 1212;
constexpr int kTextFilter = 10002;
constexpr int kFileError = 1005;

}  // namespace

CViewEntriesDlg::CViewEntriesDlg(CViewEntriesState& state, QWidget* parent)
    : CDalvoDialog(CViewEntriesState::kTemplate - int(dalvo::kDialogHelp), CViewEntriesState::kTemplate,
                   parent)
    , m_state(state)
{
    setSizeGripEnabled(true);
    m_first = FilterEdit(CViewEntriesState::kFirst, QString::number(state.first));
    m_last = FilterEdit(CViewEntriesState::kLast, QString::number(state.last));
    m_firstDate = FilterEdit(CViewEntriesState::kFirstDate, FromText(dalvo::DateText(state.firstDate)));
    m_lastDate = FilterEdit(CViewEntriesState::kLastDate, FromText(dalvo::DateText(state.lastDate)));
    m_byDate = CheckBox(CViewEntriesState::kByDate);
    m_byDate->setChecked(state.byDate);
    auto* filter = new QHBoxLayout;
    filter->addWidget(Label(kSeriesLabel));
    filter->addWidget(m_first);
    filter->addSpacing(2);
    filter->addWidget(Spin(m_first, dalvo::kSpinNumber, 1, std::max(state.highest, 1)));
    filter->addWidget(Label(kAndLabel));
    filter->addWidget(m_last);
    filter->addSpacing(2);
    filter->addWidget(Spin(m_last, dalvo::kSpinNumber, 1, std::max(state.highest, 1)));
    filter->addSpacing(16);
    filter->addWidget(Label(kDatesLabel));
    filter->addWidget(m_firstDate);
    filter->addSpacing(2);
    filter->addWidget(Spin(m_firstDate, dalvo::kSpinDate, state.lowDate, state.highDate));
    filter->addWidget(Label(kToLabel));
    filter->addWidget(m_lastDate);
    filter->addSpacing(2);
    filter->addWidget(Spin(m_lastDate, dalvo::kSpinDate, state.lowDate, state.highDate));
    filter->addSpacing(16);
    filter->addWidget(m_byDate);
    filter->addStretch();

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QString::number(CViewEntriesState::kTabs));
    for (int tab : {kGivenTab, kHandedOverTab})
        m_tabs->addTab(FromText(dalvo::CDalvoContext::Get().String(tab)));
    m_tabs->setCurrentIndex(state.tab);
    std::vector<EntryColumn> columns = {
        {kDateColumn},  {kDebitColumn, 0, false}, {kCreditColumn, 0, false},
        {kPieceColumn}, {kLabelColumn, 0, false}, {kAmountColumn, kRightAligned},
        {kVatColumn},   {kCurrencyColumn},        {kAnalyticColumn},
        {kPeriodColumn}};
    // The kinds of data no series holds get no room.
    for (size_t column = 0; column < columns.size(); ++column)
        columns[column].squeezed = !state.ColumnUsed(int(column));
    m_list = EntryList(columns);
    m_list->setMinimumSize(760, 260);

    QPushButton* exportButton = Button(CViewEntriesState::kExport);
    connect(exportButton, &QPushButton::clicked, this, &CViewEntriesDlg::Export);
    QPushButton* groupings = Button(CViewEntriesState::kGroupings);
    connect(groupings, &QPushButton::clicked, this, [this] {
        ReadFilter();
        done(CViewEntriesState::kGroupingsAnswer);
    });
    QPushButton* ok = Button(platform::kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        ReadFilter();
        accept();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addWidget(groupings);
    buttons->addStretch();
    buttons->addWidget(HelpButton());
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(m_tabs);
    layout->setSpacing(6);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_byDate, &QCheckBox::toggled, this, &CViewEntriesDlg::Fill);
    connect(m_tabs, &QTabBar::currentChanged, this, &CViewEntriesDlg::Fill);
    Fill();
}

void CViewEntriesDlg::Place()
{
    PlaceDlg(this, dalvo::kProfileKey, CViewEntriesState::kTemplate - int(dalvo::kDialogHelp));
}

void CViewEntriesDlg::done(int result)
{
    SaveDlgPlacement(this, dalvo::kProfileKey, CViewEntriesState::kTemplate - int(dalvo::kDialogHelp));
    CDalvoDialog::done(result);
}

QLineEdit* CViewEntriesDlg::FilterEdit(int control, const QString& text)
{
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(QString::number(control));
    const bool date = control == CViewEntriesState::kFirstDate || control == CViewEntriesState::kLastDate;
    edit->setFixedWidth(
        edit->fontMetrics().horizontalAdvance(date ? QStringLiteral("00.00.0000") : QStringLiteral("00000")) +
        28);
    connect(edit, &QLineEdit::editingFinished, this, &CViewEntriesDlg::ReadFilter);
    return edit;
}

QWidget* CViewEntriesDlg::Spin(QLineEdit* edit, int mode, int minimum, int maximum)
{
    auto* spin = new dalvo::CMySpinCtrl(edit);
    spin->SetMode(mode);
    spin->SetRange(minimum, maximum);
    spin->SetNotify([this] { ReadFilter(); });
    return spin;
}

void CViewEntriesDlg::ReadFilter()
{
    const auto text = [](const QLineEdit* edit) { return platformui::FromQt(edit->text()); };
    const auto show = [](QLineEdit* edit, const QString& kept) {
        if (edit->text() != kept)
            edit->setText(kept);
    };
    if (QObject::sender() == m_last) {
        m_state.ReadLast(text(m_last));
        m_state.ReadFirst(text(m_first));
    } else {
        m_state.ReadFirst(text(m_first));
        m_state.ReadLast(text(m_last));
    }
    if (QObject::sender() == m_lastDate) {
        m_state.ReadLastDate(text(m_lastDate));
        m_state.ReadFirstDate(text(m_firstDate));
    } else {
        m_state.ReadFirstDate(text(m_firstDate));
        m_state.ReadLastDate(text(m_lastDate));
    }
    show(m_first, QString::number(m_state.first));
    show(m_last, QString::number(m_state.last));
    show(m_firstDate, FromText(dalvo::DateText(m_state.firstDate)));
    show(m_lastDate, FromText(dalvo::DateText(m_state.lastDate)));
    Fill();
}

void CViewEntriesDlg::Fill()
{
    m_state.byDate = m_byDate->isChecked();
    m_state.tab = m_tabs->currentIndex();
    const dalvo::DisplayFilter filter = m_state.Filter();
    if (m_everFilled && filter == m_filled)
        return;
    m_filled = filter;
    m_everFilled = true;
    FillList(m_list, m_state.Rows());
    if (m_list->State().GetCount() > 0)
        m_list->State().SelectItem(0);
}

void CViewEntriesDlg::Export()
{
    ReadFilter();
    platform::FileChoiceRequest request;
    request.save = true;
    request.overwritePrompt = true;
    request.filter = dalvo::CDalvoContext::Get().String(kTextFilter);
    request.defaultExtension = "txt";
    const std::optional<std::string> chosen = platform::ChooseFile(request);
    if (chosen && !m_state.Export(*chosen))
        dalvo::CDalvoContext::Get().Message(kFileError, {}, platform::Buttons::Ok, platform::Icon::Error);
}
