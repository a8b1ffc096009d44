/*
 * Shows two contract lists and a folder choice on top of a state object, which holds the data and
 * decides what is enabled. Buttons such as add and remove run through Act: the state changes
 * first, then folders, rows and enabled controls are read back from it. Clicks in a list go
 * through OnRow instead, which passes tick and selection to the state and mirrors the selection in
 * the other list. m_filling marks the stretches where the code itself changes a list, so that
 * OnRow ignores them.
 */
#include "zavbridgeui/CZavContractsDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/UiService.h"
#include "platformui/QtText.h"
#include "zavbridge/CZavContractsState.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/ZavHelp.h"
#include "zavbridgeui/ZavCheckList.h"

namespace {

using zav::CZavContractsState;

constexpr int kWaitText = 10;
// The waiting row's text stands in the institution's column, the widest.
constexpr size_t kWaitColumn = 2;

}  // namespace

CZavContractsDlg::CZavContractsDlg(CZavContractsState& state, QWidget* parent)
    : ZavDialog(CZavContractsState::kTemplate, parent)
    , m_state(state)
    , m_lists{ContractList(1000), ContractList(1001)}
{
    m_state.onFilling = [this] { ShowWaitingRow(); };
    auto* notUsed = CheckBox(1023);
    notUsed->setChecked(m_state.NotUsed());
    notUsed->setVisible(m_state.HasBuffer());
    // Connected only after setChecked: a toggle during setup would run Act, and FillFolders would
    // then use m_folders while it is still null.
    connect(notUsed, &QCheckBox::toggled, this,
            [this](bool on) { Act([this, on] { m_state.SetNotUsed(on); }); });
    auto* password = Button(1013);
    connect(password, &QPushButton::clicked, this, [this] { Act([this] { m_state.SetPassword(); }); });
    auto* top = new QHBoxLayout;
    top->addWidget(notUsed, 1);
    top->addWidget(password);

    auto* add = Button(1003);
    connect(add, &QPushButton::clicked, this, [this] { Act([this] { m_state.Add(); }); });
    auto* remove = Button(1004);
    connect(remove, &QPushButton::clicked, this, [this] { Act([this] { m_state.Remove(); }); });
    auto* journal = Button(1005);
    connect(journal, &QPushButton::clicked, this, [this] { m_state.Journal(); });
    auto* help = Button(9);
    help->setVisible(zav::ZavTestHelpFile() == 1);
    connect(help, &QPushButton::clicked, this, [] { zav::ZavOpenHelpFile("contrats"); });
    auto* close = Button(1);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    for (QWidget* button : {add, remove, journal})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addWidget(Label(1012));
    layout->addWidget(m_lists[0], 1);
    layout->addWidget(Label(1024));
    layout->addWidget(m_lists[1], 1);
    layout->addLayout(buttons);
    layout->addSpacing(6);
    layout->addWidget(FolderGroup());
    FillFolders();
    FillLists();
    KeepPlacement();
}

CZavContractsDlg::~CZavContractsDlg()
{
    // The state is only referenced here and can outlive the window, so a callback that holds this
    // must not stay behind in it.
    m_state.onFilling = nullptr;
}

ZavCheckList* CZavContractsDlg::ContractList(int id)
{
    auto* list = new ZavCheckList(id, CZavContractsState::kTemplate,
                                  {{1006, 40, true}, {1007, 110}, {1008, 240}, {1010, 100}}, this);
    list->setMinimumSize(520, 90);
    // The callback carries the number of its list, so one OnRow can serve both.
    const int which = id == 1000 ? CZavContractsState::kBvrList : CZavContractsState::kDtaList;
    list->State().SetCallback([this, which](int row, int column) { OnRow(which, row, column); });
    return list;
}

