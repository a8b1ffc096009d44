// The rulers as drawn: ticks from the unit at the origin, the marker on the
// ruler's own axis only.
#include <gtest/gtest.h>

#include <QImage>

#include "duzazore/app/ui/CRulerBar.h"

namespace {

TEST(CRulerBarTest, TicksStartAtTheFirstUnitAndTheMarkerFollowsItsOwnAxis)
{
    CRulerBar ruler(true);
    ruler.resize(200, CRulerBar::kDepth);
    ruler.SetOrigin(10);
    ruler.SetLength(180);
    ruler.SetFirstUnit(37);
    ruler.SetMarker(100, 5);
    ruler.SetMarker(100, 60);
    EXPECT_EQ(ruler.GetMarker(), 100) << "the same column: the marker stays";
    const QImage image = ruler.grab().toImage();
    // Unit 40 (i = 3) is a centimetre: a tick across the whole ruler.
    EXPECT_EQ(image.pixelColor(13, 1), QColor(Qt::black));
    // Unit 41 is no whole millimetre: nothing at the top.
    EXPECT_NE(image.pixelColor(14, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(100 + 10, 1), QColor(Qt::red));

    CRulerBar vertical(false);
    vertical.SetMarker(100, 60);
    EXPECT_EQ(vertical.GetMarker(), 60);
}

}  // namespace
