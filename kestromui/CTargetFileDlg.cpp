#include "kestromui/CTargetFileDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "kestrom/CRestoreTargetState.h"
#include "kestromui/WindowHelpers.h"

namespace {

constexpr int kCommentLabel = 301;
constexpr int kDateLabel = 302;
constexpr int kTargetLabel = 303;
constexpr int kArchiveLabel = 304;

}  // namespace

CTargetFileDlg::CTargetFileDlg(CRestoreTargetState& state, int templateId, QWidget* parent)
    : CKestromDialog(templateId, parent)
    , m_state(state)
{
    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(CRestoreTargetState::kIcon));
    auto* texts = new QFormLayout;
    if (templateId == CRestoreTargetState::kKnownArchiveTemplate) {
        QLabel* product = Label(CRestoreTargetState::kProduct);
        product->setText(FromText(state.ProductText()));
        texts->addRow(product);
        texts->addRow(Text(kArchiveLabel),
                      Edit(CRestoreTargetState::kArchive, FromPath(state.ArchiveName()), true));
    }
    texts->addRow(Text(kCommentLabel), Edit(CRestoreTargetState::kComment, FromText(state.m_comment), true));
    texts->addRow(Text(kDateLabel), Edit(CRestoreTargetState::kDate, FromText(state.m_dateText), true));
    m_targets = PathCombo(CRestoreTargetState::kTargets, {});
    Refill();
    m_targets->hide();
    QPushButton* browse = Button(CRestoreTargetState::kBrowse);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(m_targets, 1);
    targetRow->addWidget(browse);
    texts->addRow(Label(kTargetLabel));
    texts->addRow(targetRow);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    QPushButton* details = Button(CRestoreTargetState::kDetails);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Both templates show the same help topic.
    layout->addLayout(ButtonRow({details}, CRestoreTargetState::kInteractiveTemplate));
    SetStdIcon(this, CRestoreTargetState::kIcon, QStyle::SP_MessageBoxQuestion);

    connect(m_targets, &QComboBox::activated, this, [this](int index) { m_state.Select(index); });
    connect(browse, &QPushButton::clicked, this, &CTargetFileDlg::Browse);
    connect(details, &QPushButton::clicked, this, [this] { m_state.ShowDetails(); });
}

void CTargetFileDlg::Refill()
{
    QSignalBlocker quiet(m_targets);
    m_targets->clear();
    for (const std::string& path : m_state.m_targets)
        m_targets->addItem(FromPath(path));
    m_targets->setCurrentIndex(m_state.m_selected);
    m_targets->setEditText(FromPath(m_state.m_targetText));
}

void CTargetFileDlg::showEvent(QShowEvent* event)
{
    CKestromDialog::showEvent(event);
    if (!m_painted)
        QTimer::singleShot(0, this, &CTargetFileDlg::FirstPaint);
}

void CTargetFileDlg::FirstPaint()
{
    if (m_painted)
        return;
    m_painted = true;
    m_state.FirstPaint();
    Refill();
    m_targets->show();
}

void CTargetFileDlg::Browse()
{
    m_state.m_targetText = ReadPath(m_targets->currentText());
    if (!m_state.Browse()) {
        Refill();
        return;
    }
    QDialog::accept();
}

void CTargetFileDlg::accept()
{
    m_state.m_targetText = ReadPath(m_targets->currentText());
    if (m_state.Ok())
        QDialog::accept();
}
