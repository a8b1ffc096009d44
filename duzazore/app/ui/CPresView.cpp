#include "duzazore/app/ui/CPresView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "duzazore/app/CPresDesigner.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/CPrintRunner.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/ui/CPainterSurface.h"

namespace {

// One layout unit (0.25 mm) per pixel: 10 x dpi / 1016 = 1.
constexpr double kScreenDpi = 101.6;
constexpr int kPageHeights = 8;  // the scroll area is this many pages tall

}  // namespace

CPresView::CPresView(CDuzazoreDoc& doc, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_doc(doc)
    , m_print(std::make_unique<CPrintView>(doc))
    , m_runner(new CPrintRunner(*m_print, this))
{
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
}

CPresView::~CPresView() = default;

void CPresView::UpdateScrollArea()
{
    const CGraList* pres = m_designer ? m_designer->GetPresentation() : nullptr;
    const int width = pres ? pres->GetPageWidth() * 4 : 0;
    const int height = pres ? pres->GetPageHeight() * 4 * kPageHeights : 0;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

LayoutPoint CPresView::ToLayout(const QPoint& p) const
{
    return {p.x() + horizontalScrollBar()->value(), p.y() + verticalScrollBar()->value()};
}

void CPresView::RepaintAreas(const std::vector<LayoutRect>& areas)
{
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (const LayoutRect& r : areas) {
        const QRect rect(QPoint(r.left, r.top) - offset, QPoint(r.right, r.bottom) - offset);
        viewport()->update(rect.normalized().adjusted(-2, -2, 2, 2).intersected(viewport()->rect()));
    }
}

void CPresView::paintEvent(QPaintEvent*)
{
    CGraList* pres = m_designer ? m_designer->GetPresentation() : nullptr;
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    if (pres == nullptr)
        return;
    CPainterSurface dc(painter, kScreenDpi);
    // The scroll position is the layout's origin.
    dc.SetOffset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    pres->ResetCollapse();
    const bool drawing = m_designer->IsDrawMode();
    pres->Draw(dc, drawing);
    if (drawing)
        pres->DrawFeedback(dc);
}

int CPresView::KeyFlags(const QMouseEvent* event)
{
    int keys = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        keys |= CGraList::kShiftKey;
    if (event->modifiers() & Qt::ControlModifier)
        keys |= CGraList::kCtrlKey;
    return keys;
}

void CPresView::SetCursorKind(int kind)
{
    switch (kind) {
    case 1:
        viewport()->setCursor(Qt::SizeAllCursor);
        break;
    case 2:
        viewport()->setCursor(Qt::PointingHandCursor);
        break;
    case 3:
        viewport()->setCursor(Qt::CrossCursor);
        break;
    default:
        viewport()->unsetCursor();
        break;
    }
}

void CPresView::mousePressEvent(QMouseEvent* event)
{
    if (m_designer == nullptr || event->button() != Qt::LeftButton)
        return;
    setFocus();
    m_captured = m_designer->OnLButtonDown(ToLayout(event->position().toPoint()), KeyFlags(event));
}

void CPresView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_designer == nullptr || !m_designer->IsDrawMode())
        return;
    if (onMouseAt)
        onMouseAt(event->position().toPoint());
    const int kind =
        m_designer->OnMouseMove(ToLayout(event->position().toPoint()), KeyFlags(event), m_captured);
    if (!m_captured)
        SetCursorKind(kind);
}

void CPresView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_designer == nullptr || event->button() != Qt::LeftButton || !m_captured)
        return;
    m_captured = false;
    m_designer->OnLButtonUp(ToLayout(event->position().toPoint()));
}

void CPresView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_designer && event->button() == Qt::LeftButton)
        m_designer->OnLButtonDblClk();
}

void CPresView::keyPressEvent(QKeyEvent* event)
{
    // Delete deletes objects only here: in a field it keeps its meaning.
    static const std::pair<QKeyCombination, int> kKeys[] = {
        {QKeyCombination(Qt::Key_Delete), 32789}, {QKeyCombination(Qt::Key_Escape), 57643},
        {Qt::ALT | Qt::Key_Backspace, 57643},     {Qt::SHIFT | Qt::Key_Delete, 57635},
        {Qt::CTRL | Qt::Key_Insert, 57634},       {Qt::SHIFT | Qt::Key_Insert, 57637},
    };
    if (m_designer && m_designer->IsDrawMode() && onCommand) {
        for (const auto& [key, command] : kKeys) {
            if (event->keyCombination() == key) {
                onCommand(command);
                return;
            }
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CPresView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollArea();
    if (onGeometry)
        onGeometry();
}

void CPresView::scrollContentsBy(int, int)
{
    viewport()->update();
    if (onGeometry)
        onGeometry();
}
