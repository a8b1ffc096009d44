// Geometry rules of a presentation object: its rectangles, hit tests,
// handles, the grid, the constraints of dragging and the drawing-order keys.
#include <algorithm>
#include <cstdlib>

#include "duzazore/layout/CGraObject.h"
#include "duzazore/layout/CGraList.h"

namespace {

constexpr int32_t kCondLineMargin = 5;  // a conditional line is hit and drawn this much wider
// Taken off each side by GetRect, so a frameless cell loses 8 units in width and in height.
constexpr int32_t kFramelessInset = 4;
constexpr int32_t kEdgeTolerance = 2;  // across a side of zero length
// Counted both ways from the handle and inclusive, so a handle answers in a square of 7 by 7
// units.
constexpr int32_t kHandleReach = 3;

// Half a width, rounded up; a missing border (-1) adds nothing.
int32_t HalfUp(int32_t width)
{
    return width > 0 ? (width + 1) / 2 : 0;
}

// Rounds to the nearest grid line by adding half a step before the division. With step 10, 14
// gives 10 and 15 gives 20. A zero step means no grid and must be caught, since it would divide by
// zero.
int32_t Snap(int32_t v, int32_t step)
{
    return step == 0 ? v : step * ((step / 2 + v) / step);
}

// The division drops the remainder towards a, so the order of the arguments matters: 0 and 5 give
// 2, but 5 and 0 give 3.
int32_t Middle(int32_t a, int32_t b)
{
    return a + (b - a) / 2;
}

}  // namespace

// Widths other than medium and thick count as 0 units. GetRect adds half of the result on each
// side: 1 for a medium line, 3 for a thick one.
int32_t CGraObject::LineWidthUnits(int32_t lineWidth)
{
    switch (lineWidth) {
    case kLineMedium:
        return 2;
    case kLineThick:
        return 6;
    default:
        return 0;
    }
}

// True only for a cell that draws neither a border nor a background; one remaining border is
// enough to make it false. GetRect insets such cells on request.
bool CGraObject::IsFrameless() const
{
    const bool cell = IsFieldKind(m_kind) && m_kind != kYesNo;
    const CRectAspect& a = m_aspect;
    return cell && a.left == CRectAspect::kNoBorder && a.right == CRectAspect::kNoBorder &&
           a.top == CRectAspect::kNoBorder && a.bottom == CRectAspect::kNoBorder &&
           (a.flags & CRectAspect::kNoBackground) != 0;
}

// The two points may be stored in any order, so they are sorted first. The steps add up: a
// frameless cell with a thick line grows by 3 on each side and then shrinks by 4 when both flags
// are set.
LayoutRect CGraObject::GetRect(bool withBorders, bool inset) const
{
    LayoutRect r{std::min(m_p1.x, m_p2.x), std::min(m_p1.y, m_p2.y), std::max(m_p1.x, m_p2.x),
                 std::max(m_p1.y, m_p2.y)};
    // Applied whatever the flags are, so the printed rectangle of a conditional line is widened
    // too.
    if (m_kind == kCondLine) {
        r.left -= kCondLineMargin;
        r.right += kCondLineMargin;
    }
    if (withBorders) {
        const int32_t half = HalfUp(LineWidthUnits(m_lineWidth));
        r.left -= half;
        r.top -= half;
        r.right += half;
        r.bottom += half;
        if (IsFieldKind(m_kind) && m_kind != kYesNo) {
            r.left -= HalfUp(m_aspect.left);
            r.top -= HalfUp(m_aspect.top);
            r.right += HalfUp(m_aspect.right);
            r.bottom += HalfUp(m_aspect.bottom);
        }
    }
    if (inset && IsFrameless()) {
        r.left += kFramelessInset;
        r.top += kFramelessInset;
        r.right -= kFramelessInset;
        r.bottom -= kFramelessInset;
    }
    return r;
}

