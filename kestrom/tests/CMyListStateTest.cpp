/*
 * Drives CMyListState without a window and checks its rows, current row, clicks, columns and
 * callbacks. The fixture's list reports to a callback that appends to m_calls, which the tests
 * compare as a whole, so order and number of calls count too. RemoveAll(true) starts a hold that
 * lasts until EndUpdate, and the selection made in between is reported only then.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "kestrom/CMyListState.h"

namespace {

struct Call {
    int row;
    int subitem;
    bool operator==(const Call&) const = default;
};

class ListTest : public ::testing::Test {
protected:
    ListTest()
    {
        m_list.SetCallback([this](int row, int subitem) { m_calls.push_back({row, subitem}); });
    }
    // Refills under a hold, then clears m_calls after EndUpdate, so that a test sees only the
    // calls it causes itself. Text 0 of each row is empty and text 1 is "row 0", "row 1" and so
    // on.
    void Fill(int rows)
    {
        m_list.RemoveAll(true);
        for (int i = 0; i < rows; ++i)
            m_list.AddItem({"", "row " + std::to_string(i)});
        m_list.EndUpdate();
        m_calls.clear();
    }

    CMyListState m_list;
    std::vector<Call> m_calls;
};

TEST_F(ListTest, SelectItemPastTheEndTakesTheLastRowAndAnEmptyListNone)
{
    EXPECT_EQ(m_list.SelectItem(3), -1);
    EXPECT_EQ(m_list.GetCurrentItem(), -1);
    Fill(3);
    EXPECT_EQ(m_list.SelectItem(7), 2);
    EXPECT_EQ(m_list.GetCurrentItem(), 2);
}

TEST_F(ListTest, DeletingTheCurrentRowMakesTheNextOneCurrent)
{
    Fill(3);
    m_list.SelectItem(1);
    m_list.DeleteItemAt(1);
    EXPECT_EQ(m_list.GetCurrentItem(), 1);
    // The index is still 1, so only the text shows that the following row moved up into it.
    EXPECT_EQ(m_list.GetItemString(1, 1), "row 2");
    m_list.DeleteItemAt(1);  // the last row: the new last one
    EXPECT_EQ(m_list.GetCurrentItem(), 0);
    m_list.DeleteItemAt(0);  // the only row: none
    EXPECT_EQ(m_list.GetCurrentItem(), -1);
    m_list.DeleteItemAt(0);  // nothing left to delete
    EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(ListTest, AClickOnThePictureColumnTogglesAndReportsSubitemMinusOne)
{
    m_list.AddPictureColumn();
    m_list.AddColumn("Nom", 30, 80, 0, false);
    Fill(2);
    // The picture column was added first and is therefore subitem 0 of the click, but the callback
    // gets -1 for it. Text column 1 is reported as 1. A click below the rows passes row -1 on and
    // toggles nothing.
    m_list.OnClick(1, 0);
    EXPECT_EQ(m_list.GetItemCheck(1), 1);
    m_list.OnClick(1, 0);
    EXPECT_EQ(m_list.GetItemCheck(1), 0);
    m_list.OnClick(1, 1);  // a text column leaves the state alone
    EXPECT_EQ(m_list.GetItemCheck(1), 0);
    m_list.OnClick(-1, 0);  // below the rows
    EXPECT_EQ(m_calls, (std::vector<Call>{{1, -1}, {1, -1}, {1, 1}, {-1, -1}}));
}

TEST_F(ListTest, UnderAHoldSelectItemOnlyRecordsAndEndUpdateAppliesItWithOneCallback)
{
    int repaints = 0;
    m_list.SetChangeHandler([&] { ++repaints; });
    m_list.RemoveAll(true);
    for (int i = 0; i < 4; ++i)
        m_list.AddItem({"x"});
    m_list.SelectItem(2);
    EXPECT_EQ(repaints, 0);
    EXPECT_TRUE(m_calls.empty());
    m_list.EndUpdate();
    EXPECT_EQ(m_list.GetCurrentItem(), 2);
    EXPECT_EQ(m_calls, (std::vector<Call>{{2, 0}}));
    EXPECT_GT(repaints, 0);
}

TEST_F(ListTest, NoCallbackIsMadeFromInsideACallbackOfAnyList)
{
    CMyListState partner;
    int partnerCalls = 0;
    partner.SetCallback([&](int, int) { ++partnerCalls; });
    partner.AddItem({"a"});
    partner.AddItem({"b"});
    Fill(2);
    // partner is changed from inside m_list's callback: its current row must move, but its own
    // callback must stay silent. This is what keeps two lists that update each other from calling
    // back and forth without end.
    m_list.SetCallback([&](int row, int) { partner.OnItemChanged(row, 0); });
    m_list.OnItemChanged(1, 0);
    EXPECT_EQ(partner.GetCurrentItem(), 1);
    EXPECT_EQ(partnerCalls, 0);
    partner.OnItemChanged(0, 0);  // outside a callback it is made
    EXPECT_EQ(partnerCalls, 1);
}

TEST_F(ListTest, InsertsSortsMovesAndEditsRows)
{
    m_list.AddItem({"", "", "", "b"});
    EXPECT_EQ(m_list.InsertItemAfter(-1, {"", "", "", "\xE9"}), 0);  // at the top
    EXPECT_EQ(m_list.InsertItemAfter(0, {"", "", "", "a"}), 1);
    // The rows are now 0xE9, "a", "b", and the key is text 3. Comparing as signed char would put
    // 0xE9 before the letters.
    m_list.SortByKey(false);  // byte order: 0xE9 after the letters
    EXPECT_EQ(m_list.GetItemString(0, 3), "a");
    EXPECT_EQ(m_list.GetItemString(2, 3), "\xE9");
    m_list.SelectItem(0);
    // Already at the top, so nothing moves. Moving down then swaps "a" with "b", and the current
    // row follows its text to index 1.
    m_list.MoveCurrentUp();
    EXPECT_EQ(m_list.GetCurrentItem(), 0);
    m_list.MoveCurrentDown();
    EXPECT_EQ(m_list.GetCurrentItem(), 1);
    EXPECT_EQ(m_list.GetItemString(1, 3), "a");
    // Index 8 is the last one accepted; 9 is refused with -1.
    EXPECT_EQ(m_list.SetCurrentItemText(9, "x"), -1);
    EXPECT_EQ(m_list.SetCurrentItemText(8, "x"), 0);
    EXPECT_EQ(m_list.SetItemValue(5, 1), -1);
    // A row without a value also reads as -1, just like a row that does not exist.
    EXPECT_EQ(m_list.GetItemValue(1), -1);
    m_list.SetItemValue(1, 4711);
    EXPECT_EQ(m_list.GetItemValue(1), 4711);
    EXPECT_EQ(m_list.GetItemValue(-1), -1);
}

TEST_F(ListTest, ColumnsReachTheNextLabelAndStretchOverTheFreeWidth)
{
    m_list.AddPictureColumn();
    m_list.AddColumn("Num", 100, 40, 2, true);
    m_list.AddColumn("Nom", 150, 60, 0, false);
    m_list.AddColumn("Montant", 300, 80, 2, false);
    auto widths = [&] {
        std::vector<int> w;
        for (const auto& c : m_list.Columns())
            w.push_back(c.width);
        return w;
    };
    // Num is 40 wide but reaches from 100 to the next label at 150, hence 50; Nom likewise gets
    // 300 - 150 = 150. Montant has no successor and keeps its 80.
    EXPECT_EQ(widths(), (std::vector<int>{20, 50, 150, 80}));
    // Design 300, stretchable 230: 100 free pixels after the scroll bar room.
    m_list.StretchColumns(420);
    EXPECT_EQ(widths(), (std::vector<int>{20, 50, 150 + 100 * 150 / 230, 80 + 100 * 80 / 230}));
    // A second stretch to the same width must change nothing, so the shares are taken from the
    // design widths, not from the stretched ones. Integer division gives 65 and 34, leaving one of
    // the 100 pixels unused.
    m_list.StretchColumns(420);
    EXPECT_EQ(widths(), (std::vector<int>{20, 50, 215, 114}));
    EXPECT_EQ(m_list.TextOfColumn(1), 0);
}

TEST_F(ListTest, AnEleventhColumnIsRefusedAndFixedColumnsAloneDoNotStretch)
{
    for (int i = 0; i < CMyListState::kMaxColumns; ++i)
        EXPECT_TRUE(m_list.AddColumn("c", i * 10, 10, 0, true));
    EXPECT_FALSE(m_list.AddColumn("c", 100, 10, 0, false));
    EXPECT_FALSE(m_list.AddPictureColumn());
    // With fixed columns alone the stretchable total, the divisor of the shares, is 0. The widths
    // must stay at 10 however much room is free.
    m_list.StretchColumns(800);
    for (const auto& c : m_list.Columns())
        EXPECT_EQ(c.width, 10);
}

}  // namespace
