#include "install/ui/CDocumentsPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "install/pages/CDocumentsPageState.h"
#include "install/ui/CPersonalBlock.h"
#include "install/ui/FolderEdit.h"
#include "platform/UiService.h"

CDocumentsPage::CDocumentsPage(CDocumentsPageState& state, QWidget* parent)
    : CInstallPage(state, CDocumentsPageState::kTemplate, kAllButtons, parent)
    , m_state(state)
{
    Body()->addWidget(MakePersonalBlock(state.personal, Text(124), Text(125), this));
    Body()->addSpacing(12);
    Body()->addWidget(Label(106));
    m_folder = MakeFolderEdit(state.folder, CDocumentsPageState::kMaxFolder, this);
    auto* browse = Button(126);
    // No title and no starting folder: the chooser's own.
    connect(browse, &QPushButton::clicked, this, [this] {
        platform::FileChoiceRequest request;
        request.folder = true;
        if (const auto chosen = platform::Ui().ChooseFile(request))
            m_folder->setText(QString::fromStdString(*chosen));
    });
    Body()->addLayout(FolderRow(m_folder, browse));
    Body()->addStretch();
    Finish();
}

void CDocumentsPage::TakeValues()
{
    m_state.folder = m_folder->text().toStdString();
}
