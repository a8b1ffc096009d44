/*
 * Runs the salary payment dialog on top of a state object that makes the decisions. A change of
 * definition, period or group goes to the state and then through FillAccounts, which rebuilds the
 * accounts and the list of employees that cannot be paid. That ends in UpdateStates, which a
 * change of account or of the redo box calls directly. The refills block the combos' signals, so
 * only a user's choice reaches the state's setters.
 */
#include "duzazore/exchange/ui/CPaiementDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/exchange/CPaiementState.h"
#include "duzazore/shell/ui/CMySpinCtrl.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

// Control ids must stay below 100000, or they would run into the strings of the next template.
QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(CPaiementState::kTemplate) * 100000u + unsigned(control)));
}

// Returns the widget with its own type, so that it can be created and named within the initializer
// list.
template <class T> T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

QPushButton* Button(QWidget* parent, int id)
{
    return Named(new QPushButton(Text(id), parent), id);
}

}  // namespace

CPaiementDlg::CPaiementDlg(CPaiementState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_definitions(Named(new QComboBox(this), CPaiementState::kDefinitions))
    , m_configure(Button(this, CPaiementState::kConfigure))
    , m_accounts(Named(new QComboBox(this), CPaiementState::kAccounts))
    , m_payer(Named(new QLabel(this), CPaiementState::kPayer))
    , m_missing(Named(new QListWidget(this), CPaiementState::kMissing))
    , m_periods(Named(new QComboBox(this), CPaiementState::kPeriods))
    , m_groups(Named(new QComboBox(this), CPaiementState::kGroups))
    , m_date(Named(new QLineEdit(this), CPaiementState::kDate))
    , m_redo(Named(new QCheckBox(Text(CPaiementState::kRedo), this), CPaiementState::kRedo))
    , m_ok(Button(this, platform::kOk))
    , m_waitingFiles(Button(this, CPaiementState::kWaitingFiles))
{
    setObjectName("CPaiementDlg");
    setWindowTitle(Text(0));
    for (const std::string& name : m_state.m_periodNames)
        m_periods->addItem(platformui::ToQt(name));
    m_periods->setCurrentIndex(m_state.m_period);
    // The index is kept as item data, but the state is addressed by line: m_groupLine and SetGroup
    // both use the position in the combo.
    for (const auto& [name, index] : m_state.m_groups)
        m_groups->addItem(platformui::ToQt(name), index);
    m_groups->setCurrentIndex(m_state.m_groupLine);
    m_date->setText(platformui::ToQt(m_state.m_dateText));
    m_date->setMaximumWidth(120);
    m_payer->setMinimumHeight(3 * fontMetrics().lineSpacing());
    m_payer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_missing->setFocusPolicy(Qt::NoFocus);
    // These two combos are refilled while the dialog is open, so they adjust to their contents
    // each time and not just when first shown.
    m_accounts->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_definitions->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* form = new QFormLayout;
    auto* definitionRow = new QHBoxLayout;
    definitionRow->addWidget(m_definitions, 1);
    definitionRow->addWidget(m_configure);
    form->addRow(Text(CPaiementState::kDefinitions), definitionRow);
    form->addRow(Text(CPaiementState::kAccounts), m_accounts);
    form->addRow(QString(), m_payer);
    form->addRow(QString(), m_missing);
    form->addRow(Text(CPaiementState::kPeriods), m_periods);
    form->addRow(Text(CPaiementState::kGroups), m_groups);
    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(0);
    dateRow->addWidget(m_date);
    auto* spin = new CMySpinCtrl(this);
    spin->CreateBeside(m_date, 0);
    spin->SetDateFormat(m_state.m_doc.GetDefaultFormat());
    // The spin starts at the base date and goes forward only, up to kDateRange later.
    spin->SetRange(m_state.m_baseDate, m_state.m_baseDate + CPaiementState::kDateRange);
    spin->setFixedWidth(14);
    dateRow->addWidget(spin);
    dateRow->addStretch();
    form->addRow(Text(CPaiementState::kDate), dateRow);
    form->addRow(QString(), m_redo);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_waitingFiles);
    buttons->addStretch();
    m_ok->setDefault(true);
    buttons->addWidget(m_ok);
    buttons->addWidget(Button(this, platform::kCancel));
    buttons->addWidget(HelpButton(this, CPaiementState::kTemplate));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    m_waitingFiles->setVisible(m_state.m_waitingFilesShown);

    // The first fill comes before the connections, so setting the initial lines does not call back
    // into the state.
    FillDefinitions();
    FillAccounts();
    connect(m_definitions, &QComboBox::currentIndexChanged, this, [this](int line) {
        m_state.SetDefinition(line);
        FillAccounts();
    });
    connect(m_periods, &QComboBox::currentIndexChanged, this, [this](int period) {
        m_state.SetPeriod(period);
        FillAccounts();
    });
    connect(m_groups, &QComboBox::currentIndexChanged, this, [this](int line) {
        m_state.SetGroup(line);
        FillAccounts();
    });
    connect(m_accounts, &QComboBox::currentIndexChanged, this, [this](int line) {
        m_state.SetAccount(line);
        UpdateStates();
    });
    connect(m_redo, &QCheckBox::toggled, this, [this](bool on) {
        m_state.m_redo = on;
        UpdateStates();
    });
    // Configuring may change the definitions, so both lists are read again. FillDefinitions blocks
    // its combo's signal, so FillAccounts has to be called here.
    connect(m_configure, &QPushButton::clicked, this, [this] {
        m_state.OnConfigure();
        FillDefinitions();
        FillAccounts();
    });
    // accept is virtual, so this reaches the override below, which may keep the dialog open.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel has no member of its own and is found by the id that Named gave it.
    connect(findChild<QPushButton*>(QString::number(platform::kCancel)), &QPushButton::clicked, this,
            &QDialog::reject);
    // Closes with a result of its own without passing through accept, so the date is not copied
    // and OnOK does not run.
    connect(m_waitingFiles, &QPushButton::clicked, this,
            [this] { done(CPaiementState::kResultWaitingFiles); });
}