// The tolerance is added only when a side is exactly zero. A thin horizontal line has height 0 and
// gets a band from 2 above to 2 below; a medium one already has height 2 from its width and gets
// nothing more.
bool CGraObject::PtInObject(int32_t x, int32_t y) const
{
    LayoutRect r = GetRect(true, true);
    if (r.Width() == 0) {
        r.left -= kEdgeTolerance;
        r.right += kEdgeTolerance;
    }
    if (r.Height() == 0) {
        r.top -= kEdgeTolerance;
        r.bottom += kEdgeTolerance;
    }
    return r.Contains(x, y);
}

// The corners of the area may come in any order. The object is measured with its borders, so the
// width of its line counts as well.
bool CGraObject::IsInRect(const LayoutRect& area) const
{
    const LayoutRect a{std::min(area.left, area.right), std::min(area.top, area.bottom),
                       std::max(area.left, area.right), std::max(area.top, area.bottom)};
    return a.Contains(GetRect(true, true));
}

// The count includes handle 0, the body, so the real handles run from 1 to the count less one: the
// two ends of a line, the four corners in a multiple selection, and 1 to 5 for a text.
int CGraObject::GetHandleCount() const
{
    if (m_kind == kLine || m_kind == kCondLine)
        return 3;
    if (IsMultiSelected())
        return 5;
    return m_kind == kText ? 6 : 9;
}

// Positions follow m_p1 and m_p2 as stored, not the sorted rectangle. Handles 1 and 2 are opposite
// corners, as are 3 and 4; MoveHandle must keep the same numbering. Handle 0 and unknown numbers
// give the centre.
LayoutPoint CGraObject::GetHandlePos(int handle) const
{
    const int32_t cx = Middle(m_p1.x, m_p2.x);
    const int32_t cy = Middle(m_p1.y, m_p2.y);
    switch (handle) {
    case 1:
        return m_p1;
    case 2:
        return m_p2;
    case 3:
        return {m_p2.x, m_p1.y};
    case 4:
        return {m_p1.x, m_p2.y};
    case 5:
        return {cx, m_p1.y};
    case 6:
        return {cx, m_p2.y};
    case 7:
        return {m_p1.x, cy};
    case 8:
        return {m_p2.x, cy};
    default:
        return {cx, cy};
    }
}

// Returns a handle, 0 for the body or -1 for a miss. Handles are tried before the body, so they
// can be caught slightly outside the object; where two overlap, the lower number wins.
int CGraObject::HandleAt(int32_t x, int32_t y) const
{
    for (int handle = 1; handle < GetHandleCount(); ++handle) {
        const LayoutPoint p = GetHandlePos(handle);
        if (std::abs(x - p.x) <= kHandleReach && std::abs(y - p.y) <= kHandleReach)
            return handle;
    }
    return PtInObject(x, y) ? 0 : -1;
}

int32_t CGraObject::SnapX(int32_t v) const
{
    return m_gridOn ? Snap(v, m_gridX) : v;
}

int32_t CGraObject::SnapY(int32_t v) const
{
    return m_gridOn ? Snap(v, m_gridY) : v;
}

LayoutPoint CGraObject::SnapToGrid(LayoutPoint p) const
{
    return {SnapX(p.x), SnapY(p.y)};
}

