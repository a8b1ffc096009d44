// The designer's selection in a presentation: choosing objects, reading the
// settings of the single selected one and applying settings, alignments,
// deletion, copy and paste to every selected object.
#include <algorithm>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CPresDocument.h"
#include "platform/UiService.h"

namespace {

// Keeps the selection consistent and carries the designer's commands out on it. The selected,
// focus and handle flags live in the objects, while m_edit caches the count and the focus object;
// MarkSelection brings the two together and has to run after selected flags change. The queries
// rely on that count through GetSingleSelected and return nullopt where a setting doesn't apply.
// Commands go over the selected objects, mostly through ForSelection, which reports the area of an
// object before and after its change.
constexpr unsigned kStrOrigin = 42003;     // "o="
constexpr unsigned kStrSize = 42004;       // " d="
constexpr unsigned kStrSelection = 42005;  // "sel = %1"
constexpr unsigned kStrHeight = 42067;     // "h="
constexpr int32_t kPasteOffset = 20;       // a paste's move without grid

bool IsAnyOf(int32_t kind, std::initializer_list<int32_t> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool IsCell(int32_t kind)
{
    return CGraObject::IsFieldKind(kind) || kind == CGraObject::kCalc;
}

std::string Coordinate(int32_t v, bool millimetres)
{
    if (!millimetres)
        return std::to_string(v);
    std::string text;
    FormatQuarters(text, v);
    return text;
}

// The stored part of a date format: the scope is filled when evaluating.
bool SameDateFormat(const CDateAspect& a, const CDateAspect& b)
{
    return a.part1 == b.part1 && a.separator1 == b.separator1 && a.part2 == b.part2 &&
           a.separator2 == b.separator2 && a.part3 == b.part3 && a.limit == b.limit;
}

// Strict overlap: cells that only touch are apart.
bool Overlap(const LayoutRect& a, const LayoutRect& b)
{
    // Since 20 < 20 is false, a cell ending at 20 and one starting there don't overlap.
    // DistributeSelection depends on this: it pushes a cell exactly to the other's edge, and with
    // touching counted as overlap it would find the same pair again.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// Reports the area twice because a change can move or resize the object: the first call covers the
// old place, the second the new one. The function passed in must not add or remove objects, as
// that would invalidate the running loop; DeleteSelection works on a copied list instead.
template <typename Apply> void CGraList::ForSelection(Apply apply)
{
    for (const auto& object : m_objects) {
        if (!object->IsSelected())
            continue;
        RepaintObject(*object);
        apply(*object);
        RepaintObject(*object);
    }
}

void CGraList::ClearSelection()
{
    for (const auto& object : m_objects) {
        // Also covers objects that show handles without being selected, so that these get wiped.
        if (object->IsSelected() || object->HandlesShown())
            RepaintObject(*object);
        object->SetSelected(false);
        object->ShowHandles(false);
        object->SetMultiSelected(false);
        object->SetFocus(false);
    }
    m_edit.selectionCount = 0;
    m_edit.focus = nullptr;
}

// Null leaves nothing selected. The object must belong to this list, or MarkSelection wouldn't
// count it. Its selected flag is set before MarkSelection, which takes the focus from unselected
// objects.
void CGraList::SelectSingle(CGraObject* object)
{
    ClearSelection();
    if (object == nullptr)
        return;
    object->SetSelected(true);
    SetFocusObject(object);
    MarkSelection();
}

// Adds to the selection and deselects nothing; a caller that wants just the objects in the area
// clears first, as a plain press does.
void CGraList::SelectInRect(const LayoutRect& area)
{
    for (const auto& object : m_objects) {
        if (!object->IsSelected() && object->IsInRect(area))
            object->SetSelected(true);
    }
    MarkSelection();
}

// Moves the focus from one object to another and repaints both, so that at most one tracked object
// carries it. Null just takes the focus away. The selection and its count stay untouched.
void CGraList::SetFocusObject(CGraObject* object)
{
    if (m_edit.focus && m_edit.focus != object) {
        m_edit.focus->SetFocus(false);
        RepaintObject(*m_edit.focus);
    }
    m_edit.focus = object;
    if (object) {
        object->SetFocus(true);
        RepaintObject(*object);
    }
}

// Recomputes the count from the flags, makes sure a non-empty selection has a focus object, and
// turns on the handles. It leaves the handles of unselected objects alone; whoever deselects an
// object has to hide them, as EndToggle does.
void CGraList::MarkSelection()
{
    int count = 0;
    for (const auto& object : m_objects)
        count += object->IsSelected() ? 1 : 0;
    m_edit.selectionCount = count;
    if (m_edit.focus && !m_edit.focus->IsSelected()) {
        m_edit.focus->SetFocus(false);
        m_edit.focus = nullptr;
    }
    for (const auto& object : m_objects) {
        if (!object->IsSelected())
            continue;
        // The first selected object in list order takes a vacant focus; the later ones find it
        // taken.
        if (m_edit.focus == nullptr)
            SetFocusObject(object.get());
        // Repaints just where the look changes. Going from one to two selected objects, the first
        // already shows handles but its multi flag differs from count > 1, so it is repainted too.
        if (!object->HandlesShown() || object->IsMultiSelected() != (count > 1))
            RepaintObject(*object);
        object->ShowHandles(true);
        object->SetMultiSelected(count > 1);
    }
}

// Rebuilds the cached state from the flags in the objects. The old focus pointer is overwritten
// without being read, so it may point to an object that is gone. If several selected objects carry
// the focus flag, the first one keeps it.
void CGraList::RefreshSelection()
{
    m_edit.focus = nullptr;
    for (const auto& object : m_objects) {
        if (object->IsFocus() && object->IsSelected() && m_edit.focus == nullptr)
            m_edit.focus = object.get();
        else
            object->SetFocus(false);
        if (!object->IsSelected()) {
            object->ShowHandles(false);
            object->SetMultiSelected(false);
        }
    }
    MarkSelection();
}

void CGraList::RedrawSelection()
{
    for (const auto& object : m_objects) {
        if (object->IsSelected())
            RepaintObject(*object);
    }
}

// Searches from the end, so of overlapping objects the later one in the list wins: with hits at
// index 2 and 5 the result is the object at 5.
CGraObject* CGraList::ObjectAt(int32_t x, int32_t y, bool fieldsOnly) const
{
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        if ((!fieldsOnly || CGraObject::IsFieldKind((*it)->GetKind())) && (*it)->PtInObject(x, y))
            return it->get();
    }
    return nullptr;
}

// Compares addresses without reading the object, and gives -1 for one that isn't in the list, null
// included.
int CGraList::FindObject(const CGraObject* object) const
{
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i].get() == object)
            return int(i);
    }
    return -1;
}

