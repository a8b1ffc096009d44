#pragma once
// Points and rectangles of a presentation, in layout units (0.25 mm) from the
// paper's top-left corner, y growing downwards. Plain integers, so that the
// geometry rules stay independent of any drawing library; drawing and
// printing convert them to their device.
#include <cstdint>

struct LayoutPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const LayoutPoint&, const LayoutPoint&) = default;
};

// Edges are inclusive: a rectangle of zero width is a vertical segment.
struct LayoutRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool Contains(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool Contains(const LayoutRect& r) const
    {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }

    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};
