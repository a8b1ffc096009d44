#include "duzazore/shell/BubbleGeometry.h"

#include <algorithm>

namespace {

constexpr int kEdge = 5;
constexpr int kPointer = 8;
// The pointer's height and the frame around the lines.
constexpr int kExtraHeight = 18;

}  // namespace

BubblePlace PlaceBubble(const BubbleRect& target, int textWidth, int lines, int lineHeight,
                        const BubbleRect& desktop, bool forced, bool down)
{
    BubblePlace place;
    const int width = std::max(textWidth, 18);
    const int middle = (target.left + target.right) / 2;
    place.pointerOffset = kPointer;
    if (desktop.right - kEdge < width + middle - 3)
        place.pointerOffset = width + middle - desktop.right + 10;
    place.window.left = middle - place.pointerOffset - kEdge;
    place.window.right = place.window.left + width + 10;
    const int textHeight = lines * lineHeight;
    place.pointsDown = forced ? down : desktop.bottom - kEdge < textHeight + target.bottom + kExtraHeight;
    place.window.top = place.pointsDown ? target.top - textHeight - kExtraHeight : target.bottom;
    place.window.bottom = place.window.top + textHeight + kExtraHeight;
    return place;
}