// The cached count answers the common cases without a search; it is right only if MarkSelection
// ran after the last change of a selected flag.
CGraObject* CGraList::GetSingleSelected() const
{
    if (m_edit.selectionCount != 1)
        return nullptr;
    for (const auto& object : m_objects) {
        if (object->IsSelected())
            return object.get();
    }
    return nullptr;
}

// A copy of the pointers in list order. The list keeps the ownership, and the vector stays usable
// while objects are removed, apart from the pointers to the removed ones.
std::vector<CGraObject*> CGraList::GetSelection() const
{
    std::vector<CGraObject*> selection;
    for (const auto& object : m_objects) {
        if (object->IsSelected())
            selection.push_back(object.get());
    }
    return selection;
}

// Has to run before an object is destroyed; otherwise a later mouse event or the feedback would
// read freed memory.
void CGraList::DropEditPointers(const CGraObject* object)
{
    for (CGraObject** p : {&m_edit.newObject, &m_edit.focus, &m_edit.pending, &m_edit.hot}) {
        if (*p == object)
            *p = nullptr;
    }
}

// Destroys the object, so the caller's pointer is invalid afterwards; an object not in the list is
// left alone. The selection count isn't adjusted here: DeleteSelection resets it itself.
void CGraList::RemoveObject(CGraObject* object)
{
    const int i = FindObject(object);
    if (i < 0)
        return;
    // The area must be read while the object still exists.
    RepaintObject(*object);
    DropEditPointers(object);
    m_objects.erase(m_objects.begin() + i);
}

