// Printing of a presentation's bands, and its joined cells: a borderless
// cell's text flows on into the left-aligned borderless cell that starts
// where it ends.
#include "duzazore/layout/CGraList.h"

#include <algorithm>
#include <climits>

#include "duzazore/layout/CDrawSurface.h"

namespace {

constexpr int32_t kJoinTolerance = 5;

LayoutPoint TopRight(const CGraObject& object)
{
    const LayoutRect r = object.GetRect(false, false);
    return {r.right, r.top};
}

LayoutPoint TopLeft(const CGraObject& object)
{
    const LayoutRect r = object.GetRect(false, false);
    return {r.left, r.top};
}

}  // namespace

void CGraList::ResolveJoinedCells(bool onlyOnce)
{
    if (onlyOnce && m_joinedResolved != 0)
        return;
    m_joinedResolved = 1;
    for (const auto& object : m_objects)
        object->SetJoined(false);
    for (const auto& left : m_objects) {
        if (left->GetAspect().right != CRectAspect::kNoBorder)
            continue;
        for (const auto& right : m_objects) {
            if (right != left && TopLeft(*right) == TopRight(*left) &&
                right->GetAlignment() == CGraObject::kAlignLeft &&
                right->GetKind() != CGraObject::kCondLine) {
                right->SetJoined(true);
                break;
            }
        }
    }
}

int32_t CGraList::GetCellRest(CDrawSurface& dc, const CGraObject& joined) const
{
    for (const auto& left : m_objects) {
        if (left.get() != &joined && TopRight(*left) == TopLeft(joined) &&
            left->GetAspect().right == CRectAspect::kNoBorder) {
            return left->MeasureValueRest(dc);
        }
    }
    return 0;
}

void CGraList::DrawJoinedCells(CDrawSurface& dc) const
{
    DrawJoinedCells(dc, INT32_MIN + kJoinTolerance, INT32_MAX - kJoinTolerance);
}

void CGraList::DrawJoinedCells(CDrawSurface& dc, int32_t top, int32_t bottom) const
{
    for (const auto& object : m_objects) {
        const LayoutRect r = object->GetRect(false, false);
        if (object->IsJoined() && !object->IsCollapsed() && r.top >= top - kJoinTolerance &&
            r.bottom <= bottom + kJoinTolerance)
            object->DrawJoinedText(dc, GetCellRest(dc, *object));
    }
}

int32_t CGraList::DrawBand(CDrawSurface& dc, int band, int32_t x, int32_t pageY, int32_t slice) const
{
    int32_t top = band == 0 ? 0 : GetBand(band - 1) + kSeparatorHeight;
    int32_t bottom = GetBand(band);
    if (slice > 0) {
        const std::vector<int32_t> breaks = GetSliceBreaks(GetBandHeight(band));
        if (slice > 1 && size_t(slice - 2) < breaks.size())
            top = breaks[size_t(slice - 2)];
        if (size_t(slice - 1) < breaks.size())
            bottom = std::min(bottom, breaks[size_t(slice - 1)]);
    }
    // Objects print at their collapsed place: the range's collapsed top
    // lands at the page's y.
    const int32_t printedTop = GetCollapsedY(top);
    const int32_t printedBottom = GetCollapsedY(bottom);
    dc.SetOffset(x, pageY - printedTop);
    for (const auto& object : m_objects) {
        const LayoutRect r = object->GetRect(false, false);
        const bool shape = object->GetKind() == CGraObject::kLine || object->GetKind() == CGraObject::kRect;
        // A text cut by a break would print twice: it prints where it starts.
        const bool inRange =
            slice > 0 && !shape ? r.top >= top && r.top < bottom : r.top < bottom && top < r.bottom;
        if (inRange)
            object->PrintDraw(dc, printedTop, printedBottom);
    }
    DrawJoinedCells(dc, top, bottom);
    dc.SetOffset(0, 0);
    return bottom - top;
}
