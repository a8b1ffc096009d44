#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <tuple>
#include <vector>

#include "kestromui/CMyListCtrl.h"
#include "platform/SpecialFolders.h"

namespace {

// With NORVALE_SHOTS naming a folder, each window is saved there as a
// picture, to look at it as a user would.
void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

// The pictures of the build's resources.
std::string PictureFolder()
{
    return platform::ProgramFolder() + "/resources/salaires/icons";
}

// A dialog with its hidden column labels and the list below them.
struct ListDialog {
    ListDialog()
    {
        dialog.resize(420, 260);
        int left = 10;
        for (const auto& [id, text, width] :
             {std::tuple{1101, "Num", 50}, {1102, "Nom", 150}, {1103, "Montant", 80}}) {
            auto* label = new QLabel(text, &dialog);
            label->setObjectName(QString::number(id));
            label->setGeometry(left, 4, width, 16);
            label->hide();
            left += width + 20;
        }
        list = new CMyListCtrl(&dialog);
        list->setGeometry(10, 10, 400, 240);
    }
    QWidget dialog;
    CMyListCtrl* list;
};

TEST(MyListCtrlTest, TheListShowsItsRowsAndAClickOnTheBoxTogglesIt)
{
    ListDialog d;
    CMyListCtrl& list = *d.list;
    std::vector<std::pair<int, int>> calls;
    list.State().SetCallback([&](int row, int subitem) { calls.emplace_back(row, subitem); });
    ASSERT_TRUE(list.AddStateIconColumn());
    for (int id : {1101, 1102, 1103})
        ASSERT_TRUE(list.AddColumn(id, &d.dialog, id == 1103 ? 2 : 0, id == 1101));
    EXPECT_FALSE(list.AddColumn(9999, &d.dialog, 0, false));
    d.dialog.show();
    list.StretchColumns();
    CMyListState& state = list.State();
    state.RemoveAll(true);
    state.AddItem({"1000", "Salaire mensuel", "5'200.00"});
    state.AddItem({"1005", "Heures suppl\xE9mentaires", "312.50"});
    state.AddItem({"5000", "AVS", "-275.60"});
    state.SetItemBold(2, true);
    state.SetItemCheck(0, 1);
    state.SelectItem(1);
    EXPECT_EQ(list.topLevelItemCount(), 0);  // held: nothing shown yet
    state.EndUpdate();
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.currentItem(), list.topLevelItem(1));
    EXPECT_EQ(list.topLevelItem(1)->text(2), QString::fromUtf8("Heures supplémentaires"));
    EXPECT_EQ(list.topLevelItem(2)->textAlignment(3) & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(list.headerItem()->textAlignment(3) & Qt::AlignRight, Qt::AlignRight);
    EXPECT_TRUE(list.topLevelItem(2)->font(1).bold());
    EXPECT_EQ(list.columnWidth(0), 20);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 0}}));
    Shot(d.dialog, "list");

    calls.clear();
    const QRect box = list.visualItemRect(list.topLevelItem(2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(8, box.center().y()));
    EXPECT_EQ(state.GetItemCheck(2), 1);
    EXPECT_EQ(state.GetCurrentItem(), 2);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), std::make_pair(2, -1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(8, list.viewport()->height() - 4));
    EXPECT_EQ(calls.back(), std::make_pair(-1, -1));
}

TEST(MyListCtrlTest, RowsOfAKindBelowZeroSpanTheListAndRedOnesAreMessages)
{
    ListDialog d;
    CMyListCtrl& list = *d.list;
    for (int id : {1101, 1102, 1103})
        ASSERT_TRUE(list.AddColumn(id, &d.dialog, 0, false));
    CMyListState& state = list.State();
    state.RemoveAll(true);
    state.AddItemKind(-1, {"= Heading", "not shown"});
    state.AddItem({"1000", "Salaire"});
    state.AddItemKind(-2, {"= ^ Message"});
    state.EndUpdate();
    const int kinds[] = {-1, 0, -2, 255};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(state.GetItemKind(r), kinds[r]) << r;
    EXPECT_EQ(state.GetItemKind(-1), 255);
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_TRUE(list.topLevelItem(0)->isFirstColumnSpanned());
    EXPECT_EQ(list.topLevelItem(0)->text(1), "");
    EXPECT_NE(list.topLevelItem(0)->foreground(0).color(), QColor(Qt::red));
    EXPECT_FALSE(list.topLevelItem(1)->isFirstColumnSpanned());
    EXPECT_TRUE(list.topLevelItem(2)->isFirstColumnSpanned());
    EXPECT_EQ(list.topLevelItem(2)->text(0), "= ^ Message");
    EXPECT_EQ(list.topLevelItem(2)->foreground(0).color(), QColor(Qt::red));
}

TEST(MyListCtrlTest, APictureColumnShowsThePictureOfEachRowsState)
{
    ListDialog icons;
    ASSERT_TRUE(icons.list->AddIconColumn(PictureFolder(), {500, 501, 4711}));
    ListDialog strip;
    ASSERT_TRUE(strip.list->AddBitmapColumn(PictureFolder(), 501, 8, 16));
    for (ListDialog* d : {&icons, &strip}) {
        ASSERT_TRUE(d->list->AddColumn(1102, &d->dialog, 0, false));
        CMyListState& state = d->list->State();
        state.RemoveAll(true);
        for (int n : {0, 1, 2, 7}) {
            state.AddItem({"Etat " + std::to_string(n)});
            state.SetItemCheck(state.GetCount() - 1, n);
        }
        state.EndUpdate();
    }
    // The third picture does not exist, nor the eighth.
    const bool shown[] = {true, true, false, false};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(!icons.list->topLevelItem(r)->icon(0).isNull(), shown[r]) << r;
        EXPECT_EQ(!strip.list->topLevelItem(r)->icon(0).isNull(), shown[r]) << r;
    }
    EXPECT_FALSE(CMyListCtrl::Picture(PictureFolder(), 501).isNull());
    icons.dialog.show();
    Shot(icons.dialog, "list-icons");
}

TEST(MyListCtrlTest, AScrollPartnerShowsTheSameFirstRowWhateverItsRowHeight)
{
    ListDialog left;
    ListDialog right;
    QFont large = right.list->font();
    large.setPointSize(large.pointSize() * 2);
    right.list->setFont(large);
    for (ListDialog* d : {&left, &right}) {
        ASSERT_TRUE(d->list->AddColumn(1102, &d->dialog, 0, false));
        d->list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        d->list->State().RemoveAll(true);
        for (int i = 0; i < 80; ++i)
            d->list->State().AddItem({"Ligne " + std::to_string(i)});
        d->list->State().EndUpdate();
        d->dialog.show();
    }
    left.list->SetScrollPartner(right.list);
    right.list->SetScrollPartner(left.list);
    ASSERT_NE(left.list->RowHeight(), right.list->RowHeight());
    left.list->verticalScrollBar()->setValue(20 * left.list->RowHeight());
    EXPECT_EQ(left.list->TopRow(), 20);
    EXPECT_EQ(right.list->TopRow(), 20);
    right.list->verticalScrollBar()->setValue(7 * right.list->RowHeight());
    EXPECT_EQ(left.list->TopRow(), 7);
}

}  // namespace