// ---- queries on the single selected object

std::optional<int32_t> CGraList::GetSelectedKind()
{
    CGraObject* object = GetSingleSelected();
    if (object == nullptr)
        return std::nullopt;
    int kind = object->GetKind();
    // This query can write: for a field kind in a list with a document, a non-zero answer of the
    // document leads to SetKind. The kind is then read back from the object.
    if (CGraObject::IsFieldKind(kind) && m_document &&
        m_document->GetObjectKindForRubrique(kind, object->GetReference()) != 0)
        object->SetKind(kind);
    return object->GetKind();
}

// Condition lines count here as well, though they are not a field kind.
std::optional<rub::FieldId> CGraList::GetSelectedFieldId() const
{
    const CGraObject* object = GetSingleSelected();
    if (object == nullptr ||
        !(CGraObject::IsFieldKind(object->GetKind()) || object->GetKind() == CGraObject::kCondLine))
        return std::nullopt;
    return object->GetFieldId();
}

std::optional<int32_t> CGraList::GetSelectedAlignment() const
{
    const CGraObject* object = GetSingleSelected();
    if (object == nullptr || !(object->GetKind() == CGraObject::kText || IsCell(object->GetKind())))
        return std::nullopt;
    return object->GetAlignment();
}

std::optional<int32_t> CGraList::GetSelectedPeriodCumul() const
{
    const CGraObject* object = GetSingleSelected();
    if (object == nullptr || !IsAnyOf(object->GetKind(), {CGraObject::kNumber, CGraObject::kTime,
                                                          CGraObject::kMoney, CGraObject::kCalc}))
        return std::nullopt;
    return object->GetPeriodCumul();
}

std::optional<int32_t> CGraList::GetSelectedEmployeeCumul() const
{
    CGraObject* object = GetSingleSelected();
    if (object == nullptr || object->GetKind() != CGraObject::kMoney)
        return std::nullopt;
    return object->GetEmployeeCumul();
}

std::optional<bool> CGraList::GetSelectedCompress() const
{
    const CGraObject* object = GetSingleSelected();
    if (object == nullptr || object->GetKind() != CGraObject::kCondLine)
        return std::nullopt;
    return object->GetCompress();
}

bool CGraList::SelectedHasText() const
{
    const CGraObject* object = GetSingleSelected();
    return object && !object->GetText().empty();
}

std::optional<int32_t> CGraList::GetSelectedLineWidth() const
{
    const CGraObject* object = GetSingleSelected();
    if (object == nullptr || !IsAnyOf(object->GetKind(), {CGraObject::kRect, CGraObject::kLine}))
        return std::nullopt;
    return object->GetLineWidth();
}

std::optional<uint32_t> CGraList::GetSelectedColor() const
{
    const CGraObject* object = GetSingleSelected();
    if (object == nullptr ||
        !IsAnyOf(object->GetKind(), {CGraObject::kText, CGraObject::kRect, CGraObject::kGroup,
                                     CGraObject::kLine, CGraObject::kCalc}))
        return std::nullopt;
    return object->GetColor();
}

std::optional<LogFont> CGraList::GetSelectedFont() const
{
    const CGraObject* object = GetSingleSelected();
    if (object == nullptr ||
        !(IsAnyOf(object->GetKind(), {CGraObject::kText, CGraObject::kGroup}) || IsCell(object->GetKind())))
        return std::nullopt;
    return object->GetFont();
}

// Text, group and image objects give their text in any mode. Mode 1 adds calculations and
// condition lines, mode 2 accepts all kinds. A calculation thus gives nullopt in mode 0 and its
// text in mode 1.
std::optional<std::string> CGraList::GetSelectedText(int mode) const
{
    const CGraObject* object = GetSingleSelected();
    if (object == nullptr)
        return std::nullopt;
    const int32_t kind = object->GetKind();
    const bool fixed = IsAnyOf(kind, {CGraObject::kText, CGraObject::kGroup, CGraObject::kImage});
    const bool calc = IsAnyOf(kind, {CGraObject::kCalc, CGraObject::kCondLine});
    if (mode == 2 || fixed || (mode == 1 && calc))
        return object->GetText();
    return std::nullopt;
}

