#include "kestromui/CSafeSlotDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "kestrom/CSafeSlotState.h"

namespace {

constexpr int kFileLabel = 301;

}  // namespace

CSafeSlotDlg::CSafeSlotDlg(CSafeSlotState& state, QWidget* parent)
    : CKestromDialog(CSafeSlotState::kTemplate, parent)
    , m_state(state)
{
    QLineEdit* file = Edit(CSafeSlotState::kFile, FromPath(state.m_file), true);
    file->setCursorPosition(file->text().size());
    QLabel* count = Label(CSafeSlotState::kCount);
    count->setText(FromText(state.CountText()));
    count->setWordWrap(true);
    // In slot order: a line's position is its slot.
    m_slots = new QListWidget(this);
    m_slots->setObjectName(QString::number(CSafeSlotState::kSlots));
    for (const std::string& line : state.m_lines)
        m_slots->addItem(FromText(line));
    m_slots->setCurrentRow(state.m_chosen);
    m_warning = Label(CSafeSlotState::kWarning);
    m_warning->setWordWrap(true);
    auto* middle = new QHBoxLayout;
    middle->addWidget(count, 1, Qt::AlignTop);
    middle->addWidget(m_slots, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label(kFileLabel));
    layout->addWidget(file);
    layout->addLayout(middle);
    layout->addWidget(m_warning);
    layout->addLayout(ButtonRow({}, 0));
    setMinimumWidth(520);
    connect(m_slots, &QListWidget::currentRowChanged, this, &CSafeSlotDlg::ShowWarning);
    ShowWarning();
}

void CSafeSlotDlg::ShowWarning()
{
    const std::string warning = m_state.Warning(m_slots->currentRow());
    m_warning->setText(FromText(warning));
    m_warning->setVisible(!warning.empty());
}

void CSafeSlotDlg::accept()
{
    m_state.m_chosen = m_slots->currentRow();
    QDialog::accept();
}
