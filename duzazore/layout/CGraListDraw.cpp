// Joined cells of a presentation: a borderless cell's text flows on into the
// left-aligned borderless cell that starts where it ends.
#include <climits>

#include "duzazore/layout/CGraList.h"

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
        if (object->IsJoined() && r.top >= top - kJoinTolerance && r.bottom <= bottom + kJoinTolerance)
            object->DrawJoinedText(dc, GetCellRest(dc, *object));
    }
}
