// Line and page tables of print jobs: rows and columns, the moved third,
// sections, tall lines and their breaks, the job's limits.
#include <gtest/gtest.h>

#include "duzazore/layout/CPrintLayout.h"
#include "duzazore/layout/tests/LayoutTestSupport.h"
#include "duzazore/layout/tests/RecordingSurface.h"
#include "platform/ScriptedUi.h"

using namespace layouttest;

namespace {

using Line = CPrintLayout::Line;

class PrintLayoutTest : public LayoutTest {
protected:
    // Lines of one section, one per employee.
    static void AddEmployees(CPrintLayout& layout, int count, int32_t height)
    {
        for (int e = 0; e < count; ++e) {
            Line line;
            line.employee = int16_t(e);
            line.height = height;
            ASSERT_TRUE(layout.AddLine(line));
        }
    }
    struct PageCase {
        int32_t first, end;
        bool firstFlag, lastFlag;
        int32_t subPage;
    };
    static void ExpectPages(const CPrintLayout& layout, const std::vector<PageCase>& expected)
    {
        ASSERT_EQ(layout.GetPages().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const CPrintLayout::Page& p = layout.GetPages()[i];
            const PageCase& e = expected[i];
            EXPECT_EQ(p.first, e.first) << i;
            EXPECT_EQ(p.end, e.end) << i;
            EXPECT_EQ(p.firstFlag, e.firstFlag) << i;
            EXPECT_EQ(p.lastFlag, e.lastFlag) << i;
            EXPECT_EQ(p.subPage, e.subPage) << i;
        }
    }

    CGraList m_list;
    platform::ScriptedUi m_ui;  // any unexpected box fails the test
    platform::UiScope m_scope{m_ui};
};

TEST_F(PrintLayoutTest, ListInTwoColumnsMovesAThirdSoTheLastPageShowsItsFooter)
{
    m_list.SetKindAndPeriod(CGraList::kEmployeeList, CGraList::kMonth);
    m_list.SetColumns(2);
    CPrintLayout layout({&m_list});
    AddEmployees(layout, 30, 60);
    // As a last page the first holds 13 rows, as a normal page 15: all 30
    // would fit, so a third moves on.
    EXPECT_EQ(layout.Paginate(true, true, 0).end, 26);
    EXPECT_EQ(layout.Paginate(true, false, 0).end, 30);
    ASSERT_EQ(layout.BuildPages(), CPrintLayout::kReady);
    ExpectPages(layout, {{0, 20, true, false, 0}, {20, 30, false, true, 0}});
}

// Where each band of a page was placed: the offsets of the surface, without
// the resets after each band.
std::vector<std::string> BandOffsets(const CPrintLayout& layout, int32_t page)
{
    RecordingSurface dc;
    layout.DrawPage(dc, page);
    std::vector<std::string> offsets;
    bool set = true;
    for (const std::string& call : dc.calls)
        if (call.rfind("offset ", 0) == 0) {
            if (set)
                offsets.push_back(call.substr(7));
            set = !set;
        }
    return offsets;
}

TEST_F(PrintLayoutTest, PagesPlaceHeadersColumnsAndFooters)
{
    m_list.SetKindAndPeriod(CGraList::kEmployeeList, CGraList::kMonth);
    m_list.SetColumns(2);
    CPrintLayout layout({&m_list});
    AddEmployees(layout, 30, 60);
    ASSERT_EQ(layout.BuildPages(), CPrintLayout::kReady);
    // Band tops: 0, 210, 290 (body), 330, 410; a column is 680 / 2 units wide.
    std::vector<std::string> first = BandOffsets(layout, 0);
    ASSERT_EQ(first.size(), 22u);
    EXPECT_EQ(first[0], "0,0");       // first header
    EXPECT_EQ(first[1], "0,-90");     // row 1 at y 200
    EXPECT_EQ(first[2], "340,-90");   // its second column
    EXPECT_EQ(first[20], "340,450");  // row 10
    EXPECT_EQ(first[21], "0,788");    // first footer at the page's bottom (flag 4)
    EXPECT_EQ(BandOffsets(layout, 1),
              (std::vector<std::string>{"0,-210", "0,-220", "340,-220", "0,-160", "340,-160", "0,-100",
                                        "340,-100", "0,-40", "340,-40", "0,20", "340,20",
                                        "0,588"}));  // second footer at the bottom

    m_list.SetFlags(0);  // footers follow the body
    first = BandOffsets(layout, 0);
    EXPECT_EQ(first.back(), "0,470");
    EXPECT_EQ(BandOffsets(layout, 1).back(), "0,-40");
}

TEST_F(PrintLayoutTest, SectionsStartPagesWithTheirFirstHeader)
{
    m_list.SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kMonth);
    CGraList list2;
    list2.SetKindAndPeriod(CGraList::kEmployeeList, CGraList::kMonth);
    CPrintLayout layout({&m_list, &list2});
    for (int chain = 0; chain < 2; ++chain)
        for (int e = 0; e < 2; ++e) {
            Line line;
            line.employee = int16_t(e);
            line.chain = chain;
            line.height = 100;
            layout.AddLine(line);
        }
    ASSERT_EQ(layout.BuildPages(), CPrintLayout::kReady);
    // A statement per employee, then the list on a page of its own.
    ExpectPages(layout, {{0, 1, true, true, 0}, {1, 2, true, true, 0}, {2, 4, true, true, 0}});
}

