#include "kestromui/CBackupDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kestrom/CBackupDlgState.h"
#include "kestrom/CKestromApp.h"
#include "kestromui/CLinkStatic.h"
#include "kestromui/WindowHelpers.h"

namespace {

constexpr int kDestinationGroup = 301;
constexpr int kCommentLabel = 302;
constexpr int kDateLabel = 303;
constexpr int kLinkLabel = 304;
constexpr int kSafeInformation = 5003;

// The radio buttons by destination kind (floppy, e-mail, archive, other).
constexpr int kRadios[] = {CBackupDlgState::kFloppy, CBackupDlgState::kMail, CBackupDlgState::kSafe,
                           CBackupDlgState::kOther};

}  // namespace

CBackupDlg::CBackupDlg(CBackupDlgState& state, QWidget* parent)
    : CKestromDialog(CBackupDlgState::kTemplate, parent)
    , m_state(state)
{
    auto* group = new QGroupBox(Text(kDestinationGroup), this);
    group->setObjectName(QString::number(kDestinationGroup));
    auto* radios = new QButtonGroup(this);
    auto* groupLayout = new QVBoxLayout(group);
    for (int kind = 0; kind < 4; ++kind) {
        QRadioButton* radio = Radio(kRadios[kind]);
        radios->addButton(radio, kind);
        if (kind == 0)
            m_volumes = VolumeRow(groupLayout, radio, CBackupDlgState::kVolumes, state.m_volumes);
        else
            groupLayout->addWidget(radio);
    }
    m_destinations = PathCombo(CBackupDlgState::kDestinations, state.m_destinations);
    m_destinations->setEditText(FromPath(state.m_destination));
    QPushButton* browse = Button(CBackupDlgState::kBrowse);
    auto* other = new QHBoxLayout;
    other->addSpacing(20);
    other->addWidget(m_destinations, 1);
    other->addWidget(browse);
    groupLayout->addLayout(other);
    auto* link = new CLinkStatic(this);
    link->setObjectName(QString::number(CBackupDlgState::kLink));
    link->setText(Text(CBackupDlgState::kLink));
    link->SetURL(KestromString(kSafeInformation));
    link->SetUnderline(true);
    auto* linkRow = new QHBoxLayout;
    linkRow->addSpacing(20);
    linkRow->addWidget(Label(kLinkLabel));
    linkRow->addWidget(link);
    linkRow->addStretch();
    groupLayout->addLayout(linkRow);

    m_comment = Edit(CBackupDlgState::kComment, FromText(state.m_comment), false);
    m_date = Edit(CBackupDlgState::kDate, FromText(state.m_dateText), false);
    auto* texts = new QFormLayout;
    texts->addRow(Text(kCommentLabel), m_comment);
    texts->addRow(Text(kDateLabel), m_date);
    m_keep = new QCheckBox(Text(CBackupDlgState::kKeepPath), this);
    m_keep->setObjectName(QString::number(CBackupDlgState::kKeepPath));
    m_kept = Edit(CBackupDlgState::kKeptPath, FromPath(state.m_keptPath), true);
    texts->addRow(m_keep, m_kept);

    QPushButton* details = Button(CBackupDlgState::kDetails);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(texts);
    layout->addLayout(ButtonRow({details}, CBackupDlgState::kTemplate));

    connect(radios, &QButtonGroup::idClicked, this, &CBackupDlg::Choose);
    connect(m_destinations, &QComboBox::activated, this, [this] { Choose(3); });
    connect(m_destinations, &QComboBox::editTextChanged, this, [this] {
        if (m_state.m_kind != 3)
            Choose(3);
    });
    connect(browse, &QPushButton::clicked, this, &CBackupDlg::Browse);
    connect(details, &QPushButton::clicked, this, &CBackupDlg::ShowDetails);
    connect(m_keep, &QCheckBox::toggled, this, &CBackupDlg::ShowKept);

    connect(m_volumes, &QComboBox::activated, this, [this] { Choose(0); });
    EnableControl(this, CBackupDlgState::kSafe, state.SafeEnabled());
    radios->button(state.m_kind)->setChecked(true);
    Choose(state.m_kind);
    m_keep->setChecked(state.m_keepPath);
    m_keep->setVisible(!state.m_keptPath.empty());
    ShowKept();
}

void CBackupDlg::Choose(int kind)
{
    m_state.m_kind = kind;
    const bool other = m_state.OtherEnabled();
    QSignalBlocker quiet(m_destinations);
    m_destinations->setEnabled(other);
    EnableControl(this, CBackupDlgState::kBrowse, other);
    if (auto* radio = qobject_cast<QRadioButton*>(FindControl(this, kRadios[kind])))
        radio->setChecked(true);
    if (other && m_destinations->count() > 0 && m_destinations->currentText().isEmpty())
        m_destinations->setCurrentIndex(0);
}

void CBackupDlg::ShowKept()
{
    m_kept->setVisible(!m_state.m_keptPath.empty() && m_keep->isChecked());
}

void CBackupDlg::Browse()
{
    m_state.m_destination = ReadPath(m_destinations->currentText());
    if (!m_state.Browse())
        return;
    QSignalBlocker quiet(m_destinations);
    m_destinations->clear();
    for (const std::string& path : m_state.m_destinations)
        m_destinations->addItem(FromPath(path));
    m_destinations->setEditText(FromPath(m_state.m_destination));
    Choose(3);
    accept();
}

void CBackupDlg::ShowDetails()
{
    m_state.ShowDetails();
}

void CBackupDlg::accept()
{
    m_state.m_destination = ReadPath(m_destinations->currentText());
    if (m_volumes->currentIndex() >= 0)
        m_state.m_volume = m_state.m_volumes.at(size_t(m_volumes->currentIndex()));
    m_state.m_keepPath = m_keep->isChecked() && !m_state.m_keptPath.empty();
    m_state.m_comment = ReadText(m_comment);
    m_state.m_dateText = ReadText(m_date);
    m_state.Ok();
    QDialog::accept();
}
