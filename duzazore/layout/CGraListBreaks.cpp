// Page breaks inside a printed body line taller than a page.
#include "duzazore/layout/CGraList.h"

namespace {

constexpr int32_t kTallShape = 100;  // lines and rectangles above this never hold a break
constexpr size_t kMaxBreaks = 1000;  // the page table's size

}  // namespace

int32_t CGraList::AdjustBreak(int32_t y, int32_t limit) const
{
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& object : m_objects) {
            const LayoutRect r = object->GetRect(false, false);
            const bool tallShape =
                (object->GetKind() == CGraObject::kLine || object->GetKind() == CGraObject::kRect) &&
                r.Height() > kTallShape;
            if (!tallShape && r.top < y && y < r.bottom && r.top >= limit) {
                y = r.top;
                moved = true;
                break;
            }
        }
    }
    return y;
}

std::vector<int32_t> CGraList::GetSliceBreaks(int32_t height) const
{
    const int32_t b1 = GetBand(1);
    const int32_t first = GetBodySpace(true, false);
    const int32_t middle = GetBodySpace(false, false);
    const int32_t last = GetBodySpace(false, true);
    std::vector<int32_t> breaks;
    if (first <= 0 || middle <= 0 || last <= 0)
        return breaks;
    // Breaks are layout positions: a page's printed space is expanded over
    // the zones that collapse.
    int32_t a = AdjustBreak(ExpandY(b1 + first), b1 + 2 * first / 3);
    if (a <= b1)
        a = ExpandY(b1 + first);
    breaks.push_back(a);
    while (breaks.size() < kMaxBreaks && AdjustBreak(ExpandY(a + last), b1 + 2 * last / 3) < b1 + height) {
        const int32_t previous = a;
        a = AdjustBreak(ExpandY(previous + middle), b1 + 2 * middle / 3);
        // An object cut by both breaks cannot move this one above the last.
        if (a <= previous)
            a = ExpandY(previous + middle);
        breaks.push_back(a);
    }
    return breaks;
}
