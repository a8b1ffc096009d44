// Printing of a presentation's bands, and its joined cells: a borderless
// cell's text flows on into the left-aligned borderless cell that starts
// where it ends.
#include "duzazore/layout/CGraList.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

#include "duzazore/layout/CDrawSurface.h"

namespace {

// Slack in layout units, used both for a joined cell that slightly overshoots the printed range
// and for deciding that an object reaches below the body.
constexpr int32_t kJoinTolerance = 5;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kWorkspace = 0xABABAB;  // the application workspace
constexpr uint32_t kBlue = 0xFF0000;
// The rows of a band separator, from its top.
constexpr uint32_t kSeparatorRows[CGraList::kSeparatorHeight] = {
    kBlack, kWhite, kLightGrey, kLightGrey, kLightGrey, kLightGrey, kLightGrey, kLightGrey, kGrey, kBlack};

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

// Marks the cells that receive a neighbour's overflowing text. Candidates are indexed by top left
// corner, then each cell without a right border looks up its own top right corner, so no pairwise
// search is needed. With onlyOnce set, marks from an earlier run are kept even if objects have
// moved since; pass false to rebuild them.
void CGraList::ResolveJoinedCells(bool onlyOnce)
{
    if (onlyOnce && m_joinedResolved != 0)
        return;
    m_joinedResolved = 1;
    // The cells a text may flow into by their top left corner, in the list's
    // order: a borderless cell's text flows into the first one starting
    // where it ends.
    std::multimap<std::pair<int32_t, int32_t>, CGraObject*> starts;
    for (const auto& object : m_objects) {
        object->SetJoined(false);
        if (object->GetAlignment() == CGraObject::kAlignLeft && object->GetKind() != CGraObject::kCondLine) {
            const LayoutPoint at = TopLeft(*object);
            starts.emplace(std::pair{at.x, at.y}, object.get());
        }
    }
    // This must be a second loop: the first one clears the flags, and in a single loop a cell
    // marked by an earlier neighbour would lose its mark when its own turn came.
    for (const auto& left : m_objects) {
        if (left->GetAspect().right != CRectAspect::kNoBorder)
            continue;
        const LayoutPoint end = TopRight(*left);
        const auto [from, to] = starts.equal_range(std::pair{end.x, end.y});
        for (auto right = from; right != to; ++right) {
            // A cell of zero width starts where it ends and would find itself here, so it is
            // passed over for the next candidate.
            if (right->second != left.get()) {
                right->second->SetJoined(true);
                break;
            }
        }
    }
}

// Finds the neighbour again by geometry, since the joined flag does not record which cell the text
// comes from. The corners must match exactly; with no such neighbour the rest is 0.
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
    // The limits are pulled in by the tolerance because the overload widens them again: the sums
    // land exactly on INT32_MIN and INT32_MAX instead of overflowing.
    DrawJoinedCells(dc, INT32_MIN + kJoinTolerance, INT32_MAX - kJoinTolerance);
}

void CGraList::DrawJoinedCells(CDrawSurface& dc, int32_t top, int32_t bottom) const
{
    for (const auto& object : m_objects) {
        const LayoutRect r = object->GetRect(false, false);
        // Both edges must lie in the widened range: for 100 to 400, a cell from 95 to 405 is drawn
        // and one ending at 406 is not.
        if (object->IsJoined() && !object->IsCollapsed() && r.top >= top - kJoinTolerance &&
            r.bottom <= bottom + kJoinTolerance)
            object->DrawJoinedText(dc, GetCellRest(dc, *object));
    }
}

// Prints one band, or one slice of it, with the range's top at pageY. Slice 0 is the whole band
// and slices count from 1. GetSliceBreaks measures from GetBand(1), so slices only make sense for
// band 2, the body. The result is the height in layout units, before any collapse.
int32_t CGraList::DrawBand(CDrawSurface& dc, int band, int32_t x, int32_t pageY, int32_t slice) const
{
    int32_t top = band == 0 ? 0 : GetBand(band - 1) + kSeparatorHeight;
    int32_t bottom = GetBand(band);
    // With two breaks, slice 1 runs from the band's top to breaks[0], slice 2 from breaks[0] to
    // breaks[1], and slice 3 from breaks[1] to the band's bottom.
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
        // Lines and rectangles are taken by overlap, so a frame crossing a break is drawn in both
        // slices, while a text starting exactly on the break belongs to the next slice.
        const bool shape = object->GetKind() == CGraObject::kLine || object->GetKind() == CGraObject::kRect;
        // A text cut by a break would print twice: it prints where it starts.
        const bool inRange =
            slice > 0 && !shape ? r.top >= top && r.top < bottom : r.top < bottom && top < r.bottom;
        if (inRange)
            object->PrintDraw(dc, printedTop, printedBottom);
    }
    // Takes the layout range, not the collapsed one, because it compares against the objects'
    // layout rectangles. It needs the offset set above, which is reset only afterwards.
    DrawJoinedCells(dc, top, bottom);
    dc.SetOffset(0, 0);
    return bottom - top;
}