// Selecting a contract selects it in the other list too, or nothing there.
void CZavContractsDlg::OnRow(int list, int row, int column)
{
    if (m_filling)
        return;
    const auto which = CZavContractsState::List(list);
    // For a clicked box the new value is read from the list: 1 is passed on as ticked, anything
    // else as unticked. The row is then selected as well.
    if (column < 0 && row >= 0)
        m_state.Tick(which, row, m_lists[which]->State().GetItemCheck(row) == 1);
    m_state.Select(which, row);
    // The two list numbers are used as 0 and 1, so 1 - which gives the other one.
    const auto other = CZavContractsState::List(1 - which);
    m_filling = true;
    // Should this selection be reported through the other list's callback, m_filling makes OnRow
    // return at once; otherwise it would be taken for a user's choice and sent back to the state.
    m_lists[other]->State().SelectItem(m_state.Selected(other));
    m_filling = false;
}

QWidget* CZavContractsDlg::FolderGroup()
{
    auto* group = new QGroupBox(Text(1022), this);
    group->setObjectName("1022");
    m_folders = new QComboBox(group);
    m_folders->setObjectName("1002");
    m_folders->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_folders->setMinimumContentsLength(30);
    // activated fires on a user's choice only, so the clear and setCurrentText calls in
    // FillFolders do not lead back here.
    connect(m_folders, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // A copy, so the name stays valid even if the state rebuilds its folder list during
        // ChangeFolder.
        const std::string folder = m_state.Folders()[static_cast<size_t>(index)];
        Act([this, &folder] { m_state.ChangeFolder(folder); });
    });
    auto* browse = Button(1009);
    browse->setParent(group);
    connect(browse, &QPushButton::clicked, this, [this] {
        platform::FileChoiceRequest request;
        request.folder = true;
        request.initialFolder = m_state.Folder();
        // Without a chosen folder nothing runs, and state and lists stay as they are.
        if (auto chosen = platform::Ui().ChooseFile(request))
            Act([this, &chosen] { m_state.AddBrowsedFolder(*chosen); });
    });
    auto* own = CheckBox(1011);
    own->setParent(group);
    own->setChecked(m_state.OwnFolders());
    connect(own, &QCheckBox::toggled, this, [this](bool on) { m_state.SetOwnFolders(on); });
    auto* row = new QHBoxLayout;
    row->addWidget(m_folders, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(row);
    layout->addWidget(own);
    return group;
}

void CZavContractsDlg::FillFolders()
{
    m_folders->clear();
    for (const std::string& folder : m_state.Folders())
        m_folders->addItem(QString::fromStdString(folder));
    // The box is not editable, so a folder missing from the list selects nothing new and the first
    // entry stays shown.
    m_folders->setCurrentText(QString::fromStdString(m_state.Folder()));
}

void CZavContractsDlg::ShowWaitingRow()
{
    ZavCheckList* list = m_lists[CZavContractsState::kBvrList];
    // With kWaitColumn at 2 this makes three texts: columns 0 and 1 stay empty and the third holds
    // the message.
    std::vector<std::string> texts(kWaitColumn + 1);
    texts[kWaitColumn] = zav::ZavString(kWaitText);
    m_filling = true;
    list->State().RemoveAll(false);
    list->State().SetItemCheck(list->State().AddItem(texts), -1);
    m_filling = false;
    // Lets the row be painted before the state goes on with its work. User input is held back, so
    // no click can start a second action in the middle of the first.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CZavContractsDlg::FillLists()
{
    m_filling = true;
    for (const auto which : {CZavContractsState::kBvrList, CZavContractsState::kDtaList}) {
        ZavCheckList* list = m_lists[which];
        list->BeginRows();
        for (const zav::ZavContractRow& row : m_state.Rows(which))
            list->AddRow(row.texts, row.ticked);
        // Rows were rebuilt from nothing, so the selection is set again from the state.
        list->EndRows(m_state.Selected(which));
    }
    m_filling = false;
    UpdateControls();
}

void CZavContractsDlg::UpdateControls()
{
    // Enabled() is asked for the labels, lists and folder controls too, not just the buttons. An
    // id without a widget is skipped.
    for (int id : {1012, 1000, 1024, 1001, 1003, 1004, 1005, 1022, 1002, 1009, 1011}) {
        if (QWidget* control = findChild<QWidget*>(QString::number(id)))
            control->setEnabled(m_state.Enabled(id));
    }
}
