#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "kestrom/CKestromApp.h"
#include "kestrom/CWaitState.h"
#include "kestrom/KestromClock.h"
#include "kestrom/PasswordHash.h"
#include "kestromui/KestromWindows.h"
#include "platform/Registry.h"
#include "platformui/QtUi.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"
#include "zavbridge/AccessPassword.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/CZavAskState.h"
#include "zavbridge/CZavLibrary.h"
#include "zavbridge/CZavNewPasswordState.h"
#include "zavbridge/CZavPasswordState.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavOutside.h"
#include "zavbridgeui/CZavAskDlg.h"
#include "zavbridgeui/CZavNewPasswordDlg.h"
#include "zavbridgeui/CZavPasswordDlg.h"
#include "zavbridgeui/ZavWindows.h"
#include "zavbridgeui/tests/ZavWindowTest.h"

namespace {

using norvale::testing::TestUi;

using zavwindows::Control;
using zavwindows::Shot;

class ZavWindowsTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        KestromSetLang(GetParam());
        zav::CZavApp::Get().Reset();
    }
    void TearDown() override { KestromSetLang('F'); }
    std::string Name(const char* window) const { return std::string(window) + "-" + GetParam(); }
};

TEST_P(ZavWindowsTest, AskDialogAnswersAndRemembers)
{
    zav::CZavAskState state;
    CZavAskDlg dialog(state, nullptr);
    dialog.show();
    Shot(dialog, Name("zav-133"));
    EXPECT_EQ(dialog.objectName(), "133");
    EXPECT_FALSE(Control<QLabel>(dialog, 101)->text().isEmpty());
    Control<QCheckBox>(dialog, 1011)->setChecked(true);
    Control<QPushButton>(dialog, platform::kYes)->click();
    EXPECT_EQ(dialog.result(), platform::kYes);
    EXPECT_EQ(platform::Registry::GetString(platform::RegRoot::CurrentUser,
                                            "Software\\Norvale\\Tobrin ZAV\\Setup", "DontAsk"),
              "1");
}

TEST_P(ZavWindowsTest, EscapeOnTheAskDialogWritesNothing)
{
    zav::CZavAskState state;
    state.dontAsk = true;
    CZavAskDlg dialog(state, nullptr);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), platform::kCancel);
    EXPECT_FALSE(platform::Registry::GetString(platform::RegRoot::CurrentUser,
                                               "Software\\Norvale\\Tobrin ZAV\\Setup", "DontAsk"));
}

TEST_P(ZavWindowsTest, PasswordDialogStaysOpenOnAWrongPassword)
{
    zav::CZavPasswordState state(MakePasswordHash("secret", 1000));
    CZavPasswordDlg dialog(state, nullptr);
    dialog.show();
    Shot(dialog, Name("zav-210"));
    auto* edit = Control<QLineEdit>(dialog, 1601);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    TestUi().ExpectMessage(zav::CZavPasswordState::kWrongPassword);
    edit->setText("wrong");
    Control<QPushButton>(dialog, platform::kOk)->click();
    EXPECT_TRUE(dialog.isVisible());
    edit->setText("secret");
    Control<QPushButton>(dialog, platform::kOk)->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(state.Granted());
}

TEST_P(ZavWindowsTest, NewPasswordDialogEnablesOkWhenBothAgree)
{
    zav::CZavNewPasswordState state;
    CZavNewPasswordDlg dialog(state, nullptr);
    dialog.show();
    Shot(dialog, Name("zav-211"));
    auto* ok = Control<QPushButton>(dialog, platform::kOk);
    EXPECT_FALSE(ok->isEnabled());
    Control<QLineEdit>(dialog, 1601)->setText("new");
    EXPECT_FALSE(ok->isEnabled());
    Control<QLineEdit>(dialog, 1602)->setText("new");
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(state.Password(), "new");
    Control<QLineEdit>(dialog, 1601)->clear();
    Control<QLineEdit>(dialog, 1602)->clear();
    EXPECT_TRUE(ok->isEnabled()) << "both empty removes the protection";
}

TEST_P(ZavWindowsTest, WaitWindowOfAnOutsideCall)
{
    platformui::QtUi ui;
    InstallKestromWindows(ui);
    platform::UiScope scope(ui);
    CWaitState wait(CWaitState::kTimerTemplate);
    wait.Open(0);
    wait.SetOper(zav::ZavString(9).c_str(), 0);
    wait.SetWaitText(zav::ZavString(18).c_str());
    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == "CWaitDlg")
            Shot(*window, Name("zav-204"));
    }
    wait.Close();
}

INSTANTIATE_TEST_SUITE_P(Languages, ZavWindowsTest, ::testing::Values('F', 'D'));

// A test with the double installed: a click on a window during a held call
// is dropped, and the window still repaints.
TEST(ZavWorkerWindowTest, ClickDuringAHeldCallIsDropped)
{
    const std::string contracts = norvale::testing::MakeTestFolder("contracts");
    std::filesystem::create_directories(contracts + "/trel-double");
    norvale::testing::WriteFileBytes(contracts + "/trel-double/hold-ZAV_ShowList", "");
    platform::Registry::CreateKey(platform::RegRoot::LocalMachine, "Software\\Norvale\\Tobrin ZAV\\Setup");
    platform::Registry::SetString(platform::RegRoot::LocalMachine, "Software\\Norvale\\Tobrin ZAV\\Setup",
                                  "InstallDir", std::string(TREL_DOUBLE_DIR) + "/full");
    zav::CZavLibrary::Get().Reset();
    ASSERT_EQ(zav::ZavInstalled(), 1);

    platformui::QtUi ui;
    InstallKestromWindows(ui);
    platform::UiScope scope(ui);
    QPushButton button("click");
    int clicks = 0;
    int paints = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.show();
    struct PaintCounter : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &paints;
    button.installEventFilter(&counter);
    QApplication::processEvents();
    paints = 0;

    int step = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++step == 2) {
            QTest::mouseClick(&button, Qt::LeftButton);
            button.update();
        } else if (step == 6) {
            std::filesystem::remove(contracts + "/trel-double/hold-ZAV_ShowList");
        }
    });
    timer.start(0);
    zav::ZavChanel channel;
    channel.contractsDir = contracts;
    EXPECT_EQ(zav::ZavShowList(&channel), 0);
    timer.stop();
    QApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(paints, 0);
    zav::CZavLibrary::Get().Reset();
}

}  // namespace
