#include "kestromui/CBackupDetailsDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "kestrom/CBackupDetailsState.h"

namespace {

constexpr int kFolderLabel = 301;
constexpr int kFilesLabel = 302;

}  // namespace

CBackupDetailsDlg::CBackupDetailsDlg(CBackupDetailsState& state, QWidget* parent)
    : CKestromDialog(CBackupDetailsState::kTemplate, parent)
    , m_state(state)
{
    m_folder = Edit(CBackupDetailsState::kFolder, FromPath(state.m_sourceFolder), !state.m_editable);
    auto* files = new QListWidget(this);
    files->setObjectName(QString::number(CBackupDetailsState::kFiles));
    for (const std::string& line : state.Lines())
        files->addItem(FromPath(line));
    files->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label(kFolderLabel));
    layout->addWidget(m_folder);
    layout->addWidget(Label(kFilesLabel));
    layout->addWidget(files);
    layout->addLayout(ButtonRow({}, CBackupDetailsState::kTemplate));
}

void CBackupDetailsDlg::accept()
{
    if (m_state.m_editable)
        m_state.m_sourceFolder = ReadPath(m_folder->text());
    QDialog::accept();
}