void CPaiementDlg::FillDefinitions()
{
    const QSignalBlocker block(m_definitions);
    m_definitions->clear();
    for (const auto& [name, index] : m_state.m_definitions)
        m_definitions->addItem(platformui::ToQt(name), index);
    m_definitions->setCurrentIndex(m_state.m_definitionLine);
}

void CPaiementDlg::FillAccounts()
{
    // Clearing the combo and adding the first item would signal lines -1 and 0, and the handler
    // would pass them to SetAccount in the middle of the rebuild.
    const QSignalBlocker block(m_accounts);
    m_accounts->clear();
    for (const std::string& line : m_state.AccountLines())
        m_accounts->addItem(platformui::ToQt(line));
    m_accounts->setCurrentIndex(m_state.m_entryChoice);
    m_missing->clear();
    // Wide enough for its lines (up to a limit), high enough for up to five.
    constexpr int kMaxWidth = 640;
    constexpr int kMaxRows = 5;
    int width = 0;
    for (const std::string& line : m_state.m_missing) {
        m_missing->addItem(platformui::ToQt(line));
        width = std::max(width, fontMetrics().horizontalAdvance(platformui::ToQt(line)));
    }
    // With a frame width of 1 this is 10 pixels. A widest line of 300 then asks for 310, and one
    // of 700 is held at 640.
    const int frame = 2 * m_missing->frameWidth() + 8;
    m_missing->setMinimumWidth(std::min(width + frame, kMaxWidth));
    // Eight lines of 17 pixels count as five: 5 x 17 + 10 = 95, and the rest scrolls. With no
    // lines only the frame is left, and the list is hidden.
    m_missing->setFixedHeight(std::min(m_missing->count(), kMaxRows) * m_missing->sizeHintForRow(0) + frame);
    m_missing->setVisible(!m_state.m_missing.empty());
    UpdateStates();
}

// Reads everything from the state, so the state must be changed before this is called.
void CPaiementDlg::UpdateStates()
{
    m_payer->setText(platformui::ToQt(m_state.PayerText()));
    m_configure->setVisible(m_state.ConfigureShown());
    m_ok->setEnabled(m_state.OkEnabled());
    m_accounts->setEnabled(m_state.AccountsEnabled());
}

// The date box has no handler of its own, so its text is stored here before OnOK needs it. If OnOK
// returns false, the dialog stays open with its entries.
void CPaiementDlg::accept()
{
    m_state.m_dateText = platformui::FromQt(m_date->text());
    if (!m_state.OnOK())
        return;
    QDialog::accept();
}
