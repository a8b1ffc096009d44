#include <sys/stat.h>

#include <gtest/gtest.h>

#include "install/CInstallMessages.h"
#include "install/CUninstallLog.h"
#include "install/UninstallCommand.h"
#include "platform/Registry.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::PathExists;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

TEST(UninstallCommandTest, AsksThenRemovesInsideTheScopesPlaces)
{
    const platform::InstallScope scope = platform::InstallScope::PerUser;
    const std::string app = MakeTestFolder("App");
    const std::string apps = platform::ApplicationsFolder(scope);
    platform::MakeFolders(apps);
    WriteFileBytes(app + "/salaires", "x");
    WriteFileBytes(apps + "/norvale-salaires.desktop", "d");
    platform::Registry::CreateKey(platform::RegRoot::LocalMachine, "Software\\Norvale\\Salaires\\Setup");
    platform::Registry::SetString(platform::RegRoot::LocalMachine, "Software\\Norvale\\Salaires\\Setup",
                                  "InstallDir", app);
    std::string logPath;
    {
        CUninstallLog log("INSTALL.LOG", app);
        logPath = log.Path();
        log.LogPath(app + "/salaires");
        log.LogPath(apps + "/norvale-salaires.desktop");
        log.LogRegistry("HKLM,Software\\Norvale\\Salaires");
        log.LogProduct("Salaires 7.1.41/F");
        log.LogInstallFolder(app);
    }
    CInstallMessages messages;
    messages.Load('F');
    TestUi().ExpectMessage(41100, platform::kNo);
    EXPECT_EQ(UninstallFromLog(logPath, scope, messages), 1);
    EXPECT_NE(TestUi().Boxes().back().text.find("Salaires 7.1.41/F"), std::string::npos);
    EXPECT_TRUE(PathExists(app + "/salaires"));

    // A log naming no installation folder is damage, not a success.
    const std::string whole = norvale::testing::ReadFileBytes(logPath);
    WriteFileBytes(logPath, whole.substr(0, whole.find(".F")));
    TestUi().ExpectMessage(41103);
    EXPECT_EQ(UninstallFromLog(logPath, scope, messages), 2);
    EXPECT_TRUE(PathExists(app + "/salaires"));
    WriteFileBytes(logPath, whole);

    TestUi().ExpectMessage(41100, platform::kYes);
    EXPECT_EQ(UninstallFromLog(logPath, scope, messages), 0);
    EXPECT_FALSE(PathExists(app));
    EXPECT_FALSE(PathExists(apps + "/norvale-salaires.desktop"));

    TestUi().ExpectMessage(41102);
    EXPECT_EQ(UninstallFromLog(logPath, scope, messages), 2);
    WriteFileBytes(norvale::testing::TestRoot() + "/open.log", ".Dx\r\n");
    chmod((norvale::testing::TestRoot() + "/open.log").c_str(), 0666);
    TestUi().ExpectMessage(41101);
    EXPECT_EQ(UninstallFromLog(norvale::testing::TestRoot() + "/open.log", scope, messages), 2);
}

// A removal confirmed on the command line asks nothing; it speaks the
// language the installation recorded.
TEST(UninstallCommandTest, ConfirmedRemovalAsksNothingInTheInstallationsLanguage)
{
    const platform::InstallScope scope = platform::InstallScope::PerUser;
    const std::string app = MakeTestFolder("App");
    WriteFileBytes(app + "/salaires", "x");
    platform::Registry::CreateKey(platform::RegRoot::LocalMachine, "Software\\Norvale\\Salaires\\Setup");
    platform::Registry::SetString(platform::RegRoot::LocalMachine, "Software\\Norvale\\Salaires\\Setup",
                                  "InstallDir", app);
    std::string logPath;
    {
        CUninstallLog log("INSTALL.LOG", app);
        logPath = log.Path();
        log.LogPath(app + "/salaires");
        log.LogRegistry("HKLM,Software\\Norvale\\Salaires");
        log.LogProduct("Salaires 7.1.41/D");
        log.LogLanguage('D');
        log.LogInstallFolder(app);
    }
    EXPECT_EQ(LogLanguage(logPath), 'D');
    EXPECT_EQ(LogLanguage(app + "/absent.LOG"), 0);
    CInstallMessages messages;
    messages.Load('D');
    EXPECT_EQ(UninstallFromLog(logPath, scope, messages, true), 0);
    EXPECT_TRUE(TestUi().Boxes().empty());
    EXPECT_FALSE(PathExists(app));
}

}  // namespace