// Handles only lines, conditional lines and images, and snaps them here; MoveHandle snaps the
// other kinds itself.
LayoutPoint CGraObject::ConstrainPoint(LayoutPoint p, int handle, int keyFlags) const
{
    if (m_kind != kLine && m_kind != kCondLine && m_kind != kImage)
        return p;
    p = SnapToGrid(p);
    if (m_kind != kImage) {
        if (handle != 1 && handle != 2)
            return p;
        const LayoutPoint other = handle == 1 ? m_p2 : m_p1;
        // A line becomes horizontal or vertical, whichever is nearer, and vertical on a tie: with
        // the other end at (0,0), (30,10) becomes (30,0). A conditional line is always vertical.
        if (m_kind == kLine && std::abs(p.y - other.y) < std::abs(p.x - other.x))
            p.y = other.y;
        else
            p.x = other.x;
        return p;
    }
    if ((keyFlags & kShiftKey) == 0 || m_imageWidth <= 0 || m_imageHeight <= 0 || handle < 1 || handle > 4)
        return p;
    // The corner opposite the handle stays; the height follows the width.
    const LayoutPoint opposite = GetHandlePos(handle == 1 ? 2 : handle == 2 ? 1 : handle == 3 ? 4 : 3);
    // With an image of 200 by 100 and the opposite corner at (0,0), handle 2 at x = 60 gets y =
    // 30. Handles 3 and 4 lie on the other diagonal, so the height is subtracted there. The
    // product is formed in 64 bits to avoid overflow.
    const int64_t dy = int64_t(p.x - opposite.x) * m_imageHeight / m_imageWidth;
    p.y = int32_t(handle <= 2 ? opposite.y + dy : opposite.y - dy);
    return p;
}

void CGraObject::MoveHandle(int handle, int32_t x, int32_t y)
{
    const bool twoEnds = m_kind == kLine || m_kind == kCondLine;
    if (handle < 0 || handle > 8 || (twoEnds && handle > 2))
        return;
    // The distance is snapped, not the new place, so an object lying off the grid keeps its offset
    // from it.
    if (handle == 0) {
        const LayoutPoint c = GetHandlePos(0);
        Offset(SnapX(x - c.x), SnapY(y - c.y));
        return;
    }
    LayoutPoint p{x, y};
    // Lines and images were already snapped by ConstrainPoint during a drag. Snapping an image
    // again would spoil the proportions computed there.
    if (!twoEnds && m_kind != kImage)
        p = SnapToGrid(p);
    const bool setX1 = handle == 1 || handle == 4 || handle == 7;
    const bool setX2 = handle == 2 || handle == 3 || handle == 8;
    const bool setY1 = handle == 1 || handle == 3 || handle == 5;
    const bool setY2 = handle == 2 || handle == 4 || handle == 6;
    if (setX1)
        m_p1.x = p.x;
    if (setX2)
        m_p2.x = p.x;
    if (setY1) {
        m_p1.y = p.y;
        KeepMinHeightTop();
    }
    if (setY2) {
        m_p2.y = p.y;
        KeepMinHeightBottom();
    }
}

// The font height may be negative, so the sign is dropped: -120 gives 10.
int32_t CGraObject::GetFontHeightUnits() const
{
    return std::abs(m_font.height / 12);
}

// Zero means no minimum. With 10 font units a cell needs 16 when its bottom edge moves and 15 when
// its top edge moves.
int32_t CGraObject::GetMinHeight(bool bottomEdge) const
{
    if (!IsFieldKind(m_kind))
        return 0;
    return 6 + GetFontHeightUnits() - (bottomEdge ? 0 : 1);
}

// The difference is signed, so a top pulled below the bottom is caught too: with the bottom at
// 100, a minimum of 15 and the top at 120, the top becomes 85. Only the moved edge gives way.
void CGraObject::KeepMinHeightTop()
{
    const int32_t minimum = GetMinHeight(false);
    if (minimum > 0 && m_p2.y - m_p1.y < minimum)
        m_p1.y = m_p2.y - minimum;
}

void CGraObject::KeepMinHeightBottom()
{
    const int32_t minimum = GetMinHeight(true);
    if (minimum > 0 && m_p2.y - m_p1.y < minimum)
        m_p2.y = m_p1.y + minimum;
}

void CGraObject::Offset(int32_t dx, int32_t dy)
{
    m_p1.x += dx;
    m_p1.y += dy;
    m_p2.x += dx;
    m_p2.y += dy;
}

