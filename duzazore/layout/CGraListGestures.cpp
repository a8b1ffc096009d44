// The designer's mouse gestures on a presentation: creating an object,
// selecting by click, Shift/Ctrl toggles and rubber band, moving and resizing
// with handles, dragging band separators. The view paints the feedback the
// gesture leaves and repaints the places it reports.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "duzazore/layout/CDrawSurface.h"
#include "duzazore/layout/CGraList.h"

namespace {

// Turns presses, moves and releases of the left button into changes of the selection, of object
// points and of band boundaries. A press picks one gesture and stores it in m_edit; moves update
// that state or the objects' drag state, and the release carries the gesture out and resets it. A
// new object has its own path through BeginNewObject, TrackNewObject and EndNewObject. GetFeedback
// derives the feedback from this state for both the drawing and the repaint areas, so a move
// reports the bounds from before and after its change.
constexpr int32_t kClickReach = 2;  // a press moved this little is still a click
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;
constexpr int32_t kTrackGap = 9;  // the second tracking line of a dragged separator

// Takes two opposite corners in either order: (50,30) and (10,40) give left 10, top 30, right 50,
// bottom 40.
LayoutRect Normalised(LayoutPoint a, LayoutPoint b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// An empty rectangle is not ignored: {0,0,-1,-1} joined with {50,50,60,60} gives {0,0,60,60}.
// Callers that collect areas therefore start with the first real one.
LayoutRect Union(const LayoutRect& a, const LayoutRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

void DottedRect(CDrawSurface& dc, const LayoutRect& r, uint32_t color)
{
    dc.DrawDottedLine({r.left, r.top}, {r.right, r.top}, color);
    dc.DrawDottedLine({r.right, r.top}, {r.right, r.bottom}, color);
    dc.DrawDottedLine({r.right, r.bottom}, {r.left, r.bottom}, color);
    dc.DrawDottedLine({r.left, r.bottom}, {r.left, r.top}, color);
}

bool IsLineKind(int32_t kind)
{
    return kind == CGraObject::kLine || kind == CGraObject::kCondLine;
}

}  // namespace

// The separator covers kSeparatorHeight units from its boundary downwards; the boundary itself
// hits, the unit after the last one does not.
bool CGraList::IsBandSeparator(int i, int32_t y) const
{
    return IsForPrinter() && y >= GetBand(i) && y < GetBand(i) + kSeparatorHeight;
}

void CGraList::OnLButtonDown(int32_t x, int32_t y, int keyFlags)
{
    m_edit.press = {x, y};
    m_edit.moved = false;
    m_edit.pending = nullptr;
    m_edit.hot = nullptr;
    m_edit.rubberBand = false;
    m_edit.moving = false;
    m_edit.draggedBand = -1;
    m_edit.toggle = (keyFlags & (kShiftKey | kCtrlKey)) != 0;
    m_edit.ctrl = (keyFlags & kCtrlKey) != 0;
    // The order of these tests decides the gesture: Shift or Ctrl first, then the handles or body
    // of a single selection, then a selected object of a group, and last a fresh press that clears
    // the selection.
    if (m_edit.toggle) {
        m_edit.hot = ObjectAt(x, y, false);
        m_edit.rubberBand = m_edit.hot == nullptr;
    } else if (CGraObject* single = GetSingleSelected(); single && single->HandleAt(x, y) >= 0) {
        m_edit.moving = true;
        single->BeginDrag(single->HandleAt(x, y), x, y);
    } else if (m_edit.selectionCount > 1 &&
               std::any_of(m_objects.begin(), m_objects.end(),
                           [&](const auto& o) { return o->IsSelected() && o->PtInObject(x, y); })) {
        BeginMoveSelection(x, y);
    } else {
        // The selection goes at the press, not at the release, so the count is 0 while an object
        // is pending or a rubber band is open.
        ClearSelection();
        for (int i = 0; i < kBands && m_edit.draggedBand < 0; ++i) {
            if (IsBandSeparator(i, y)) {
                m_edit.draggedBand = i;
                // Keeps the grip inside the separator, so the boundary doesn't jump to the
                // pointer: with a boundary at 100 and a press at 103 the grip is 3, and a move to
                // 113 asks for 110.
                m_edit.bandGrab = y - GetBand(i);
                m_edit.bandStartValue = GetBand(i);
            }
        }
        if (m_edit.draggedBand < 0) {
            // An object under the press is not selected yet: it becomes a move once the pointer
            // goes beyond kClickReach, or a click at the release.
            m_edit.pending = ObjectAt(x, y, false);
            m_edit.rubberBand = m_edit.pending == nullptr;
        }
    }
    m_edit.bandStart = m_edit.bandEnd = m_edit.press;
    Repaint(FeedbackBounds());
}

// Handle 0 stands for the whole object, so the selected objects all move from the same press point
// and keep their distances at the start of the drag.
void CGraList::BeginMoveSelection(int32_t x, int32_t y)
{
    m_edit.moving = true;
    for (const auto& object : m_objects) {
        if (object->IsSelected())
            object->BeginDrag(0, x, y);
    }
}

void CGraList::OnMouseMove(int32_t x, int32_t y, int keyFlags)
{
    // Must be taken before the state changes; otherwise the old outline would stay on the screen.
    const LayoutRect before = FeedbackBounds();
    // Once set, this holds until the next press, so a drag that returns to its start still counts
    // as moved.
    if (x != m_edit.press.x || y != m_edit.press.y)
        m_edit.moved = true;
    if (m_edit.toggle) {
        if (m_edit.rubberBand)
            m_edit.bandEnd = {x, y};
        else
            m_edit.hot = ObjectAt(x, y, false);
    } else {
        if (m_edit.pending &&
            (std::abs(x - m_edit.press.x) > kClickReach || std::abs(y - m_edit.press.y) > kClickReach)) {
            // The drag starts at the press point, not here, so the reach is not lost: pressed at x
            // 50, the object stays pending at 52, and at 53 it starts a drag that already covers 3
            // units. This has to come before the moving step below, which handles the same mouse
            // event.
            CGraObject* object = m_edit.pending;
            m_edit.pending = nullptr;
            SelectSingle(object);
            m_edit.moving = true;
            object->BeginDrag(0, m_edit.press.x, m_edit.press.y);
        }
        if (m_edit.rubberBand)
            m_edit.bandEnd = {x, y};
        if (m_edit.moving) {
            // The key flags reach the drag of a single object; objects of a group get 0.
            const bool single = m_edit.selectionCount == 1;
            for (const auto& object : m_objects) {
                if (object->IsSelected())
                    object->Drag(x, y, single ? keyFlags : 0);
            }
        }
        if (m_edit.draggedBand >= 0)
            TrackBand(y);
    }
    Repaint(before);
    Repaint(FeedbackBounds());
}

void CGraList::TrackBand(int32_t y)
{
    const int i = m_edit.draggedBand;
    // Distance from the boundary's start, not from its last position, so rounding errors can't add
    // up over many moves. The grid applies to this distance: with a step of 10, a boundary at 103
    // and d = 15 give (15 + 5) / 10 = 2 steps, thus 123.
    int32_t d = y - m_edit.bandGrab - m_edit.bandStartValue;
    // A step of zero or less is no grid (the grid dialog reads text as 0).
    if (IsGridOn() && m_gridY > 0)
        d = m_gridY * ((d + m_gridY / 2) / m_gridY);
    // A band can shrink to nothing but its boundary can't pass the separator above. The boundaries
    // below stay where they are until EndBandDrag shifts them.
    const int32_t lowest = i == 0 ? 0 : GetBand(i - 1) + kSeparatorHeight;
    const int32_t old = GetBand(i);
    SetBand(i, std::max(lowest, m_edit.bandStartValue + d));
    if (GetBand(i) != old) {
        Repaint({0, old, m_pageWidth * 4, old + kSeparatorHeight});
        Repaint({0, GetBand(i), m_pageWidth * 4, GetBand(i) + kSeparatorHeight});
    }
}

// Returns true if objects or bands changed; a changed selection alone gives false.
bool CGraList::OnLButtonUp()
{
    bool changed = false;
    if (m_edit.toggle) {
        EndToggle();
    } else {
        // A press on the selection without movement is a click: the drags end here, and clearing
        // the flag keeps EndMove from running.
        if (m_edit.moving && !m_edit.moved) {
            for (const auto& object : m_objects)
                object->EndDrag();
            m_edit.moving = false;
        }
        // A click inside a group reduces the selection to the object under the pointer. After a
        // fresh press the count is 0, and the pending object is selected below instead.
        if (m_edit.selectionCount > 0 && !m_edit.moved)
            SelectSingle(ObjectAt(m_edit.press.x, m_edit.press.y, false));
        if (m_edit.pending)
            SelectSingle(m_edit.pending);
        if (m_edit.rubberBand)
            SelectInRect(Normalised(m_edit.bandStart, m_edit.bandEnd));
        if (m_edit.moving)
            changed = EndMove();
        if (m_edit.draggedBand >= 0)
            changed = EndBandDrag();
    }
    // Needs the gesture state, so it comes before the resets.
    Repaint(FeedbackBounds());
    m_edit.pending = nullptr;
    m_edit.hot = nullptr;
    m_edit.rubberBand = false;
    m_edit.moving = false;
    m_edit.draggedBand = -1;
    m_edit.toggle = false;
    return changed;
}

// Works on the object under the pointer at the release, since hot follows the moves. The rubber
// band adds to the selection here, because a toggle press doesn't clear it.
void CGraList::EndToggle()
{
    if (m_edit.rubberBand) {
        SelectInRect(Normalised(m_edit.bandStart, m_edit.bandEnd));
        return;
    }
    CGraObject* hot = m_edit.hot;
    if (hot == nullptr)
        return;
    // Ctrl on a selected object gives it the focus and keeps it selected; Shift alone deselects
    // it.
    if (hot->IsSelected() && m_edit.ctrl) {
        SetFocusObject(hot);
        return;
    }
    RepaintObject(*hot);
    if (hot->IsSelected()) {
        hot->SetSelected(false);
        hot->ShowHandles(false);
        hot->SetMultiSelected(false);
        if (hot->IsFocus()) {
            hot->SetFocus(false);
            m_edit.focus = nullptr;
        }
    } else {
        hot->SetSelected(true);
        SetFocusObject(hot);
    }
    // Recounts the selection and, if the focus was just dropped, passes it to the first selected
    // object.
    MarkSelection();
}

// Compares the points from before and after EndDrag, so a drag that ends where it began reports no
// change.
bool CGraList::EndMove()
{
    bool changed = false;
    LayoutRect area;
    bool first = true;
    for (const auto& object : m_objects) {
        if (!object->IsSelected() || object->GetGrabbedHandle() < 0)
            continue;
        const LayoutPoint p1 = object->GetPoint1();
        const LayoutPoint p2 = object->GetPoint2();
        const LayoutRect old = ObjectArea(*object);
        object->EndDrag();
        changed = changed || !(p1 == object->GetPoint1()) || !(p2 == object->GetPoint2());
        const LayoutRect now = Union(old, ObjectArea(*object));
        // The first area starts the union; the default rectangle must not enter it.
        area = first ? now : Union(area, now);
        first = false;
    }
    if (!first)
        Repaint(area);
    SortObjects(false);
    return changed;
}

// Moves what lies below the dragged boundary by the same distance, so the following bands keep
// their heights. With boundaries 100, 200, 300 and the first dragged to 130, the others become 230
// and 330; an object starting at 150 goes to 180, one starting at 90 stays even if it reaches past
// 100.
bool CGraList::EndBandDrag()
{
    const int i = m_edit.draggedBand;
    const int32_t delta = GetBand(i) - m_edit.bandStartValue;
    if (delta == 0)
        return false;
    for (int j = i + 1; j < kBands; ++j)
        SetBand(j, GetBand(j) + delta);
    for (const auto& object : m_objects) {
        if (std::min(object->GetPoint1().y, object->GetPoint2().y) >= m_edit.bandStartValue)
            object->Offset(0, delta);
    }
    // Half the limits keep the width in range: 1073741823 + 1073741824 is 2147483647, just the
    // largest int32_t.
    Repaint({INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2});
    return true;
}

// The object joins the list at once, with both points equal. In that state it has no outline, and
// EndNewObject removes it if it stays so.
CGraObject* CGraList::BeginNewObject(int32_t x, int32_t y, int32_t kind)
{
    ClearSelection();
    CGraObject* object = AddObject(std::make_unique<CGraObject>());
    object->SetKind(kind);
    const LayoutPoint p = object->SnapToGrid({x, y});
    object->SetPoints(p, p);
    m_edit.newObject = object;
    return object;
}

void CGraList::TrackNewObject(int32_t x, int32_t y, int keyFlags)
{
    CGraObject* object = m_edit.newObject;
    if (object == nullptr)
        return;
    const LayoutRect before = FeedbackBounds();
    const LayoutPoint p = object->ConstrainPoint(object->SnapToGrid({x, y}), 2, keyFlags);
    if (p == object->GetPoint2())
        return;
    object->SetPoints(object->GetPoint1(), p);
    object->KeepMinHeightBottom();
    Repaint(before);
    Repaint(FeedbackBounds());
}

bool CGraList::EndNewObject()
{
    CGraObject* object = m_edit.newObject;
    if (object == nullptr)
        return false;
    Repaint(FeedbackBounds());
    // Cleared before RemoveObject can destroy the object.
    m_edit.newObject = nullptr;
    if (object->GetPoint1() == object->GetPoint2()) {
        RemoveObject(object);
        return false;
    }
    SortObjects(false);
    RepaintObject(*object);
    return true;
}

// Returns 2 on a handle of the single selected object, 1 on the body of a selected object and 0
// elsewhere.
int CGraList::HitTestSelection(int32_t x, int32_t y) const
{
    if (const CGraObject* single = GetSingleSelected()) {
        const int handle = single->HandleAt(x, y);
        if (handle > 0)
            return 2;
        if (handle == 0)
            return 1;
    }
    for (const auto& object : m_objects) {
        if (object->IsSelected() && object->PtInObject(x, y))
            return 1;
    }
    return 0;
}

CGraList::Feedback CGraList::GetFeedback() const
{
    Feedback feedback;
    auto outline = [&](const CGraObject& object, LayoutPoint p1, LayoutPoint p2) {
        if (p1 == p2)
            return;
        // Frameless objects are outlined 4 units inside: (10,10)-(50,30) becomes (14,14)-(46,26).
        // Below a size of 8 the corners cross, which is why the users of the outlines normalise
        // them again.
        if (object.IsFrameless() && !IsLineKind(object.GetKind())) {
            const LayoutRect r = Normalised(p1, p2);
            p1 = {r.left + 4, r.top + 4};
            p2 = {r.right - 4, r.bottom - 4};
        }
        feedback.outlines.push_back({p1, p2, IsLineKind(object.GetKind())});
    };
    if (m_edit.newObject)
        outline(*m_edit.newObject, m_edit.newObject->GetPoint1(), m_edit.newObject->GetPoint2());
    if (m_edit.moving && m_edit.moved) {
        for (const auto& object : m_objects) {
            if (object->IsSelected() && object->GetGrabbedHandle() >= 0)
                outline(*object, object->GetDragPoint1(), object->GetDragPoint2());
        }
    }
    if (m_edit.toggle && m_edit.hot)
        outline(*m_edit.hot, m_edit.hot->GetPoint1(), m_edit.hot->GetPoint2());
    if (m_edit.rubberBand && !(m_edit.bandStart == m_edit.bandEnd)) {
        feedback.rubberBand = true;
        feedback.band = Normalised(m_edit.bandStart, m_edit.bandEnd);
    }
    if (m_edit.draggedBand >= 0)
        feedback.trackedBoundary = GetBand(m_edit.draggedBand);
    return feedback;
}

LayoutRect CGraList::FeedbackBounds() const
{
    const Feedback feedback = GetFeedback();
    // A right edge left of the left edge marks the area as empty; Repaint drops it, so a gesture
    // without feedback reports nothing.
    LayoutRect area{0, 0, -1, -1};
    auto add = [&](const LayoutRect& r) {
        // The extra unit gives flat lines an area too: a horizontal line at y 20 covers 19 to 21.
        const LayoutRect grown{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
        area = area.right < area.left ? grown : Union(area, grown);
    };
    for (const Feedback::Outline& o : feedback.outlines)
        add(Normalised(o.p1, o.p2));
    if (feedback.rubberBand)
        add(feedback.band);
    if (feedback.trackedBoundary >= 0)
        add({0, feedback.trackedBoundary, m_pageWidth * 4, feedback.trackedBoundary + kTrackGap});
    return area;
}

void CGraList::DrawFeedback(CDrawSurface& dc) const
{
    const Feedback feedback = GetFeedback();
    for (const Feedback::Outline& o : feedback.outlines) {
        // A line keeps its two end points as they are, since normalising would flip one that rises
        // to the right.
        if (o.line)
            dc.DrawDottedLine(o.p1, o.p2, kBlack);
        else
            DottedRect(dc, Normalised(o.p1, o.p2), kBlack);
    }
    if (feedback.rubberBand)
        DottedRect(dc, feedback.band, kBlack);
    if (feedback.trackedBoundary >= 0) {
        for (const int32_t y : {feedback.trackedBoundary, feedback.trackedBoundary + kTrackGap})
            dc.DrawDottedLine({0, y}, {m_pageWidth * 4, y}, kRed);
    }
}

// The swap empties the stored list, so an area is handed out once.
std::vector<LayoutRect> CGraList::TakeRepaint()
{
    std::vector<LayoutRect> areas;
    areas.swap(m_repaint);
    return areas;
}

void CGraList::Repaint(const LayoutRect& r)
{
    if (r.right >= r.left && r.bottom >= r.top)
        m_repaint.push_back(r);
}

LayoutRect CGraList::ObjectArea(const CGraObject& object)
{
    // Handles reach 3 units beyond the points.
    const LayoutRect r =
        Union(object.GetRect(true, false), Normalised(object.GetPoint1(), object.GetPoint2()));
    // One unit more than the handles need.
    return {r.left - 4, r.top - 4, r.right + 4, r.bottom + 4};
}

void CGraList::RepaintObject(const CGraObject& object)
{
    Repaint(ObjectArea(object));
}
