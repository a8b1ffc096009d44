#pragma once
// Where an info bubble goes: above or below its target rectangle, its
// pointer over the target's middle, kept off the desktop's right and bottom
// edges.
struct BubbleRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const BubbleRect&) const = default;
};

struct BubblePlace {
    BubbleRect window;
    int pointerOffset = 8;  // from the bubble's left to its pointer
    bool pointsDown = false;
    bool operator==(const BubblePlace&) const = default;
};

// textWidth: the widest line (at least 18 is used); forced: point down as
// asked instead of by the room below the target.
BubblePlace PlaceBubble(const BubbleRect& target, int textWidth, int lines, int lineHeight,
                        const BubbleRect& desktop, bool forced = false, bool down = false);
