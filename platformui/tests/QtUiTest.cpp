#include "platformui/QtUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

#include "platformui/QtText.h"

namespace {

struct Counter : platform::DialogState {
    int shown = 0;
};

TEST(QtUiTest, InputPostedDuringAWaitIsDroppedNotDeliveredLater)
{
    platformui::QtUi ui;
    QPushButton button("x");
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    const QPointF at(button.rect().center());
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, at, button.mapToGlobal(at),
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&button,
                                new QMouseEvent(QEvent::MouseButtonRelease, at, button.mapToGlobal(at),
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    ui.WaitPump(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(&button, Qt::LeftButton);  // after the wait, input works again
    EXPECT_EQ(clicks, 1);
}

TEST(QtUiTest, CallsFromAnotherThreadRunOnTheGuiThread)
{
    platformui::QtUi ui;
    std::atomic<bool> onGuiThread{false};
    Counter state;
    // A dialog that ends itself with No as soon as it runs.
    ui.RegisterDialog(271, [&](platform::DialogState& s, QWidget*) {
        onGuiThread = QThread::currentThread() == qApp->thread();
        ++static_cast<Counter&>(s).shown;
        auto dialog = std::make_unique<QDialog>();
        QTimer::singleShot(0, dialog.get(), [d = dialog.get()] { d->done(platform::kNo); });
        return dialog;
    });
    std::atomic<int> answer{0};
    std::thread worker([&] {
        answer = ui.RunDialog(271, state);
        ui.SetBusyCursor(true);
    });
    while (answer == 0 || !QApplication::overrideCursor())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
    EXPECT_TRUE(onGuiThread);
    EXPECT_EQ(answer, platform::kNo);
    EXPECT_EQ(state.shown, 1);
    ui.SetBusyCursor(true);  // not stacked: one call ends it
    ui.SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ui.RunDialog(999, state), platform::kCancel);  // no such dialog
    EXPECT_EQ(ui.OpenView(204, state), nullptr);
}

TEST(QtUiTest, TextsCrossTheBoundaryAsWindows1252)
{
    EXPECT_EQ(platformui::ToQt("Op\xE9ration"), QString::fromUtf8("Opération"));
    EXPECT_EQ(platformui::FromQt(QString::fromUtf8("durée")), "dur\xE9"
                                                              "e");
}

// A message's blank before a sign does not break: "Janvier ?" never ends a
// line on "Janvier" with "?" alone below.
TEST(QtUiTest, MessagesKeepTheirSignsWithTheWordBefore)
{
    const QChar nbsp(0x00A0);
    EXPECT_EQ(platformui::KeepSignsWithWords("du mois Janvier ?"), QString("du mois Janvier") + nbsp + "?");
    EXPECT_EQ(platformui::KeepSignsWithWords("Attention  : fin ! a;b"),
              QString("Attention") + nbsp + ": fin" + nbsp + "! a;b");
    EXPECT_EQ(platformui::KeepSignsWithWords("Wirklich?"), "Wirklich?");

    platformui::QtUi ui;
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->done(QMessageBox::Ok);
    });
    platform::MessageBoxRequest request;
    request.text = "Voulez-vous effacer tous les salaires du mois Janvier ?";
    ui.ShowMessageBox(request);
    EXPECT_TRUE(shown.endsWith(QString("Janvier") + nbsp + "?")) << shown.toStdString();
}

}  // namespace
