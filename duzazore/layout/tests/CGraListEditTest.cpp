// The designer's gestures and selection commands on a small presentation.
#include <algorithm>

#include "duzazore/layout/tests/LayoutTestSupport.h"
#include "duzazore/layout/tests/RecordingSurface.h"

using namespace layouttest;

namespace {

class CGraListEditTest : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        m_list.SetGrid(false, 11, 11);
    }

    // A press, moves through the points and a release; the release's answer.
    bool Gesture(std::initializer_list<LayoutPoint> points, int keys = 0)
    {
        const LayoutPoint first = *points.begin();
        m_list.OnLButtonDown(first.x, first.y, keys);
        for (const LayoutPoint& p : points)
            m_list.OnMouseMove(p.x, p.y, keys);
        return m_list.OnLButtonUp();
    }

    CGraObject* Money(LayoutPoint p1, LayoutPoint p2) { return Place(m_list, CGraObject::kMoney, p1, p2); }

    CGraList m_list;
};

TEST_F(CGraListEditTest, AClickOrTwoUnitsSelectsAloneAndThreeUnitsDrag)
{
    CGraObject* a = Money({100, 100}, {200, 140});
    CGraObject* b = Money({300, 100}, {400, 140});
    m_list.SelectSingle(b);

    EXPECT_FALSE(Gesture({{150, 120}, {152, 118}, {152, 118}}));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(m_list.GetSelectionCount(), 1);
    EXPECT_EQ(a->GetPoint1(), (LayoutPoint{100, 100}));

    m_list.ClearSelection();
    EXPECT_TRUE(Gesture({{150, 120}, {153, 120}}));
    EXPECT_EQ(a->GetPoint1(), (LayoutPoint{103, 100}));
    EXPECT_TRUE(a->IsSelected() && a->HandlesShown() && a->IsFocus());
}

TEST_F(CGraListEditTest, AMoveSnapsToTheGridAndOnlyTheOutlineMovesUntilRelease)
{
    m_list.SetGrid(true, 11, 11);
    CGraObject* a = Money({110, 110}, {220, 154});
    m_list.OnLButtonDown(150, 120, 0);
    m_list.OnMouseMove(190, 120, 0);
    EXPECT_EQ(a->GetPoint1(), (LayoutPoint{110, 110})) << "the object waits for the release";
    const CGraList::Feedback feedback = m_list.GetFeedback();
    ASSERT_EQ(feedback.outlines.size(), 1u);
    EXPECT_EQ(feedback.outlines[0].p1, (LayoutPoint{154, 110}));
    EXPECT_FALSE(m_list.TakeRepaint().empty());
    EXPECT_TRUE(m_list.OnLButtonUp());
    EXPECT_EQ(a->GetPoint1(), (LayoutPoint{154, 110})) << "40 units right move 44 on a grid of 11";
    EXPECT_TRUE(m_list.GetFeedback().outlines.empty());
}

TEST_F(CGraListEditTest, ANewObjectWithEqualPointsIsDiscarded)
{
    CGraObject* made = m_list.BeginNewObject(50, 50, CGraObject::kRect);
    ASSERT_NE(made, nullptr);
    m_list.TrackNewObject(50, 50, 0);
    EXPECT_FALSE(m_list.EndNewObject());
    EXPECT_TRUE(m_list.GetObjectList().empty());
    EXPECT_EQ(m_list.GetNewObject(), nullptr);

    m_list.BeginNewObject(50, 50, CGraObject::kMoney);
    m_list.TrackNewObject(150, 52, 0);
    EXPECT_EQ(m_list.GetFeedback().outlines.size(), 1u);
    EXPECT_TRUE(m_list.EndNewObject());
    ASSERT_EQ(m_list.GetObjectList().size(), 1u);
    // A field cell keeps its minimum height: 6 + 135 / 12.
    EXPECT_EQ(m_list.GetObjectList()[0]->GetPoint2(), (LayoutPoint{150, 67}));
}

