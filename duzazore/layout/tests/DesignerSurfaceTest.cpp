// The designer's surface of a presentation, group frames and images, on a
// recording surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "duzazore/layout/CBmpImage.h"
#include "duzazore/layout/tests/LayoutTestSupport.h"
#include "duzazore/layout/tests/RecordingSurface.h"

using namespace layouttest;

namespace {

class DesignerSurfaceTest : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        m_list.SetDocument(&m_doc);
        m_list.SetForPrinter(true);
    }
    int Count(const std::string& prefix) const
    {
        return int(std::count_if(m_dc.calls.begin(), m_dc.calls.end(),
                                 [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }
    bool Has(const std::string& call) const
    {
        return std::find(m_dc.calls.begin(), m_dc.calls.end(), call) != m_dc.calls.end();
    }

    CGraList m_list;
    RecordingSurface m_dc;
};

TEST_F(DesignerSurfaceTest, SeparatorsMarkersGreyAreasAndMargins)
{
    m_list.SetColumns(2);
    Place(m_list, CGraObject::kRect, {100, 300}, {200, 340});
    m_list.Draw(m_dc, true);
    // Band separators of ten rows across the 840-unit page.
    EXPECT_TRUE(Has("fill 0,200-840,201 c0"));
    EXPECT_TRUE(Has("fill 0,201-840,202 c16777215"));
    // Separator 1 points down, 2 up, 4 is a frame; 0 and 3 a bar.
    EXPECT_TRUE(Has("polygon 10,283 13,286 16,283 c0"));
    EXPECT_TRUE(Has("polygon 827,323 824,326 830,326 c0"));
    EXPECT_TRUE(Has("round 10,602-15,607 r0 hollow w0 c0"));
    EXPECT_TRUE(Has("fill 9,204-17,206 c0"));
    // Below the last band and right of the first column: the workspace.
    EXPECT_TRUE(Has("fill 0,610-840,3564 c11250603"));
    EXPECT_TRUE(Has("fill 420,290-840,320 c11250603"));
    EXPECT_TRUE(Has("fill 420,290-422,320 c0"));
    EXPECT_EQ(Count("line "), 4);  // the rectangle
    // The first column's frame of the body band, dotted blue.
    EXPECT_TRUE(Has("dotted 80,370-80,239 c16711680"));
    EXPECT_EQ(Count("dotted "), 4);

    m_dc.calls.clear();
    m_list.Draw(m_dc, false);
    EXPECT_EQ(Count("dotted "), 0);
    m_dc.calls.clear();
    m_list.SetPrintMode(true);
    m_list.Draw(m_dc, true);
    EXPECT_TRUE(m_dc.calls.empty());
}

TEST_F(DesignerSurfaceTest, GroupFrameRunsRoundItsCaption)
{
    CGraObject* group = Place(m_list, CGraObject::kGroup, {100, 100}, {400, 300});
    LogFont font = group->GetFont();
    font.height = -360;  // 30 units
    group->SetFont(font);
    group->SetText("Total");
    group->Draw(m_dc, false, CGraObject::kNoClipTop, CGraObject::kNoClipBottom);
    // The caption 10 units in, the frame along its middle, 15 units down.
    EXPECT_TRUE(Has("text 110,100 a0 c0 'Total'"));
    EXPECT_TRUE(Has("line 108,115-100,115 w0 c0"));
    EXPECT_TRUE(Has("line 400,115-162,115 w0 c0"));
    EXPECT_EQ(Count("line "), 5);
}

TEST_F(DesignerSurfaceTest, ImageIsDrawnOrCrossedOut)
{
    CGraObject* image = Place(m_list, CGraObject::kImage, {100, 100}, {300, 200});
    image->SetText(StreamPath("absent.bmp"));
    image->Draw(m_dc, false, CGraObject::kNoClipTop, CGraObject::kNoClipBottom);
    EXPECT_TRUE(Has("line 100,100-300,200 w0 c0"));
    EXPECT_EQ(Count("line "), 2);
    m_dc.calls.clear();
    image->SetPrintMode(true);
    image->Draw(m_dc, false, CGraObject::kNoClipTop, CGraObject::kNoClipBottom);
    EXPECT_TRUE(m_dc.calls.empty());

    const auto bytes = CBmpImage::Write24(3, 2, std::vector<uint32_t>(6, 0xFF0000));
    std::ofstream(StreamPath("logo.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    image->SetText(StreamPath("logo.bmp"));
    image->Draw(m_dc, false, CGraObject::kNoClipTop, CGraObject::kNoClipBottom);
    EXPECT_TRUE(Has("image 3x2 100,100-300,200"));
}

}  // namespace