bool CGraList::ReachesBelowBody() const
{
    const int32_t footers = GetBand(2) + kSeparatorHeight - kJoinTolerance;
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [&](const auto& object) { return object->GetRect(false, false).bottom > footers; });
}

// Paints back to front: separators and the outside area first, then the objects, then the grid and
// margins or the joined texts. In print mode it draws nothing.
void CGraList::Draw(CDrawSurface& dc, bool design)
{
    if (IsPrintMode())
        return;
    if (IsForPrinter()) {
        for (int i = 0; i < kBands; ++i)
            DrawSeparator(dc, i);
        DrawOutside(dc);
    }
    for (const auto& object : m_objects)
        object->Draw(dc, design, CGraObject::kNoClipTop, CGraObject::kNoClipBottom);
    // The designer shows labels: a joined cell's value would print over them.
    if (design)
        DrawGridAndMargins(dc);
    else
        DrawJoinedCells(dc);
}

void CGraList::DrawSeparator(CDrawSurface& dc, int i) const
{
    const int32_t y = GetBand(i);
    const int32_t width = m_pageWidth * 4;
    for (int32_t row = 0; row < kSeparatorHeight; ++row)
        dc.FillRect({0, y + row, width, y + row + 1}, kSeparatorRows[row]);
    // Markers at both ends tell the separators apart.
    for (const int32_t a : {int32_t(10), width - 16}) {
        // The triangles point into the body: separator 1, above it, points down, and separator 2,
        // below it, points up.
        switch (i) {
        case 0:
        case 3:
            dc.FillRect({a - 1, y + 4, a + 7, y + 6}, kBlack);
            break;
        case 1:
            dc.FillPolygon({{a, y + 3}, {a + 3, y + 6}, {a + 6, y + 3}}, kBlack);
            break;
        case 2:
            dc.FillPolygon({{a + 3, y + 3}, {a, y + 6}, {a + 6, y + 6}}, kBlack);
            break;
        default:
            dc.DrawRoundRect({a, y + 2, a + 5, y + 7}, 0, nullptr, 0, kBlack);
            break;
        }
    }
}

void CGraList::DrawOutside(CDrawSurface& dc) const
{
    const int32_t width = m_pageWidth * 4;
    dc.FillRect({0, GetBand(4) + kSeparatorHeight, width, 12 * m_pageHeight}, kWorkspace);
    if (m_columns <= 1)
        return;
    // Page sizes are scaled by 4 to layout units. A page 2100 wide with side margins of 100 and
    // two columns gives 1900 * 4 / 2 = 3800 per column.
    const int32_t column = (m_pageWidth - m_marginLeft - m_marginRight) * 4 / m_columns;
    const int32_t left = m_marginLeft * 4;
    // Only the first column stays clear in the body. The column edges are drawn after this fill,
    // which would otherwise cover them.
    dc.FillRect({column + left, GetBand(1) + kSeparatorHeight, width, GetBand(2)}, kWorkspace);
    for (int32_t k = 1; k < m_columns; ++k)
        dc.FillRect({column * k + left, GetBand(1) + kSeparatorHeight, column * k + left + 2, GetBand(2)},
                    kBlack);
}

void CGraList::DrawGridAndMargins(CDrawSurface& dc) const
{
    const int32_t width = m_pageWidth * 4;
    // The spacing test also protects the loops, which would never end with a step of 0.
    if (m_gridOn != 0 && m_gridX > 4 && m_gridY > 4) {
        for (int32_t y = 0; y < 12 * m_pageHeight; y += m_gridY)
            for (int32_t x = 0; x < width; x += m_gridX)
                dc.FillRect({x, y, x + 1, y + 1}, kBlack);
    }
    if (!IsForPrinter())
        return;
    int32_t left = m_marginLeft * 4;
    int32_t top = m_marginTop * 4;
    int32_t right = (m_pageWidth - m_marginRight) * 4 - 1;
    int32_t bottom = GetBand(4) - m_marginBottom * 4 - 1;
    // With several columns the margin lines frame the first column of the body instead of the
    // page, so all but the left edge are recomputed.
    if (m_columns > 1) {
        // The first column of the body band.
        right = (m_pageWidth - m_marginLeft - m_marginRight) * 4 / m_columns + left - 1;
        top = m_marginTop * 4 + GetBand(1) + kSeparatorHeight;
        bottom = GetBand(2) - m_marginBottom * 4 - 1;
    }
    if (left > 0)
        dc.DrawDottedLine({left, top}, {left, bottom}, kBlue);
    if (top > 0)
        dc.DrawDottedLine({left, top}, {right, top}, kBlue);
    if (right < width)
        dc.DrawDottedLine({right, top}, {right, bottom}, kBlue);
    if (bottom < 6 * m_pageHeight)
        dc.DrawDottedLine({left, bottom}, {right, bottom}, kBlue);
}
