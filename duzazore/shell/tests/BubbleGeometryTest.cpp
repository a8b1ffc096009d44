#include <gtest/gtest.h>

#include "duzazore/shell/BubbleGeometry.h"

namespace {

const BubbleRect kDesktop{0, 0, 1024, 768};

TEST(BubbleGeometryTest, BelowItsTargetWithThePointerOverTheMiddle)
{
    const BubblePlace place = PlaceBubble({100, 100, 140, 120}, 150, 2, 16, kDesktop);
    EXPECT_FALSE(place.pointsDown);
    EXPECT_EQ(place.pointerOffset, 8);
    EXPECT_EQ(place.window, (BubbleRect{107, 120, 267, 170}));
    EXPECT_EQ(place.window.left + place.pointerOffset + 5, 120);  // the pointer's tip
}

TEST(BubbleGeometryTest, NearTheRightEdgeItMovesLeftAndNearTheBottomItOpensAbove)
{
    const BubblePlace place = PlaceBubble({980, 740, 1000, 760}, 150, 2, 16, kDesktop);
    EXPECT_TRUE(place.pointsDown);
    EXPECT_LE(place.window.right, kDesktop.right);
    EXPECT_EQ(place.window.left + place.pointerOffset + 5, 990);  // still over the middle
    EXPECT_EQ(place.window.bottom, 740);
    EXPECT_EQ(place.window.top, 740 - 32 - 18);
    // Forced, it points as asked.
    EXPECT_FALSE(PlaceBubble({980, 740, 1000, 760}, 150, 2, 16, kDesktop, true, false).pointsDown);
    // A short text still gets the smallest width.
    const BubblePlace tiny = PlaceBubble({100, 100, 140, 120}, 3, 1, 16, kDesktop);
    EXPECT_EQ(tiny.window.right - tiny.window.left, 28);
}

}  // namespace
