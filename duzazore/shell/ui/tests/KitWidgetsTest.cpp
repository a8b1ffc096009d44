/*
 * Checks a notifying link, a list with pictures in its rows and a tool bar used as a floating
 * palette, each through its callbacks and real Qt events. The list and the bar are also checked by
 * geometry, and the list by a pixel of its drawn picture. Notices and triggered actions are
 * collected in vectors, so that their number and order count as well as their values.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <string>

#include "duzazore/shell/ui/CIconListBox.h"
#include "duzazore/shell/ui/CMyToolBar.h"
#include "duzazore/shell/ui/CNotifyLink.h"

namespace {

TEST(NotifyLinkTest, AClickTellsTheOwnerAfterItsHandlingAndOpensNothing)
{
    QWidget owner;
    auto* link = new CNotifyLink(&owner);
    link->setText("Janvier");
    link->Prepare();
    std::vector<int> told;
    link->SetNotify([&](int param) { told.push_back(param); }, 7);
    owner.show();
    EXPECT_FALSE(link->font().underline());
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_TRUE(told.empty());  // posted, not sent
    // Delivers the posted notice; without it the vector would stay empty.
    QApplication::processEvents();
    EXPECT_EQ(told, std::vector<int>{7});
    EXPECT_FALSE(link->Visited());
}

TEST(IconListBoxTest, RowsShowTheirPicturesThenTheTextAndSortByTheOwner)
{
    CIconListBox list;
    list.SetPicturesPerRow(3);
    EXPECT_EQ(list.TextLeft(), 70);
    // Two pictures side by side in one strip; the callback below picks one by index % 2.
    QPixmap strip(2 * CIconListBox::kCellWidth, CIconListBox::kRowHeight);
    strip.fill(Qt::red);
    std::vector<uint16_t> highs;
    list.SetCallbacks(
        [&](uint16_t high, uint16_t low) {
            highs.push_back(high);
            return "Rubrique " + std::to_string(low);
        },
        [&](uint16_t, uint16_t, int index) {
            return CIconListBox::Picture{strip, index % 2};
        });
    list.SetSorted(true);
    // Each row packs two 16-bit halves, and the text shows only the low one. Sorted by text the
    // rows therefore follow 1, 2, 3, whatever their high halves are.
    list.AddRow(0x00010003);
    list.AddRow(0x00020001);
    // AddRow returns the place the row took: "Rubrique 2" goes between 1 and 3, at index 1.
    EXPECT_EQ(list.AddRow(0x00030002), 1);
    EXPECT_EQ(list.RowData(0), 0x00020001u);
    EXPECT_EQ(list.RowData(2), 0x00010003u);
    EXPECT_NE(std::find(highs.begin(), highs.end(), 3), highs.end());

    // With a compare callback the owner decides: here the high halves.
    CIconListBox byOwner;
    byOwner.SetCallbacks(nullptr, nullptr,
                         [](uint32_t a, uint32_t b) { return int(a >> 16) - int(b >> 16); });
    byOwner.SetSorted(true);
    byOwner.AddRow(0x00050000);
    byOwner.AddRow(0x00020009);
    // High half 2 comes before 5, although its low half 9 is greater than 0.
    EXPECT_EQ(byOwner.RowData(0), 0x00020009u);

    list.resize(220, 80);
    list.show();
    list.setCurrentRow(1);
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), CIconListBox::kRowHeight);
    const QImage shot = list.viewport()->grab().toImage();
    // The second picture of the first row, and the text area's colour.
    EXPECT_EQ(shot.pixelColor(4 + 20 + 3, 7), QColor(Qt::red));
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        list.grab().save(QString(folder) + "/iconlistbox.png");
}

TEST(MyToolBarTest, ButtonsWrapByColumnsAndOneAtATimeIsChecked)
{
    QWidget owner;
    CMyToolBar bar("Objets");
    std::vector<int> ran;
    for (int id : {500, 501, 502, 503, 504}) {
        auto* action = new QAction(QString::number(id), &bar);
        action->setObjectName(QString::number(id));
        QObject::connect(action, &QAction::triggered, [&ran, id] { ran.push_back(id); });
        bar.AddButton(action);
    }
    // Turns the bar into a window of its own, without a close button.
    bar.MakePalette(&owner, QPoint(150, 200));
    bar.show();
    EXPECT_TRUE(bar.isWindow());
    EXPECT_FALSE(bar.windowFlags() & Qt::WindowCloseButtonHint);
    // Two per row: the third starts the second row.
    EXPECT_EQ(bar.Button(2)->y(), bar.Button(3)->y());
    EXPECT_GT(bar.Button(2)->y(), bar.Button(1)->y());
    EXPECT_EQ(bar.Button(0)->x(), bar.Button(2)->x());
    // With five columns the fifth button moves up into the first row.
    bar.SetColumns(5);
    EXPECT_EQ(bar.Button(4)->y(), bar.Button(0)->y());

    bar.SetCheckedButton(1);
    QTest::mouseClick(bar.Button(3), Qt::LeftButton);
    // Only the click ran an action: checking button 1 from code triggered nothing.
    EXPECT_EQ(ran, std::vector<int>{503});
    EXPECT_EQ(bar.GetCheckedButton(), 3);
    EXPECT_TRUE(bar.Button(3)->isChecked());
    EXPECT_FALSE(bar.Button(1)->isChecked());
    // -1 stands for no button and clears the check.
    bar.SetCheckedButton(-1);
    EXPECT_FALSE(bar.Button(3)->isChecked());
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        bar.grab().save(QString(folder) + "/palette.png");
}

}  // namespace
