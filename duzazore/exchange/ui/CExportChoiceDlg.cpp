/*
 * Shows the state object's models, destination, options, group and period as widgets, and passes
 * the user's input back to it. The constructor builds both halves and then fills them from the
 * state. Most handlers change the state and then call ShowState, which redraws the controls from
 * it, so the widgets hold no decisions of their own. The management buttons go through Run, which
 * also rebuilds the model list. While the dialog writes to its own widgets, m_showing is set, and
 * the list and check box handlers ignore the signals this causes.
 */
#include "duzazore/exchange/ui/CExportChoiceDlg.h"

#include <QCheckBox>
#include <QComboBox>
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

#include "duzazore/exchange/CExportChoiceState.h"
#include "duzazore/exchange/ui/ExportDialogText.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CExportChoiceState;

// Control 0 stands for the dialog itself and gives the window title.
QString Text(int control)
{
    return ExportText(State::kTemplate, control);
}

// Both BuildDestination, which makes the check boxes, and ShowState, which looks them up by id,
// walk this table, so an id added here is handled in both.
constexpr int kOptions[] = {State::kPathToClipboard, State::kReplaceFile, State::kRememberName};

}  // namespace

// The member widgets are made in the initializer list because the Build methods place them in
// layouts. FillModels has to come last: it ends in ShowState, which uses the two labels and looks
// up buttons that exist only after BuildModels and BuildDestination.
CExportChoiceDlg::CExportChoiceDlg(CExportChoiceState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_models(ExportNamed(new QListWidget(this), State::kModels))
    , m_clipboard(ExportNamed(new QRadioButton(Text(State::kClipboard), this), State::kClipboard))
    , m_file(ExportNamed(new QRadioButton(Text(State::kFile), this), State::kFile))
    , m_name(ExportNamed(new QLineEdit(this), State::kFileName))
    , m_folders(ExportNamed(new QComboBox(this), State::kFolders))
    , m_groups(ExportNamed(new QComboBox(this), State::kGroups))
    , m_periods(ExportNamed(new QComboBox(this), State::kPeriods))
    , m_export(ExportNamed(new QPushButton(Text(platform::kOk), this), platform::kOk))
{
    setObjectName("CExportChoiceDlg");
    setWindowTitle(Text(0));
    auto* top = new QHBoxLayout;
    top->addWidget(BuildModels(), 1);
    top->addWidget(BuildDestination(), 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_export->setDefault(true);
    buttons->addWidget(m_export);
    QPushButton* close = ExportNamed(new QPushButton(Text(platform::kCancel), this), platform::kCancel);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    // QDialog::accept is virtual, so the click lands in this class's accept and its check of
    // ExportEnabled.
    connect(m_export, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    FillModels();
}

// Push buttons in a QDialog are auto-default, so Enter would press the one with the focus. Turning
// that off here leaves Enter to the export button.
QPushButton* CExportChoiceDlg::Button(int id)
{
    auto* button = ExportNamed(new QPushButton(Text(id), this), id);
    button->setAutoDefault(false);
    return button;
}

// An action may add, rename or remove models, so the whole list is read again and not just the
// enabled states.
void CExportChoiceDlg::Run(void (CExportChoiceState::*action)())
{
    (m_state.*action)();
    FillModels();
}

QWidget* CExportChoiceDlg::BuildModels()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(Text(State::kModels), box));
    layout->addWidget(m_models, 1);
    m_models->setMinimumWidth(220);
    const std::pair<int, void (State::*)()> actions[] = {{State::kDefine, &State::OnDefine},
                                                         {State::kCreate, &State::OnCreate},
                                                         {State::kDuplicate, &State::OnDuplicate},
                                                         {State::kRename, &State::OnRename},
                                                         {State::kDelete, &State::OnDelete}};
    auto* grid = new QGridLayout;
    int cell = 0;
    // The first button fills row 0 across both columns, the others follow in pairs. Cell 3, for
    // example, goes to row 1 + 2 / 2 = 2 and column 2 % 2 = 0.
    for (const auto& [id, action] : actions) {
        QPushButton* button = Button(id);
        button->setVisible(m_state.ManagementShown());
        // The init-capture copies the member pointer, as the structured binding itself is gone
        // once the loop ends.
        connect(button, &QPushButton::clicked, this, [this, action = action] { Run(action); });
        grid->addWidget(button, cell == 0 ? 0 : 1 + (cell - 1) / 2, cell == 0 ? 0 : (cell - 1) % 2, 1,
                        cell == 0 ? 2 : 1);
        ++cell;
    }
    layout->addLayout(grid);
    connect(m_models, &QListWidget::currentRowChanged, this, [this](int row) {
        // FillModels clears and refills the list, which moves the current row; without this test
        // those moves would reach Select and overwrite the selection about to be restored.
        if (m_showing)
            return;
        m_state.Select(row);
        ShowState();
    });
    connect(m_models, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_state.ExportEnabled())
            accept();
    });
    return box;
}

