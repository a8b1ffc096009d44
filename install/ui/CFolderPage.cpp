#include "install/ui/CFolderPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "install/CInstallMessages.h"
#include "install/pages/CFolderPageState.h"
#include "install/ui/CPersonalBlock.h"
#include "install/ui/FolderEdit.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

CFolderPage::CFolderPage(CFolderPageState& state, QWidget* parent)
    : CInstallPage(state, CFolderPageState::kTemplate, kAllButtons, parent)
    , m_state(state)
{
    Body()->addWidget(MakePersonalBlock(state.personal, Text(124), Text(125), this));
    Body()->addSpacing(12);
    Body()->addWidget(Label(106));
    m_folder = MakeFolderEdit(state.folder, CFolderPageState::kMaxFolder, this);
    auto* browse = Button(126);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    Body()->addLayout(FolderRow(m_folder, browse));
    Body()->addStretch();
    Finish();
}

void CFolderPage::TakeValues()
{
    m_state.folder = m_folder->text().toStdString();
}

void CFolderPage::OnNext()
{
    TakeValues();
    if (m_state.Accept())
        done(CInstallPageState::kNext);
}

void CFolderPage::Browse()
{
    TakeValues();
    platform::FileChoiceRequest request;
    request.folder = true;
    request.title = platform::Utf8ToCp1252(m_state.messages.Text(CFolderPageState::kBrowseTitle));
    request.initialFolder = m_state.BrowseStart();
    if (const auto chosen = platform::Ui().ChooseFile(request)) {
        m_state.Browsed(*chosen);
        m_folder->setText(QString::fromStdString(m_state.folder));
    }
}