std::optional<std::string> CGraList::GetSelectedCalc() const
{
    const CGraObject* object = GetSingleSelected();
    if (object == nullptr || !IsAnyOf(object->GetKind(), {CGraObject::kCalc, CGraObject::kCondLine}))
        return std::nullopt;
    return object->GetText();
}

std::string CGraList::GetSelectedLabel() const
{
    const CGraObject* object = GetSingleSelected();
    return object ? object->GetLabel(true) : std::string();
}

// True if the selected objects share one aspect; a single object agrees with itself. For an empty
// or mixed selection the caller gets a default aspect and false, so old contents of the argument
// don't survive.
bool CGraList::GetSelectionAspect(CRectAspect& aspect) const
{
    const std::vector<CGraObject*> selection = GetSelection();
    const bool same = !selection.empty() && std::all_of(selection.begin(), selection.end(), [&](auto* o) {
        return o->GetAspect() == selection.front()->GetAspect();
    });
    aspect = same ? selection.front()->GetAspect() : CRectAspect();
    return same;
}

bool CGraList::GetSelectionDateFormat(CDateAspect& format) const
{
    const std::vector<CGraObject*> selection = GetSelection();
    const bool same = !selection.empty() && std::all_of(selection.begin(), selection.end(), [&](auto* o) {
        // The scope is left out of the comparison, so two formats that differ just there count as
        // equal; the result is then the first object's format.
        return SameDateFormat(o->GetDateFormat(), selection.front()->GetDateFormat());
    });
    format = same ? selection.front()->GetDateFormat() : CDateAspect();
    return same;
}

bool CGraList::GetSelectionNumberFormat(CValueFormat& format) const
{
    const std::vector<CGraObject*> selection = GetSelection();
    const bool same = !selection.empty() && std::all_of(selection.begin(), selection.end(), [&](auto* o) {
        return o->GetNumberFormat() == selection.front()->GetNumberFormat();
    });
    if (same)
        format = selection.front()->GetNumberFormat();
    else
        InitValueFormat(format);
    return same;
}

// ---- commands on the selection

void CGraList::SetSelectionAlignment(int32_t alignment)
{
    // The kind isn't checked here, unlike in the matching query: a mixed selection passes the
    // value to all its objects.
    ForSelection([&](CGraObject& o) { o.SetAlignment(alignment); });
}

void CGraList::SetSelectionPeriodCumul(int32_t cumul)
{
    ForSelection([&](CGraObject& o) { o.SetPeriodCumul(cumul); });
}

void CGraList::SetSelectionEmployeeCumul(int32_t cumul)
{
    ForSelection([&](CGraObject& o) { o.SetEmployeeCumul(cumul); });
}

void CGraList::SetSelectionCompress(bool on)
{
    ForSelection([&](CGraObject& o) { o.SetCompress(on); });
}

void CGraList::SetSelectionLineWidth(int32_t lineWidth)
{
    ForSelection([&](CGraObject& o) { o.SetLineWidth(lineWidth); });
}

void CGraList::SetSelectionColor(uint32_t color)
{
    ForSelection([&](CGraObject& o) { o.SetColor(color); });
}

void CGraList::SetSelectionFont(const LogFont& font)
{
    ForSelection([&](CGraObject& o) {
        // The font goes first, so that the minimum height is kept for the new font rather than the
        // old one.
        o.SetFont(font);
        o.KeepMinHeightBottom();
    });
}

void CGraList::SetSelectionAspect(const CRectAspect& aspect)
{
    ForSelection([&](CGraObject& o) { o.GetAspect() = aspect; });
}

void CGraList::SetSelectionDateFormat(const CDateAspect& format)
{
    ForSelection([&](CGraObject& o) { o.GetDateFormat() = format; });
}