QWidget* CExportChoiceDlg::BuildDestination()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_clipboard);
    layout->addWidget(m_file);
    auto* grid = new QGridLayout;
    grid->addWidget(ExportNamed(new QLabel(Text(State::kFileNameLabel), box), State::kFileNameLabel), 0, 0);
    grid->addWidget(m_name, 0, 1);
    QPushButton* browseFile = Button(State::kBrowseFile);
    grid->addWidget(browseFile, 0, 2);
    grid->addWidget(ExportNamed(new QLabel(Text(State::kFolderLabel), box), State::kFolderLabel), 1, 0);
    grid->addWidget(m_folders, 1, 1);
    QPushButton* browseFolder = Button(State::kBrowseFolder);
    grid->addWidget(browseFolder, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    for (const int id : kOptions) {
        auto* check = ExportNamed(new QCheckBox(Text(id), box), id);
        layout->addWidget(check);
        // toggled also fires when ShowState calls setChecked, unlike clicked on the radio buttons,
        // hence the m_showing test.
        connect(check, &QCheckBox::toggled, this, [this, id](bool on) {
            if (m_showing)
                return;
            m_state.SetOption(id, on);
            ShowState();
        });
    }
    auto* modes = new QHBoxLayout;
    modes->addStretch();
    QPushButton* modesButton = Button(State::kModes);
    modes->addWidget(modesButton);
    layout->addLayout(modes);
    auto* choices = new QGridLayout;
    m_groupLabel = new QLabel(Text(State::kGroups), box);
    choices->addWidget(m_groupLabel, 0, 0);
    choices->addWidget(m_groups, 0, 1);
    m_periodLabel = new QLabel(Text(State::kPeriods), box);
    choices->addWidget(m_periodLabel, 1, 0);
    choices->addWidget(m_periods, 1, 1);
    choices->setColumnStretch(1, 1);
    layout->addLayout(choices);
    layout->addStretch();

    for (const auto& [name, data] : m_state.Groups())
        m_groups->addItem(platformui::ToQt(name), data);
    for (const std::string& period : m_state.Periods())
        m_periods->addItem(platformui::ToQt(period));
    m_name->setMinimumWidth(200);
    // The width follows the 24 characters set below and not the longest folder, so a long path
    // doesn't stretch the dialog.
    m_folders->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_folders->setMinimumContentsLength(24);

    connect(m_clipboard, &QRadioButton::clicked, this, [this] {
        m_state.SetClipboard(true);
        ShowState();
    });
    connect(m_file, &QRadioButton::clicked, this, [this] {
        m_state.SetClipboard(false);
        ShowState();
    });
    // No ShowState here: its setText would put the cursor at the end after each typed character.
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.TypeFileName(platformui::FromQt(text)); });
    connect(browseFile, &QPushButton::clicked, this, [this] {
        m_state.OnBrowseFile();
        ShowState();
    });
    connect(browseFolder, &QPushButton::clicked, this, [this] {
        m_state.OnBrowseFolder();
        ShowState();
    });
    // activated fires for the user's choice only, so the clearing and refilling in ShowState
    // doesn't come back here.
    connect(m_folders, &QComboBox::activated, this, [this](int index) {
        m_state.SelectFolder(index);
        ShowState();
    });
    connect(modesButton, &QPushButton::clicked, this, [this] {
        m_state.OnModes();
        ShowState();
    });
    connect(m_groups, &QComboBox::currentIndexChanged, this,
            [this](int line) { m_state.m_groupLine = line; });
    connect(m_periods, &QComboBox::currentIndexChanged, this,
            [this](int period) { m_state.m_period = period; });
    return box;
}

