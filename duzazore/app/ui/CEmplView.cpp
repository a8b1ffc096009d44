#include "duzazore/app/ui/CEmplView.h"

#include <QListWidget>
#include <QResizeEvent>

#include <cstdlib>

#include "duzazore/app/ui/CDuzazoreView.h"
#include "duzazore/document/CDuzazoreDoc.h"

CEmplView::CEmplView(CDuzazoreDoc& doc, QWidget* parent)
    : CEmployesView(doc, parent)
    , m_doc(doc)
{
    setObjectName("EmplView");
    Refill();
    m_doc.Subscribe(this);
}

CEmplView::~CEmplView()
{
    m_doc.Unsubscribe(this);
}

void CEmplView::Refill()
{
    const LogFont& font = m_doc.GetScreenFont();
    List()->setFont(CDuzazoreView::ScreenFont(font));
    const int height = std::abs(font.height);
    CEmployesView::Refill(height + 4, height + 6);
    ShowSelection(m_doc.GetCurrentEmployee());
}

void CEmplView::OnSelectionChanged(CDuzazoreDoc&, int, int)
{
    // Whoever chose, the list shows the document's current employee.
    ShowSelection(m_doc.GetCurrentEmployee());
}

void CEmplView::OnDataChanged(CDuzazoreDoc&, int, int)
{
    Refill();
}

void CEmplView::resizeEvent(QResizeEvent* event)
{
    CEmployesView::resizeEvent(event);
    // Only a shown pane: the sizes a hidden window is laid out with are
    // not the user's.
    if (isVisible() && onWidthChanged && event->size().width() != event->oldSize().width())
        onWidthChanged(event->size().width());
}