void CGraList::SetSelectionNumberFormat(const CValueFormat& format)
{
    ForSelection([&](CGraObject& o) { o.SetNumberFormat(format); });
}

// Works on a single selected object; with none or several it does nothing.
void CGraList::SetSelectedText(const std::string& text)
{
    if (CGraObject* object = GetSingleSelected()) {
        RepaintObject(*object);
        object->SetText(text);
        RepaintObject(*object);
    }
}

void CGraList::SetSelectedReference(rub::FieldId fieldId)
{
    if (CGraObject* object = GetSingleSelected()) {
        object->SetReferenceById(fieldId);
        RepaintObject(*object);
    }
}

void CGraList::AlignSelection(int command)
{
    // The reference is the focus object, else the single selected one, else the first in list
    // order. Without a selection nothing is left to align.
    const CGraObject* reference = m_edit.focus ? m_edit.focus : GetSingleSelected();
    if (reference == nullptr && !GetSelection().empty())
        reference = GetSelection().front();
    if (reference == nullptr)
        return;
    if (command == 714 || command == 715) {
        DistributeSelection(command == 714);
        return;
    }
    // A copy taken before the loop: the reference is usually part of the selection and passes
    // through the same command, so reading it again inside could give a changed target.
    const LayoutRect ref = reference->GetRect(false, false);
    ForSelection([&](CGraObject& o) {
        const LayoutPoint p1 = o.GetPoint1();
        const LayoutPoint p2 = o.GetPoint2();
        switch (command) {
        case 701:
            o.SetPoints(o.SnapToGrid(p1), o.SnapToGrid(p2));
            break;
        case 704:
            // The edge commands shift the object without resizing it: with the reference's left
            // edge at 40 and p1.x at 65 the offset is -25.
            o.Offset(ref.left - p1.x, 0);
            break;
        case 705:
            o.Offset(ref.right - p2.x, 0);
            break;
        case 706:
            o.Offset(0, ref.top - p1.y);
            break;
        case 707:
            o.Offset(0, ref.bottom - p2.y);
            break;
        case 708:
            // The size commands keep the first point and move the second: a reference width of 80
            // and p1.x = 30 put p2.x at 110.
            o.SetPoints(p1, {p1.x + ref.Width(), p2.y});
            break;
        case 709:
            o.SetPoints(p1, {p2.x, p1.y + ref.Height()});
            break;
        case 710:
        case 711:
            // The last four commands nudge by one unit and use neither the reference nor the grid.
            o.Offset(command == 710 ? -1 : 1, 0);
            break;
        case 712:
        case 713:
            o.Offset(0, command == 712 ? -1 : 1);
            break;
        default:
            break;
        }
    });
}

// Pushes overlapping cells apart along one axis until a pass finds no overlap. Objects that aren't
// of a field kind are left out, calculations among them unless IsFieldKind covers them. With the
// vertical command, cells spanning 0 to 20 and 15 to 35 that share a column need a push of 20 - 15
// = 5, so the lower one ends at 20 to 40. That may create an overlap with a third cell, which a
// later pair or pass resolves.
void CGraList::DistributeSelection(bool vertically)
{
    std::vector<CGraObject*> cells;
    for (CGraObject* o : GetSelection()) {
        if (CGraObject::IsFieldKind(o->GetKind()))
            cells.push_back(o);
    }
    // The old places are reported once before the passes and the final ones once after, so the
    // steps between add no areas.
    for (CGraObject* o : cells)
        RepaintObject(*o);
    // Each push moves a cell further down (right), past a cell it overlapped:
    // a pass without a push ends it. The bound keeps a damaged list finite.
    const size_t maxPasses = cells.size() * cells.size() + 1;
    bool pushed = true;
    for (size_t pass = 0; pushed && pass < maxPasses; ++pass) {
        pushed = false;
        for (size_t i = 0; i < cells.size(); ++i) {
            for (size_t j = i + 1; j < cells.size(); ++j) {
                // Read again for each pair, since an earlier push in the same pass may have moved
                // either cell.
                const LayoutRect a = cells[i]->GetRect(false, true);
                const LayoutRect b = cells[j]->GetRect(false, true);
                if (!Overlap(a, b))
                    continue;
                // Of two cells starting at the same place the later one moves.
                const bool moveJ = vertically ? b.top >= a.top : b.left >= a.left;
                CGraObject* moving = moveJ ? cells[j] : cells[i];
                const LayoutRect& still = moveJ ? a : b;
                const LayoutRect& moved = moveJ ? b : a;
                if (vertically)
                    moving->Offset(0, still.bottom - moved.top);
                else
                    moving->Offset(still.right - moved.left, 0);
                pushed = true;
            }
        }
    }
    for (CGraObject* o : cells)
        RepaintObject(*o);
}

