// Reads arbitrary text as a dialog's stored placement, as a dialog does when
// it opens: the rectangle, kept inside a few work areas (one not at 0, one
// smaller than usual), and written back as the next close writes it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kestrom/DlgPlacement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto rect = ParsePlacement(text);
    if (!rect)
        return 0;
    for (const PlacementRect& area : {PlacementRect{0, 0, 1920, 1040}, PlacementRect{-1280, 200, 0, 1224},
                                      PlacementRect{100, 50, 740, 530}}) {
        const PlacementRect kept = ClampToWorkArea(*rect, area);
        // A rectangle that fits needs no cut: it must end up inside.
        const bool fits = (long long)rect->right - rect->left <= area.right - area.left &&
                          (long long)rect->bottom - rect->top <= area.bottom - area.top;
        if (fits && (kept.left < area.left || kept.top < area.top || kept.right > area.right ||
                     kept.bottom > area.bottom))
            std::abort();
    }
    if (ParsePlacement(FormatPlacement(*rect)) != rect)
        std::abort();
    return 0;
}
