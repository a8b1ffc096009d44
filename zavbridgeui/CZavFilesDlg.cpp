/*
 * Provides the common body of the file list dialogs: list, note on the selected file, action row
 * and a lower part that can be folded away. A derived constructor creates its own controls and
 * then calls Build once, which lays everything out and fills it from the state. After that, user
 * actions change the state first and FillRows shows it again, ending in UpdateControls and the
 * derived UpdateOwnControls. m_filling keeps OnRow from taking these refills for clicks.
 */
#include "zavbridgeui/CZavFilesDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/UiService.h"
#include "platformui/QtText.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/CZavFileListState.h"
#include "zavbridge/ZavHelp.h"
#include "zavbridgeui/ZavCheckList.h"

namespace {

constexpr int kMore = 5;
constexpr int kLess = 6;

}  // namespace

// Only creates the widgets; the window has no layout until Build runs. helpTopic is kept as a bare
// pointer, so its text must live as long as the window, as a string literal does.
CZavFilesDlg::CZavFilesDlg(int templateId, zav::CZavFileListState& state,
                           const std::vector<ZavColumn>& columns, const char* helpTopic, QWidget* parent)
    : ZavDialog(templateId, parent)
    , m_state(state)
    , m_helpTopic(helpTopic)
    , m_list(new ZavCheckList(1000, templateId, columns, this))
    , m_info(new QGroupBox(Text(1010), this))
    , m_infoText(new QLabel(m_info))
    , m_folders(new QComboBox(this))
    , m_more(Button(1014))
{
    // Captures nothing of the window, so it can stay in the state after the window is gone.
    m_state.onClipboard = [](const std::string& text) {
        QApplication::clipboard()->setText(platformui::ToQt(text));
    };
}

// Called from the derived constructor rather than this one, so that the virtual UpdateOwnControls
// reached through FillRows is already the derived version.
void CZavFilesDlg::Build(const QList<QWidget*>& actions, const QList<QWidget*>& lowerExtra)
{
    m_list->setMinimumSize(660, 180);
    m_list->State().SetCallback([this](int row, int column) { OnRow(row, column); });
    m_info->setObjectName("1010");
    m_infoText->setObjectName("1012");
    m_infoText->setWordWrap(true);
    m_infoText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_infoText->setMinimumHeight(60);
    auto* infoLayout = new QVBoxLayout(m_info);
    infoLayout->addWidget(m_infoText);

    auto* close = Button(1);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &CZavFilesDlg::reject);
    connect(m_more, &QPushButton::clicked, this, [this] { ShowLowerPart(!LowerPartShown()); });
    auto* help = Button(9);
    help->setVisible(zav::ZavTestHelpFile() == 1);
    connect(help, &QPushButton::clicked, this, [this] { zav::ZavOpenHelpFile(m_helpTopic); });
    auto* row = new QHBoxLayout;
    for (QWidget* action : actions)
        row->addWidget(action);
    row->addStretch();
    row->addWidget(m_more);
    row->addWidget(help);
    row->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_info);
    layout->addLayout(row);
    // Has to come before FillRows, because UpdateControls looks up buttons 1013 and 1015 without a
    // null check and they are created here.
    m_lower = BuildLowerPart(lowerExtra);
    layout->addWidget(m_lower);
    // Keeps the window from being made smaller than its layout needs, also after the lower part is
    // opened.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    FillFolders();
    FillRows();
    ShowLowerPart(false);
    KeepPlacement();
}

void CZavFilesDlg::OnRow(int row, int column)
{
    if (m_filling)
        return;
    if (column < 0 && row >= 0)
        m_state.Tick(row, m_list->State().GetItemCheck(row) == 1);
    // A click on a box selects its row too, so the note and the buttons follow the file just
    // ticked.
    m_state.Select(row);
    UpdateControls();
}

