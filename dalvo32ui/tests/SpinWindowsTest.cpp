// The library's spin button: a held press repeats, a double click steps twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include "dalvo32/SpinStep.h"
#include "dalvo32ui/CMySpinCtrl.h"

namespace {

using dalvo::CMySpinCtrl;

void Send(QWidget* widget, QEvent::Type type, int y)
{
    QMouseEvent event(type, QPointF(2, y), widget->mapToGlobal(QPointF(2, y)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST(SpinWindowsTest, HeldPressRepeatsAndDoubleClickStepsTwice)
{
    QWidget dialog;
    auto* edit = new QLineEdit("10", &dialog);
    CMySpinCtrl spin(edit);
    int notified = 0;
    spin.SetNotify([&] { ++notified; });
    spin.SetRange(0, 12);
    dialog.show();

    Send(&spin, QEvent::MouseButtonPress, 1);
    EXPECT_EQ(edit->text(), "11");
    EXPECT_TRUE(spin.Repeating());
    EXPECT_EQ(spin.RepeatInterval(), 500);
    spin.Tick();
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(spin.RepeatInterval(), 100);
    // At the maximum nothing changes and nobody is told.
    spin.Tick();
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(notified, 2);
    Send(&spin, QEvent::MouseButtonRelease, 1);
    EXPECT_FALSE(spin.Repeating());

    const int low = spin.height() - 2;
    Send(&spin, QEvent::MouseButtonPress, low);
    Send(&spin, QEvent::MouseButtonRelease, low);
    Send(&spin, QEvent::MouseButtonDblClick, low);
    Send(&spin, QEvent::MouseButtonRelease, low);
    EXPECT_EQ(edit->text(), "10");
    EXPECT_EQ(notified, 4);
}

TEST(SpinWindowsTest, DateModeMovesOneDay)
{
    QWidget dialog;
    auto* edit = new QLineEdit("31.01.2024", &dialog);
    CMySpinCtrl spin(edit);
    spin.SetMode(dalvo::kSpinDate);
    dialog.show();
    Send(&spin, QEvent::MouseButtonPress, 1);
    Send(&spin, QEvent::MouseButtonRelease, 1);
    EXPECT_EQ(edit->text(), "01.02.2024");
}

}  // namespace
