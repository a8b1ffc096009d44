#include "kestromui/CArchiveSourceDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kestrom/CRestoreSourceState.h"
#include "kestromui/WindowHelpers.h"

namespace {

constexpr int kSourceGroup = 301;
constexpr int kRadios[] = {CRestoreSourceState::kFloppyA, CRestoreSourceState::kFloppyB,
                           CRestoreSourceState::kOther};

}  // namespace

CArchiveSourceDlg::CArchiveSourceDlg(CRestoreSourceState& state, QWidget* parent)
    : CKestromDialog(CRestoreSourceState::kTemplate, parent)
    , m_state(state)
{
    auto* group = new QGroupBox(Text(kSourceGroup), this);
    auto* radios = new QButtonGroup(this);
    auto* groupLayout = new QVBoxLayout(group);
    for (int kind = 0; kind < 3; ++kind) {
        QRadioButton* radio = Radio(kRadios[kind]);
        radios->addButton(radio, kind);
        if (kind == CRestoreSourceState::kVolume)
            m_volumes = VolumeRow(groupLayout, radio, CRestoreSourceState::kVolumes, state.m_volumes);
        else
            groupLayout->addWidget(radio);
    }
    // The second drive stays in the template, never shown.
    FindControl(this, CRestoreSourceState::kFloppyB)->hide();
    m_archives = PathCombo(CRestoreSourceState::kArchives, state.m_archives);
    m_archives->setEditText(FromPath(state.m_archive));
    QPushButton* browse = Button(CRestoreSourceState::kBrowse);
    auto* other = new QHBoxLayout;
    other->addSpacing(20);
    other->addWidget(m_archives, 1);
    other->addWidget(browse);
    groupLayout->addLayout(other);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(ButtonRow({}, CRestoreSourceState::kTemplate));

    connect(radios, &QButtonGroup::idClicked, this, &CArchiveSourceDlg::Choose);
    connect(m_archives, &QComboBox::activated, this, [this] { Choose(CRestoreSourceState::kChosenFile); });
    connect(m_archives, &QComboBox::editTextChanged, this, [this] {
        if (m_state.m_kind != CRestoreSourceState::kChosenFile)
            Choose(CRestoreSourceState::kChosenFile);
    });
    connect(browse, &QPushButton::clicked, this, &CArchiveSourceDlg::Browse);
    connect(m_volumes, &QComboBox::activated, this, [this] { Choose(CRestoreSourceState::kVolume); });
    Choose(state.m_kind);
}

void CArchiveSourceDlg::Choose(int kind)
{
    m_state.m_kind = kind;
    const bool other = m_state.OtherEnabled();
    m_archives->setEnabled(other);
    EnableControl(this, CRestoreSourceState::kBrowse, other);
    if (auto* radio = qobject_cast<QRadioButton*>(FindControl(this, kRadios[kind])))
        radio->setChecked(true);
}

void CArchiveSourceDlg::Browse()
{
    m_state.m_archive = ReadPath(m_archives->currentText());
    if (!m_state.Browse())
        return;
    QSignalBlocker quiet(m_archives);
    m_archives->setEditText(FromPath(m_state.m_archive));
    Choose(CRestoreSourceState::kChosenFile);
    accept();
}

void CArchiveSourceDlg::accept()
{
    m_state.m_archive = ReadPath(m_archives->currentText());
    if (m_volumes->currentIndex() >= 0)
        m_state.m_volume = m_state.m_volumes.at(size_t(m_volumes->currentIndex()));
    m_state.Ok();
    QDialog::accept();
}