TEST_F(CGraListEditTest, BandTwoDraggedUpStopsBelowBandOneAndLaterThingsFollow)
{
    m_list.SetForPrinter(true);
    CGraObject* above = Money({100, 290}, {200, 310});
    CGraObject* below = Money({100, 330}, {200, 350});
    // Separator 2 spans 320 to 329; grabbed 2 units into it.
    EXPECT_TRUE(Gesture({{300, 322}, {300, 100}}));
    EXPECT_EQ(m_list.GetBand(2), 290);
    EXPECT_EQ(m_list.GetBand(3), 370);
    EXPECT_EQ(m_list.GetBand(4), 570);
    EXPECT_EQ(above->GetPoint1().y, 290);
    EXPECT_EQ(below->GetPoint1().y, 300);

    // Back to where it was: not a change, nothing follows.
    m_list.SetGrid(true, 11, 11);
    m_list.OnLButtonDown(300, 292, 0);
    m_list.OnMouseMove(300, 296, 0);
    EXPECT_EQ(m_list.GetFeedback().trackedBoundary, 290) << "4 units round to no grid step";
    EXPECT_EQ(m_list.GetStatusText(false), "h=0");
    EXPECT_FALSE(m_list.OnLButtonUp());
}

TEST_F(CGraListEditTest, DistributingPushesOverlappingCellsApartInTheirOrder)
{
    CGraObject* a = Money({100, 100}, {300, 140});
    CGraObject* b = Money({100, 120}, {300, 160});
    CGraObject* c = Money({100, 130}, {300, 170});
    CGraObject* text = Place(m_list, CGraObject::kText, {100, 100}, {300, 140});
    m_list.SelectInRect({0, 0, 1000, 1000});
    ASSERT_EQ(m_list.GetSelectionCount(), 4);
    m_list.AlignSelection(714);
    EXPECT_EQ(a->GetRect(false, false), (LayoutRect{100, 100, 300, 140}));
    EXPECT_EQ(b->GetRect(false, false), (LayoutRect{100, 140, 300, 180}));
    EXPECT_EQ(c->GetRect(false, false), (LayoutRect{100, 180, 300, 220}));
    EXPECT_EQ(text->GetPoint1().y, 100) << "only field cells are distributed";

    // Two cells at the same place: the later one moves right.
    CGraList row;
    CGraObject* first = Place(row, CGraObject::kMoney, {0, 0}, {50, 20});
    CGraObject* second = Place(row, CGraObject::kMoney, {0, 0}, {50, 20});
    row.SelectInRect({-10, -10, 100, 100});
    row.AlignSelection(715);
    EXPECT_EQ(first->GetPoint1().x, 0);
    EXPECT_EQ(second->GetPoint1().x, 50);
}

TEST_F(CGraListEditTest, AlignmentsFollowTheFocusObject)
{
    CGraObject* a = Money({100, 100}, {200, 140});
    CGraObject* b = Money({130, 200}, {180, 260});
    m_list.SelectInRect({0, 0, 1000, 1000});
    m_list.SetFocusObject(a);
    struct Case {
        int command;
        LayoutRect expected;
    };
    for (const Case& c :
         {Case{704, {100, 200, 150, 260}}, Case{705, {150, 200, 200, 260}}, Case{706, {150, 100, 200, 160}},
          Case{707, {150, 80, 200, 140}}, Case{708, {150, 80, 250, 140}}, Case{709, {150, 80, 250, 120}},
          Case{711, {151, 80, 251, 120}}, Case{712, {151, 79, 251, 119}}}) {
        m_list.AlignSelection(c.command);
        EXPECT_EQ(b->GetRect(false, false), c.expected) << c.command;
    }
    EXPECT_EQ(a->GetRect(false, false), (LayoutRect{101, 99, 201, 139})) << "one-unit moves move every one";
}

TEST_F(CGraListEditTest, TwoPastesWithoutGridLandAtTheSamePlace)
{
    CGraObject* a = Money({100, 100}, {200, 140});
    a->SetText("x");
    m_list.SelectSingle(a);
    const std::unique_ptr<CGraList> clipboard = m_list.CopySelectionTo();
    EXPECT_EQ(clipboard->GetDocument(), nullptr);
    m_list.PasteFrom(*clipboard);
    m_list.PasteFrom(*clipboard);
    ASSERT_EQ(m_list.GetObjectList().size(), 3u);
    for (size_t i = 1; i < 3; ++i)
        EXPECT_EQ(m_list.GetObjectList()[i]->GetPoint1(), (LayoutPoint{120, 120}));
    EXPECT_EQ(clipboard->GetObjectList()[0]->GetPoint1(), (LayoutPoint{100, 100}));
    EXPECT_EQ(m_list.GetSelectionCount(), 1) << "a paste selects only its own copies";

    // A grid step of 0 counts as no grid.
    m_list.SetGrid(true, 0, 0);
    m_list.PasteFrom(*clipboard);
    EXPECT_EQ(m_list.GetObjectList().back()->GetPoint1(), (LayoutPoint{120, 120}));
    m_list.SetGrid(true, 11, 11);
    m_list.PasteFrom(*clipboard);
    EXPECT_EQ(m_list.GetObjectList().back()->GetPoint1(), (LayoutPoint{111, 111}));
}