void CExportChoiceDlg::FillModels()
{
    // The flag is a plain bool, not a counter. ShowState clears it on leaving, so it is called
    // only after the refill is finished.
    m_showing = true;
    m_models->clear();
    for (int i = 0; i < m_state.ModelCount(); ++i)
        m_models->addItem(platformui::ToQt(m_state.ListText(i)));
    m_models->setCurrentRow(m_state.Selected());
    m_showing = false;
    ShowState();
}

// Rereads everything but the model list from the state. The controls without a member are found by
// object name, the id in decimal as set through ExportNamed; the results are used unchecked, so
// each id named here must have been built.
void CExportChoiceDlg::ShowState()
{
    m_showing = true;
    const bool selected = m_state.SelectedModel() != nullptr;
    const bool file = m_state.FileControlsEnabled();
    m_clipboard->setEnabled(m_state.DestinationEnabled());
    m_file->setEnabled(m_state.DestinationEnabled());
    m_clipboard->setChecked(selected && m_state.ToClipboard());
    m_file->setChecked(selected && !m_state.ToClipboard());
    m_name->setText(platformui::ToQt(m_state.FileName()));
    m_name->setEnabled(file);
    m_name->setReadOnly(!m_state.FileNameEditable());
    // Browsing for a file needs both a file destination and a name that may be edited, whereas the
    // folder controls need only the first.
    findChild<QPushButton*>(QString::number(State::kBrowseFile))
        ->setEnabled(file && m_state.FileNameEditable());
    m_folders->clear();
    for (const std::string& folder : m_state.Folders())
        m_folders->addItem(platformui::ToQt(folder));
    // The box shows the first entry of Folders() after every refresh, whichever line the user
    // picked.
    m_folders->setCurrentIndex(0);
    for (const int id : {State::kFolders, State::kBrowseFolder, State::kFileNameLabel, State::kFolderLabel})
        findChild<QWidget*>(QString::number(id))->setEnabled(file);
    for (const int id : kOptions) {
        auto* check = findChild<QCheckBox*>(QString::number(id));
        check->setChecked(m_state.OptionChecked(id));
        check->setEnabled(file);
    }
    findChild<QPushButton*>(QString::number(State::kModes))->setEnabled(m_state.ModesEnabled());
    m_groups->setEnabled(m_state.GroupEnabled());
    m_groupLabel->setEnabled(m_state.GroupEnabled());
    m_periods->setEnabled(m_state.PeriodEnabled());
    m_periodLabel->setEnabled(m_state.PeriodEnabled());
    // The handlers of these two boxes don't test m_showing. If the index changes here they run and
    // store the same line back.
    m_groups->setCurrentIndex(m_state.m_groupLine);
    m_periods->setCurrentIndex(m_state.m_period);
    findChild<QPushButton*>(QString::number(State::kDefine))->setEnabled(m_state.DefineEnabled());
    findChild<QPushButton*>(QString::number(State::kCreate))->setEnabled(m_state.ManagementShown());
    findChild<QPushButton*>(QString::number(State::kDuplicate))->setEnabled(m_state.DuplicateEnabled());
    findChild<QPushButton*>(QString::number(State::kRename))->setEnabled(m_state.RenameEnabled());
    findChild<QPushButton*>(QString::number(State::kDelete))->setEnabled(m_state.DeleteEnabled());
    m_export->setEnabled(m_state.ExportEnabled());
    m_showing = false;
}

// The one gate for the button, Enter and a double click: while the state doesn't allow an export,
// the dialog stays open.
void CExportChoiceDlg::accept()
{
    if (!m_state.ExportEnabled())
        return;
    QDialog::accept();
}