QWidget* CZavFilesDlg::BuildLowerPart(const QList<QWidget*>& extra)
{
    auto* lower = new QWidget(this);
    auto* grid = new QGridLayout;
    int cell = 0;
    for (int id : {1013, 1015, 1016, 1017, 1018, 1019, 1020, 1021}) {
        QPushButton* button = Button(id);
        button->setParent(lower);
        // Two buttons to a row: 1018 is cell 4 and lands in row 2, column 0, and 1019 is cell 5,
        // beside it in column 1.
        grid->addWidget(button, cell / 2, cell % 2);
        ++cell;
    }
    // Finds the button by its id as object name and runs the state's method through Act, so the
    // rows are refilled after it.
    auto connectAction = [this, lower](int id, void (zav::CZavFileListState::*action)()) {
        connect(lower->findChild<QPushButton*>(QString::number(id)), &QPushButton::clicked, this,
                [this, action] { Act(m_state, action); });
    };
    connectAction(1013, &zav::CZavFileListState::CopyPath);
    connectAction(1015, &zav::CZavFileListState::MarkSelected);
    connectAction(1017, &zav::CZavFileListState::UntickAll);
    connectAction(1018, &zav::CZavFileListState::TickNew);
    connectAction(1019, &zav::CZavFileListState::TickOld);
    connectAction(1020, &zav::CZavFileListState::MarkTicked);
    connectAction(1021, &zav::CZavFileListState::DeleteTicked);
    // Not run through Act: it hands the folder to the desktop and leaves the rows alone.
    connect(lower->findChild<QPushButton*>("1016"), &QPushButton::clicked, this,
            [this] { platform::Ui().OpenWithDesktop(m_state.Folder()); });

    auto* all = CheckBox(1024);
    all->setParent(lower);
    connect(all, &QCheckBox::toggled, this, [this](bool on) {
        m_state.SetListAll(on);
        FillRows();
    });
    auto* group = new QGroupBox(Text(1022), lower);
    group->setObjectName("1022");
    m_folders->setObjectName("1002");
    m_folders->setParent(group);
    // The folder box already shows the choice, so only the rows are refilled; browsing below can
    // add a folder and refills both.
    connect(m_folders, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        m_state.ChangeFolder(m_state.Folders()[index]);
        FillRows();
    });
    auto* browse = Button(1011);
    browse->setParent(group);
    connect(browse, &QPushButton::clicked, this, [this] {
        platform::FileChoiceRequest request;
        request.folder = true;
        request.initialFolder = m_state.Folder();
        if (auto chosen = platform::Ui().ChooseFile(request)) {
            m_state.AddBrowsedFolder(*chosen);
            FillFolders();
            FillRows();
        }
    });
    auto* folderRow = new QHBoxLayout(group);
    folderRow->addWidget(m_folders, 1);
    folderRow->addWidget(browse);

    auto* layout = new QVBoxLayout(lower);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(all);
    for (QWidget* widget : extra) {
        // Makes the derived dialog's controls children of the lower part, so they are hidden and
        // shown with it.
        widget->setParent(lower);
        boxes->addWidget(widget);
    }
    boxes->addStretch();
    layout->addLayout(boxes);
    layout->addWidget(group);
    return lower;
}

bool CZavFilesDlg::LowerPartShown() const
{
    // isHidden tells whether the part itself was hidden. isVisible would also be false whenever
    // the window is not on screen.
    return m_lower && !m_lower->isHidden();
}

void CZavFilesDlg::ShowLowerPart(bool show)
{
    m_lower->setVisible(show);
    m_more->setText(platformui::ToQt(zav::ZavString(show ? kLess : kMore)));
    // Fits the window to the changed content, growing or shrinking it.
    adjustSize();
}

void CZavFilesDlg::FillFolders()
{
    m_folders->clear();
    for (const std::string& folder : m_state.Folders())
        m_folders->addItem(QString::fromStdString(folder));
    m_folders->setCurrentText(QString::fromStdString(m_state.Folder()));
}

void CZavFilesDlg::FillRows()
{
    m_filling = true;
    m_list->BeginRows();
    for (const zav::ZavFileRow& row : m_state.Rows())
        m_list->AddRow(row.texts, row.ticked, !row.old);
    m_list->EndRows(m_state.Selected());
    m_filling = false;
    // Rows and selection can both have changed, so the buttons and the note are brought up to date
    // last.
    UpdateControls();
}

void CZavFilesDlg::UpdateControls()
{
    const bool ticked = m_state.AnyTicked();
    // 1003 is created by a derived dialog and not here, hence the null check.
    for (int id : {1003, 1020, 1021}) {
        if (QWidget* control = findChild<QWidget*>(QString::number(id)))
            control->setEnabled(ticked);
    }
    for (int id : {1013, 1015})
        findChild<QWidget*>(QString::number(id))->setEnabled(m_state.HasSelection());
    m_info->setVisible(m_state.HasSelection());
    m_infoText->setText(platformui::ToQt(m_state.InfoText()));
    UpdateOwnControls();
}

void CZavFilesDlg::reject()
{
    // The close button, Escape and the close box all pass here. A derived dialog that ends through
    // done() does not, so Close is not called from here in that case.
    m_state.Close();
    QDialog::reject();
}
