/*
 * Lets the user choose between a drive, mail and a folder and keeps the choice in the state as it
 * is made. Each change of a radio button, the drive list or the folder edit is written to the
 * state first, and ApplyMode() then enables the controls from what the state answers. OK closes
 * the dialog only if the state confirms. Cancel does not take back what was already written.
 */
#include "dalvo32ui/CRemotePostingDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CRemotePostingState.h"
#include "dalvo32/DeliverySettings.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

using dalvo::CRemotePostingState;

CRemotePostingDlg::CRemotePostingDlg(CRemotePostingState& state, QWidget* parent)
    : CDalvoDialog(CRemotePostingState::kTemplate - int(dalvo::kDialogHelp), CRemotePostingState::kTemplate,
                   parent)
    , m_state(state)
{
    auto* text = new QLabel(FromText(state.message), this);
    text->setObjectName(QString::number(CRemotePostingState::kText));
    text->setWordWrap(true);
    text->setMinimumWidth(380);

    m_modes = new QButtonGroup(this);
    auto* grid = new QGridLayout;
    for (int mode : {dalvo::DeliverySettings::kDrive, dalvo::DeliverySettings::kMail,
                     dalvo::DeliverySettings::kFolder}) {
        // The mode value serves three times: as offset from kDriveMode for the text and object
        // name, as the button's id in the group and as its grid row. Changing a DeliverySettings
        // value therefore moves all three.
        const int id = CRemotePostingState::kDriveMode + mode;
        auto* radio = new QRadioButton(Text(id), this);
        radio->setObjectName(QString::number(id));
        m_modes->addButton(radio, mode);
        grid->addWidget(radio, mode, 0);
    }
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QString::number(CRemotePostingState::kDrives));
    for (const std::string& drive : state.drives)
        m_drives->addItem(QString::fromStdString(drive));
    m_drives->setCurrentIndex(state.selectedDrive);
    m_drives->setMinimumWidth(200);
    grid->addWidget(m_drives, dalvo::DeliverySettings::kDrive, 1, 1, 2);
    m_folder = new QLineEdit(QString::fromStdString(state.folder), this);
    m_folder->setObjectName(QString::number(CRemotePostingState::kFolder));
    m_browse = Button(CRemotePostingState::kBrowse);
    // The folder edit and its button take the row after the folder's radio button, so no mode may
    // have the value kFolder + 1.
    grid->addWidget(m_folder, dalvo::DeliverySettings::kFolder + 1, 0, 1, 2);
    grid->addWidget(m_browse, dalvo::DeliverySettings::kFolder + 1, 2);
    grid->setColumnStretch(1, 1);
    // A mode without a button gives null here, and the dialog then opens with no radio button
    // checked.
    if (QAbstractButton* chosen = m_modes->button(state.mode))
        chosen->setChecked(true);

    m_ok = Button(platform::kOk);
    m_ok->setDefault(true);
    QPushButton* cancel = Button(platform::kCancel);
    connect(m_ok, &QPushButton::clicked, this, &CRemotePostingDlg::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_browse, &QPushButton::clicked, this, &CRemotePostingDlg::Browse);
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int mode) {
        m_state.mode = mode;
        ApplyMode();
    });
    // Connected only after the list is filled: adding the first item to an empty combo box makes
    // it current and emits this signal. Connected earlier, a stored selectedDrive of 2 would
    // become 0 before it could be shown.
    connect(m_drives, &QComboBox::currentIndexChanged, this, [this](int row) {
        m_state.selectedDrive = row;
        ApplyMode();
    });
    connect(m_folder, &QLineEdit::textChanged, this, [this](const QString& folder) {
        m_state.folder = folder.toStdString();
        ApplyMode();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(ButtonRow({m_ok, cancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // idClicked comes from clicks and not from setChecked(), so the first enabling has to be done
    // by hand, once all four controls exist.
    ApplyMode();
}

// Reads the state and not the widgets, so a handler has to store its change before calling this.
void CRemotePostingDlg::ApplyMode()
{
    m_drives->setEnabled(m_state.DrivesEnabled());
    m_folder->setEnabled(m_state.FolderEnabled());
    m_browse->setEnabled(m_state.FolderEnabled());
    m_ok->setEnabled(m_state.OkEnabled());
}

void CRemotePostingDlg::Browse()
{
    platform::FileChoiceRequest request;
    request.folder = true;
    request.title = dalvo::CDalvoContext::Get().String(CRemotePostingState::kChooseFolder);
    request.initialFolder = m_folder->text().toStdString();
    // A cancelled choice leaves the folder alone. A chosen one goes through setText(), whose
    // textChanged signal stores it in the state and updates the OK button.
    if (const std::optional<std::string> chosen = platform::ChooseFile(request))
        m_folder->setText(QString::fromStdString(*chosen));
}

void CRemotePostingDlg::Confirm()
{
    // When the state refuses, the dialog stays open with the entries as they are.
    if (m_state.Confirm())
        accept();
}
