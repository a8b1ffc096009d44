#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdlib>

#include "kestrom/DlgPlacement.h"
#include "kestromui/DialogPlacement.h"
#include "platform/Registry.h"

namespace {

const std::string kKey = "Software\\Norvale\\PlacementTest";

// With NORVALE_SHOTS naming a folder, each window is saved there as a
// picture, to look at it as a user would.
void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

TEST(DialogPlacementTest, ADialogOpensWhereItWasLastInsideTheWorkArea)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLineEdit(&dialog));
    MakeResizable(&dialog);
    const QSize initial = dialog.size();
    EXPECT_EQ(dialog.minimumSize(), initial);
    dialog.move(30, 40);
    RestoreDlgPlacement(&dialog, kKey, 4711);  // nothing stored: stays put
    EXPECT_EQ(dialog.pos(), QPoint(30, 40));

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    WriteDlgPlacement(kKey, 4711, {-500, -300, 200, 400});
    RestoreDlgPlacement(&dialog, kKey, 4711);
    dialog.show();
    EXPECT_EQ(dialog.frameGeometry().topLeft(), area.topLeft());
    Shot(dialog, "resizable");
    // Without an owner to measure the frame by, the client area is kept.
    SaveDlgPlacement(&dialog, kKey, 4712);
    const QRect frame = dialog.geometry();
    EXPECT_EQ(*platform::Registry::GetString(platform::RegRoot::CurrentUser, kKey + "\\Dialog", "Dlg:4712"),
              QString("%1,%2,%3,%4")
                  .arg(frame.left())
                  .arg(frame.left() + frame.width())
                  .arg(frame.top())
                  .arg(frame.top() + frame.height())
                  .toStdString());
}

// A dialog reopened where it was saved keeps its size, however often it
// opens: the frame around it is not added again each time.
TEST(DialogPlacementTest, ADialogOpenedTwentyTimesKeepsItsSize)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(area.left() + 50, area.top() + 60, 700, 500);
    owner.show();
    QSize first;
    QPoint firstPlace;
    for (int opening = 0; opening < 20; ++opening) {
        QDialog dialog(&owner);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLineEdit(&dialog));
        MakeResizable(&dialog);
        RestoreDlgPlacement(&dialog, kKey, 4713);
        dialog.show();
        if (opening == 0) {
            dialog.setGeometry(area.left() + 120, area.top() + 140, 420, 260);
            first = dialog.size();
            firstPlace = dialog.geometry().topLeft();
        }
        EXPECT_EQ(dialog.size(), first) << "opening " << opening;
        EXPECT_EQ(dialog.geometry().topLeft(), firstPlace) << "opening " << opening;
        SaveDlgPlacement(&dialog, kKey, 4713);
        dialog.close();
    }
}

// Without a remembered place a dialog opens centred on its owner; one that
// grows past the screen's right edge moves back inside.
TEST(DialogPlacementTest, ADialogWithoutAPlaceOpensCentredOnItsOwnerInsideTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(area.left() + 100, area.top() + 80, 600, 400);
    owner.show();
    QDialog dialog(&owner);
    dialog.resize(300, 200);
    CentreOnOwner(&dialog);
    dialog.show();
    EXPECT_LE((dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 4);

    owner.move(area.right() - 200, area.top() + 80);
    CentreOnOwner(&dialog);
    EXPECT_LE(dialog.frameGeometry().right(), area.right());
    dialog.move(area.right() - 100, area.top());
    dialog.resize(500, 200);
    KeepInsideWorkArea(&dialog);
    EXPECT_LE(dialog.frameGeometry().right(), area.right());
    EXPECT_GE(dialog.frameGeometry().left(), area.left());
}

}  // namespace