// GetSelection returns a copy, so erasing from m_objects doesn't disturb this loop.
void CGraList::DeleteSelection()
{
    for (CGraObject* object : GetSelection())
        RemoveObject(object);
    m_edit.selectionCount = 0;
    m_edit.focus = nullptr;
}

// Builds an independent list that belongs to the caller. It takes over name, comment, grid and
// kind, but not the page measures or bands, and holds copies of the selected objects in their
// order.
std::unique_ptr<CGraList> CGraList::CopySelectionTo() const
{
    auto clipboard = std::make_unique<CGraList>();
    clipboard->m_name = m_name;
    clipboard->m_comment = m_comment;
    clipboard->m_gridOn = m_gridOn;
    clipboard->m_gridX = m_gridX;
    clipboard->m_gridY = m_gridY;
    clipboard->m_kind = m_kind;
    for (CGraObject* object : GetSelection()) {
        CGraObject* copy = clipboard->AddObject(std::make_unique<CGraObject>());
        copy->CopyFrom(*object);
    }
    return clipboard;
}

// Adds copies of the clipboard's objects and makes them the new selection, ready to be moved. The
// clipboard stays unchanged and can be pasted again. An object at (100,100) lands at (120,120)
// without a grid, or at (105,110) with steps of 5 and 10.
void CGraList::PasteFrom(const CGraList& clipboard)
{
    ClearSelection();
    // A step of zero or less is no grid (the grid dialog reads text as 0).
    const bool grid = IsGridOn() && m_gridX > 0 && m_gridY > 0;
    const int32_t dx = grid ? m_gridX : kPasteOffset;
    const int32_t dy = grid ? m_gridY : kPasteOffset;
    CGraObject* focus = nullptr;
    for (const auto& source : clipboard.m_objects) {
        CGraObject* copy = AddObject(std::make_unique<CGraObject>());
        copy->CopyFrom(*source);
        // Drops a focus flag that may come along with the copy; the focus is given out once, after
        // the loop.
        copy->SetFocus(false);
        copy->SetForPrinter(IsForPrinter());
        copy->Offset(dx, dy);
        copy->SetSelected(true);
        // The first copy is the fallback, and a source that had the focus replaces it.
        if (source->IsFocus() || focus == nullptr)
            focus = copy;
    }
    if (focus)
        SetFocusObject(focus);
    MarkSelection();
}

// A dragged band takes precedence, then a single object, then the count of a group; with nothing
// to show the text is empty. An object at 10, 20 with size 30 by 40 reads "o=10;20 d=30;40" in
// plain units.
std::string CGraList::GetStatusText(bool millimetres) const
{
    if (m_edit.draggedBand >= 0)
        return LangString(kStrHeight) + Coordinate(GetBandHeight(m_edit.draggedBand), millimetres);
    if (const CGraObject* object = GetSingleSelected()) {
        const LayoutRect r = object->GetRect(false, false);
        return LangString(kStrOrigin) + Coordinate(r.left, millimetres) + ";" +
               Coordinate(r.top, millimetres) + LangString(kStrSize) + Coordinate(r.Width(), millimetres) +
               ";" + Coordinate(r.Height(), millimetres);
    }
    if (m_edit.selectionCount > 1)
        return platform::FillArguments(LangString(kStrSelection), {std::to_string(m_edit.selectionCount)});
    return {};
}
