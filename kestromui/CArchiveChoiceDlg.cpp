#include "kestromui/CArchiveChoiceDlg.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "kestrom/CArchiveChoiceState.h"

CArchiveChoiceDlg::CArchiveChoiceDlg(CArchiveChoiceState& state, int templateId, QWidget* parent)
    : CKestromDialog(templateId, parent)
    , m_state(state)
{
    QLabel* text = Label(CArchiveChoiceState::kText);
    text->setText(FromText(state.Text(templateId)));
    m_archives = new QListWidget(this);
    m_archives->setObjectName(QString::number(CArchiveChoiceState::kArchives));
    for (const std::string& entry : state.m_entries)
        m_archives->addItem(FromPath(entry));
    m_archives->setCurrentRow(0);
    m_archives->setMinimumWidth(320);
    connect(m_archives, &QListWidget::itemDoubleClicked, this, &CArchiveChoiceDlg::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_archives);
    layout->addLayout(ButtonRow({}, 0));
}

void CArchiveChoiceDlg::accept()
{
    m_state.m_selected = m_archives->currentRow();
    QDialog::accept();
}
