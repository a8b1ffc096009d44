/*
 * Paints onto images in memory and checks pixels, line breaks and the number of width
 * measurements. The resolution given to the surface also sizes the image, so the same layout
 * coordinates can be compared across devices. Where pixels are checked after painting, the painter
 * lives in an inner block and has ended by then.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>

#include "duzazore/layout/CBmpImage.h"
#include "duzazore/layout/TextWrap.h"
#include "duzazore/layout/ui/CPainterSurface.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;  // 0x00BBGGRR

// An A4 page's width at this resolution, white.
QImage Page(double dpi)
{
    // At 96 dpi this is 793 x 226 pixels, a strip 60 mm high.
    QImage image(int(210 / 25.4 * dpi), int(60 / 25.4 * dpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

LogFont Arial(int32_t height)
{
    LogFont font;
    // A negative LOGFONT height gives the character height without the internal leading; -16 is 4
    // mm in layout units.
    font.height = height;
    font.weight = 400;
    std::snprintf(font.faceName, sizeof font.faceName, "Arial");
    return font;
}

TEST(PainterSurfaceTest, LayoutUnitsAreQuarterMillimetresOnEveryDevice)
{
    for (const double dpi : {96.0, 300.0}) {
        QImage image = Page(dpi);
        {
            QPainter painter(&image);
            // Declared after the painter, so the surface is destroyed first, while the painter it
            // refers to still exists.
            CPainterSurface dc(painter, dpi);
            dc.FillRect({0, 0, 400, 40}, kRed);  // 100 mm x 10 mm
        }
        // At 96 dpi the edge is pixel 377, so 375 must be red and 379 white; the two pixels either
        // way allow for rounding.
        const int edge = int(100 / 25.4 * dpi);
        EXPECT_EQ(image.pixelColor(edge - 2, 5), QColor(Qt::red)) << dpi;
        EXPECT_EQ(image.pixelColor(edge + 2, 5), QColor(Qt::white)) << dpi;
    }
}

TEST(PainterSurfaceTest, TextsWrapAlikeOnScreenAndPrinter)
{
    const LogFont font = Arial(-16);
    const std::string text =
        "Salaire mensuel brut de l'employée, allocations et déductions du mois de janvier";
    std::vector<std::vector<int32_t>> wraps;
    for (const double dpi : {96.0, 600.0}) {
        QImage image = Page(dpi);
        QPainter painter(&image);
        CPainterSurface dc(painter, dpi);
        dc.SelectFont(&font);
        EXPECT_GT(dc.GetCharWidth('W'), dc.GetCharWidth('i'));
        EXPECT_GE(dc.GetFontHeight(), 16);
        // Equal breaks at 96 and 600 dpi need character widths in layout units that do not depend
        // on the device.
        wraps.push_back(WrapTextLines(dc, 300, text));
    }
    // With a single line the comparison below would hold for almost any widths.
    EXPECT_GT(wraps[0].size(), 1u);
    EXPECT_EQ(wraps[0], wraps[1]);
}

// A repaint wraps many texts in a few fonts: each font's widths are measured
// once, and a font selected again keeps its widths.
TEST(PainterSurfaceTest, CharacterWidthsAreMeasuredOncePerFont)
{
    const LogFont small = Arial(-12);
    const LogFont large = Arial(-20);
    QImage image = Page(96);
    QPainter painter(&image);
    CPainterSurface dc(painter, 96);
    const LogFont* fonts[] = {&small, &large};
    std::vector<int32_t> first[2];
    for (int text = 0; text < 10; ++text) {
        for (int f = 0; f < 2; ++f) {
            // The surface keeps the pointer, so a LogFont must live as long as it is selected.
            // Alternating the two fonts makes each be selected again after the other.
            dc.SelectFont(fonts[f]);
            const std::vector<int32_t> lines = WrapTextLines(dc, 200, "Salaire mensuel brut de janvier");
            if (text == 0)
                first[f] = lines;
            EXPECT_EQ(lines, first[f]) << f;
        }
    }
    // Twenty wraps leave 510 measurements, 255 for each font, however often the font was selected.
    EXPECT_EQ(dc.GetMeasuredWidthCount(), 2 * 255);
    // Null selects the default font, which has widths of its own; asking for one character adds
    // one measurement.
    dc.SelectFont(nullptr);
    EXPECT_GT(dc.GetCharWidth('W'), 0);
    EXPECT_EQ(dc.GetMeasuredWidthCount(), 2 * 255 + 1);
}

TEST(PainterSurfaceTest, TextAndImageLandInTheirRectangles)
{
    QImage image = Page(96);
    {
        QPainter painter(&image);
        CPainterSurface dc(painter, 96);
        const LogFont font = Arial(-40);
        int32_t rest = 0;
        DrawWrappedText(dc, &font, 20, 20, 400, 100, 600, "HHHH", rest, false, 0);
        CBmpImage bmp;
        // The values given to Write24 have red in the high byte, unlike the surface's colours:
        // 0x0000FF is blue here but red in kRed.
        ASSERT_TRUE(bmp.LoadBytes(CBmpImage::Write24(2, 1, {0x00FF00, 0x0000FF})));
        // The two pixels are stretched over 200 units, green from 400 to 500 and blue from 500 to
        // 600, so 450 and 550 below are their middles.
        dc.DrawImage(bmp, {400, 20, 600, 120});
        if (const char* folder = std::getenv("NORVALE_SHOTS"))
            image.save(QString(folder) + "/painter-surface.png");
    }
    // Dark pixels only inside the text's line, left of the image.
    int dark = 0;
    // 960 / 1016 is the pixels per unit at 96 dpi. The scan stops at pixel 377, the image's left
    // edge, and the 40 unit line from 20 to 60 allows rows 17 to 57.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < int(400 * 960 / 1016.0); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++dark;
                EXPECT_GE(y, int(20 * 960 / 1016.0) - 1);
                EXPECT_LE(y, int(60 * 960 / 1016.0) + 1);
            }
    // Ensures that text was drawn at all, since the loop checks nothing on a white page.
    EXPECT_GT(dark, 10);
    EXPECT_EQ(image.pixelColor(int(450 * 960 / 1016.0), int(70 * 960 / 1016.0)), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(int(550 * 960 / 1016.0), int(70 * 960 / 1016.0)), QColor(0, 0, 255));
}

}  // namespace