TEST_F(CGraListEditTest, StatusTexts)
{
    CGraObject* a = Money({80, 120}, {480, 160});
    Money({500, 120}, {600, 160});
    EXPECT_EQ(m_list.GetStatusText(true), "");
    m_list.SelectSingle(a);
    EXPECT_EQ(m_list.GetStatusText(true), "o=20.00;30.00 d=100.00;10.00");
    EXPECT_EQ(m_list.GetStatusText(false), "o=80;120 d=400;40");
    m_list.SelectInRect({0, 0, 1000, 1000});
    EXPECT_EQ(m_list.GetStatusText(false), "sel = 2");
}

TEST_F(CGraListEditTest, ShiftAndCtrlToggleTheSelectionAndTheFocus)
{
    CGraObject* a = Money({100, 100}, {200, 140});
    CGraObject* b = Money({300, 100}, {400, 140});
    m_list.SelectSingle(a);
    Gesture({{350, 120}}, CGraList::kShiftKey);
    EXPECT_EQ(m_list.GetSelectionCount(), 2);
    EXPECT_TRUE(b->IsFocus());
    EXPECT_TRUE(a->IsMultiSelected() && b->IsMultiSelected());

    RecordingSurface dc;
    a->DrawHandles(dc);
    EXPECT_EQ(std::count_if(dc.calls.begin(), dc.calls.end(),
                            [](const std::string& s) { return s.ends_with("c16777215"); }),
              4)
        << "off the focus, the four handles of a multiple selection are hollow";

    Gesture({{150, 120}}, CGraList::kCtrlKey);
    EXPECT_TRUE(a->IsFocus());
    EXPECT_FALSE(b->IsFocus());
    EXPECT_EQ(m_list.GetSelectionCount(), 2);

    Gesture({{150, 120}}, CGraList::kShiftKey);
    EXPECT_EQ(m_list.GetSelectionCount(), 1);
    EXPECT_TRUE(b->IsFocus()) << "the focus goes to the one left";
    EXPECT_FALSE(b->IsMultiSelected());

    // Shift with a rubber band adds what lies wholly inside.
    Gesture({{90, 90}, {210, 150}}, CGraList::kShiftKey);
    EXPECT_EQ(m_list.GetSelectionCount(), 2);
}

TEST_F(CGraListEditTest, AMultipleSelectionMovesTogetherAndDeletingEndsIt)
{
    CGraObject* a = Money({100, 100}, {200, 140});
    CGraObject* b = Money({300, 100}, {400, 140});
    Money({100, 300}, {200, 340});
    EXPECT_FALSE(Gesture({{50, 50}, {450, 200}}));
    ASSERT_EQ(m_list.GetSelectionCount(), 2);
    EXPECT_TRUE(Gesture({{150, 120}, {150, 150}}));
    EXPECT_EQ(a->GetPoint1().y, 130);
    EXPECT_EQ(b->GetPoint1().y, 130);
    EXPECT_EQ(m_list.HitTestSelection(350, 140), 1);

    m_list.DeleteSelection();
    EXPECT_EQ(m_list.GetObjectList().size(), 1u);
    EXPECT_EQ(m_list.GetSelectionCount(), 0);
    EXPECT_EQ(m_list.HitTestSelection(350, 140), 0);
    EXPECT_FALSE(Gesture({{150, 320}}));
    EXPECT_EQ(m_list.GetSelectionCount(), 1);
}

TEST_F(CGraListEditTest, SingleSelectionQueriesFollowTheKinds)
{
    CGraObject* line = Place(m_list, CGraObject::kLine, {0, 10}, {100, 10});
    line->SetLineWidth(CGraObject::kLineThick);
    m_list.SelectSingle(line);
    EXPECT_EQ(m_list.GetSelectedLineWidth(), CGraObject::kLineThick);
    EXPECT_FALSE(m_list.GetSelectedAlignment().has_value());
    EXPECT_FALSE(m_list.GetSelectedText(0).has_value());
    EXPECT_EQ(m_list.GetSelectedText(2), "");
    EXPECT_EQ(m_list.HitTestSelection(100, 10), 2) << "over the second end's handle";

    m_list.SetSelectionColor(0x828282);
    EXPECT_EQ(m_list.GetSelectedColor(), 0x828282u);
    CRectAspect aspect;
    EXPECT_TRUE(m_list.GetSelectionAspect(aspect));
    EXPECT_EQ(aspect.left, 6) << "a line width sets the borders";
}

}  // namespace