TEST_F(PrintLayoutTest, TallLineIsSlicedAtBreaksThatMoveForward)
{
    m_list.SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kMonth);
    for (int i = 0; i < CGraList::kBands; ++i)
        m_list.SetBand(i, std::array<int32_t, 5>{200, 280, 2800, 2880, 3000}[size_t(i)]);
    // Body space: first page 918, middle 1048, last 1008.
    Place(m_list, CGraObject::kAlpha, {0, 300}, {100, 2700});   // above every limit: never holds a break
    Place(m_list, CGraObject::kAlpha, {0, 1150}, {100, 1250});  // cut by the first page's end
    EXPECT_EQ(m_list.AdjustBreak(1198, 892), 1150);
    EXPECT_EQ(m_list.GetSliceBreaks(2510), (std::vector<int32_t>{1150, 2198}));

    // A cell cut by two breaks would hold both at its top.
    Place(m_list, CGraObject::kAlpha, {0, 1000}, {100, 2400});
    const std::vector<int32_t> breaks = m_list.GetSliceBreaks(2510);
    EXPECT_EQ(breaks, (std::vector<int32_t>{1000, 2048}));
    EXPECT_EQ(m_list.CountSubPages(2510), 3);

    CPrintLayout layout({&m_list});
    AddEmployees(layout, 2, 2510);
    ASSERT_EQ(layout.BuildPages(), CPrintLayout::kReady);
    ExpectPages(layout, {{0, 1, true, false, 1},
                         {0, 1, false, false, 2},
                         {0, 1, false, true, 3},
                         {1, 2, true, false, 1},
                         {1, 2, false, false, 2},
                         {1, 2, false, true, 3}});
}

TEST_F(PrintLayoutTest, TallLineSlicesPrintEachTextOnceAndCutShapesAtTheBreaks)
{
    m_list.SetDocument(&m_doc);
    m_list.SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kMonth);
    for (int i = 0; i < CGraList::kBands; ++i)
        m_list.SetBand(i, std::array<int32_t, 5>{200, 280, 2800, 2880, 3000}[size_t(i)]);
    const std::pair<int32_t, int32_t> cells[] = {{300, 2700}, {1150, 1250}, {1000, 2400}, {2500, 2600}};
    for (const auto& [top, bottom] : cells) {
        CGraObject* cell = Place(m_list, CGraObject::kAlpha, {0, top}, {100, bottom});
        cell->SetValueText("cell" + std::to_string(top));
    }
    Place(m_list, CGraObject::kRect, {200, 290}, {300, 2790});
    m_list.SetPrintMode(true);
    ASSERT_EQ(m_list.GetSliceBreaks(m_list.GetBandHeight(2)), (std::vector<int32_t>{1000, 2048}));

    RecordingSurface dc;
    const int32_t heights[] = {1000 - 290, 2048 - 1000, 2800 - 2048};
    std::vector<std::string> texts;
    for (int slice = 1; slice <= 3; ++slice) {
        dc.calls.clear();
        EXPECT_EQ(m_list.DrawBand(dc, 2, 0, 70, slice), heights[slice - 1]);
        std::string drawn;
        for (const std::string& call : dc.calls)
            if (call.rfind("text ", 0) == 0)
                drawn += call.substr(call.find('\'')) + ' ';
            else if (call.rfind("line 200,", 0) == 0 || call.rfind("offset", 0) == 0)
                drawn += call + ' ';
        texts.push_back(drawn);
    }
    // The rectangle opens at each cut; every text prints on one slice only.
    EXPECT_EQ(texts[0],
              "offset 0,-220 'cell300' line 200,290-200,1000 w0 c0 line 200,290-300,290 w0 c0 offset 0,0 ");
    EXPECT_EQ(texts[1], "offset 0,-930 'cell1150' 'cell1000' line 200,1000-200,2048 w0 c0 offset 0,0 ");
    EXPECT_EQ(
        texts[2],
        "offset 0,-1978 'cell2500' line 200,2048-200,2790 w0 c0 line 200,2790-300,2790 w0 c0 offset 0,0 ");
}

TEST_F(PrintLayoutTest, JobPastItsLimitsAsksWhetherToPrintWhatWasBuilt)
{
    m_list.SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kMonth);
    {
        CPrintLayout layout({&m_list});
        AddEmployees(layout, CPrintLayout::kMaxLines, 10);
        EXPECT_FALSE(layout.AddLine(Line{}));
        m_ui.ExpectMessage(CPrintLayout::kMsgLimit, platform::kCancel);
        EXPECT_EQ(layout.BuildPages(), CPrintLayout::kCancelled);
        EXPECT_TRUE(layout.GetPages().empty());
    }
    {
        CPrintLayout layout({&m_list});
        AddEmployees(layout, CPrintLayout::kMaxPages + 1, 10);  // a page each
        m_ui.ExpectMessage(CPrintLayout::kMsgLimit, platform::kOk);
        EXPECT_EQ(layout.BuildPages(), CPrintLayout::kReady);
        EXPECT_EQ(layout.GetPages().size(), size_t(CPrintLayout::kMaxPages));
    }
    EXPECT_NE(m_ui.Boxes().at(0).text.find("2166"), std::string::npos);
    EXPECT_TRUE(m_ui.Verify());
}

TEST_F(PrintLayoutTest, BandsPastThePageStopTheJob)
{
    m_list.SetKindAndPeriod(CGraList::kEmployeeList, CGraList::kMonth);
    m_list.SetPageSize(210, 80);  // 320 units: the headers and footers take 390
    CPrintLayout layout({&m_list});
    AddEmployees(layout, 3, 10);
    m_ui.ExpectMessage(CPrintLayout::kMsgNoBodySpace);
    EXPECT_EQ(layout.BuildPages(), CPrintLayout::kNoBodySpace);
    EXPECT_TRUE(layout.GetPages().empty());
    EXPECT_TRUE(m_ui.Verify());
}

}  // namespace