// Both references are chosen before either point changes, so moving the upper edge cannot swap
// their roles. On equal heights m_p1 counts as the upper point.
void CGraObject::Shift(int32_t dTop, int32_t dBottom)
{
    LayoutPoint& upper = m_p1.y <= m_p2.y ? m_p1 : m_p2;
    LayoutPoint& lower = m_p1.y <= m_p2.y ? m_p2 : m_p1;
    upper.y += dTop;
    lower.y += dBottom;
}

// Each side counts as at least 1, so a line has an area equal to its length. A text counts half:
// 40 by 10 gives 200.
int64_t CGraObject::GetArea() const
{
    const int64_t w = std::max<int64_t>(1, std::abs(int64_t(m_p1.x) - m_p2.x));
    const int64_t h = std::max<int64_t>(1, std::abs(int64_t(m_p1.y) - m_p2.y));
    return m_kind == kText ? w * h / 2 : w * h;
}

int64_t CGraObject::GetPositionKey() const
{
    // Packed in unsigned arithmetic: large or negative coordinates wrap, as
    // the stored order has always had them.
    auto bits = [](int32_t v) { return uint64_t(int64_t(v)); };
    return int64_t((bits(m_p1.y) << 48) + (bits(m_p1.x) << 32) + (bits(m_p2.y) << 16) + bits(m_p1.x));
}

// The edges are mapped through the owner only in print mode; otherwise, or without an owner, this
// is the plain rectangle without borders.
LayoutRect CGraObject::GetPrintRect() const
{
    LayoutRect r = GetRect(false, false);
    if (IsPrintMode() && m_owner != nullptr) {
        r.top = m_owner->GetCollapsedY(r.top);
        r.bottom = m_owner->GetCollapsedY(r.bottom);
    }
    return r;
}

// Only the top edge decides, and an object without an owner is never collapsed.
bool CGraObject::IsCollapsed() const
{
    int32_t top = GetRect(false, false).top;
    return IsPrintMode() && m_owner != nullptr && !m_owner->CollapseY(top);
}

// Starts a drag; Drag may follow any number of times, then EndDrag. The offset keeps the handle
// from jumping to the pointer: a handle at (100,50) caught at (102,49) gives (-2,1), which Drag
// adds to each position. The preview points start at the present place, so ending without a move
// changes nothing.
void CGraObject::BeginDrag(int handle, int32_t x, int32_t y)
{
    m_grabbedHandle = handle;
    m_dragStart1 = m_p1;
    m_dragStart2 = m_p2;
    m_dragP1 = m_p1;
    m_dragP2 = m_p2;
    const LayoutPoint h = GetHandlePos(handle);
    m_grabOffset = {h.x - x, h.y - y};
}

void CGraObject::Drag(int32_t x, int32_t y, int keyFlags)
{
    if (m_grabbedHandle < 0)
        return;
    // The rules of MoveHandle apply to the starting place; the object itself
    // stays where it is until the drag ends.
    const LayoutPoint p1 = m_p1;
    const LayoutPoint p2 = m_p2;
    // Each call begins again from the starting points, so snapping and minimum heights do not
    // build up from one mouse move to the next.
    m_p1 = m_dragStart1;
    m_p2 = m_dragStart2;
    LayoutPoint p{x + m_grabOffset.x, y + m_grabOffset.y};
    // Handle 0 is left unconstrained, because MoveHandle snaps the whole distance of a move.
    if (m_grabbedHandle != 0)
        p = ConstrainPoint(p, m_grabbedHandle, keyFlags);
    MoveHandle(m_grabbedHandle, p.x, p.y);
    m_dragP1 = m_p1;
    m_dragP2 = m_p2;
    m_p1 = p1;
    m_p2 = p2;
}

// Takes over the last preview and releases the handle, so a second call or a late Drag has no
// effect.
void CGraObject::EndDrag()
{
    if (m_grabbedHandle < 0)
        return;
    m_p1 = m_dragP1;
    m_p2 = m_dragP2;
    m_grabbedHandle = -1;
}
