// The program started on a payroll file that is not there: its message
// shows while the splash window is up, the splash goes when its time is
// over, and the message stays until the clerk answers it; the program then
// goes on without the file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <string>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/CSplashWnd.h"
#include "platformui/QtUi.h"
#include "testsupport/TestRoot.h"

namespace {

class StartupMessageTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetUi(&m_windows); }
    void TearDown() override { platform::SetUi(nullptr); }

    platformui::QtUi m_windows;
};

TEST_F(StartupMessageTest, TheMessageOverTheSplashOutlivesItAndTheProgramGoesOn)
{
    const std::string missing = norvale::testing::TestRoot() + "/none.sal6";
    CDuzazoreApp app;
    QPointer<QMessageBox> box;
    QString text;
    bool splashWasUp = false;
    bool splashGone = false;
    // Watches the event loops of the start-up: once the message is open, the
    // splash's ticks run out; on the next turn of the message's own loop the
    // clerk answers it.
    QTimer clerk;
    clerk.setInterval(0);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        if (box.isNull()) {
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box.isNull())
                return;
            text = box->text();
            if (CSplashWnd* splash = app.Splash()) {
                splashWasUp = splash->isVisible();
                for (int tick = 0; tick <= CSplashWnd::kTicks; ++tick)
                    splash->Tick();
            }
            return;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        splashGone = app.Splash() == nullptr;
        clerk.stop();
        box->button(QMessageBox::Ok)->click();
    });
    clerk.start();
    ASSERT_TRUE(app.InitInstance({missing}));
    clerk.stop();
    EXPECT_TRUE(splashWasUp);
    EXPECT_TRUE(splashGone);
    EXPECT_TRUE(text.contains("none.sal6")) << text.toStdString();
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    app.ExitInstance();
}

}  // namespace
