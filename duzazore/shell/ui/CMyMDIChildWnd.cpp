#include "duzazore/shell/ui/CMyMDIChildWnd.h"

#include "duzazore/shell/CShellDocument.h"
#include "duzazore/shell/FrameTitle.h"
#include "duzazore/shell/ui/BroadcastMessage.h"
#include "platformui/QtText.h"

CMyMDIChildWnd::CMyMDIChildWnd(CShellDocument* document, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_document(document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_document)
        m_listener = m_document->AddListener([this] { OnUpdateFrameTitle(); });
}

CMyMDIChildWnd::~CMyMDIChildWnd()
{
    if (m_slot && *m_slot == this)
        *m_slot = nullptr;
    if (m_document)
        m_document->RemoveListener(m_listener);
}

void CMyMDIChildWnd::SetFrameName(const std::string& name, CMyMDIChildWnd** slot)
{
    m_name = name;
    if (slot) {
        m_slot = slot;
        *slot = this;
    }
    OnUpdateFrameTitle();
}

void CMyMDIChildWnd::SendPresentationSlot(int slot)
{
    BroadcastMessage(this, kPresentationSlotMessage, slot);
}

void CMyMDIChildWnd::OnUpdateFrameTitle()
{
    if (!m_document)
        return;
    const QString title = platformui::ToQt(
        FrameTitle(m_document->Title(), m_document->IsModified(), m_name, m_document->CompleteMode()));
    if (windowTitle() != title)
        setWindowTitle(title);
}
