#include <gtest/gtest.h>

#include "install/CInstallAbort.h"
#include "install/tests/InstallTestScript.h"
#include "platform/NamedMutex.h"
#include "platform/Registry.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;
using platform::Registry;
using platform::RegRoot;

struct UpdateChecksTest : ::testing::Test {
    UpdateChecksTest()
        : context(platform::InstallScope::PerUser)
    {
        context.script.List(kStrings) = {"TOBRREG = Software\\Norvale\\Salaires"};
    }
    CInstallContext context;
};

TEST_F(UpdateChecksTest, PatchVersionMatrix)
{
    struct Case {
        const char* installed;
        const char* base;
        const char* version;
        int message;  // 0: accepted without a box
        bool accepted;
    } cases[] = {
        {"6.1.3/F", "6.1.0", "6.1.4/F", 0, true},
        {"6.0.9/F", "6.1.0", "6.1.4/F", 41044, false},
        {"6.1.4/F", "6.1.0", "6.1.4/F", 41043, true},
        {"6.1.5/F", "6.1.0", "6.1.4/F", 41047, false},
        {"6.1.3/D", "6.1.0", "6.1.4/F", 41046, false},
        {"Version 6.1.0/F", "Version 6.1.0", "6.1.4/F", 0, true},
    };
    for (const Case& c : cases) {
        context.installedVersion = c.installed;
        context.script.Value(kPatch) = c.base;
        context.script.Value(kVersion) = c.version;
        context.script.installOver = false;
        if (c.message)
            TestUi().ExpectMessage(c.message, platform::kYes);
        EXPECT_EQ(context.PatchCheck(), c.accepted) << c.installed;
    }
    context.installedVersion = "6.1.4/F";
    context.script.installOver = false;
    context.answerMode = true;
    EXPECT_TRUE(context.PatchCheck());
    EXPECT_TRUE(context.script.installOver);
}

TEST_F(UpdateChecksTest, UpdateQuestionForTheSameOrANewerVersion)
{
    context.script.Value(kVersion) = "7.1.41/F";
    EXPECT_TRUE(context.UpdateQuestion());  // nothing installed known
    context.installedVersion = "7.1.40/F";
    EXPECT_TRUE(context.UpdateQuestion());
    context.installedVersion = "7.1.41/F";
    TestUi().ExpectMessage(41043, platform::kNo);
    EXPECT_FALSE(context.UpdateQuestion());
    EXPECT_EQ(TestUi().Boxes().back().defaultButton, 1);
    TestUi().ExpectMessage(41043, platform::kYes);
    EXPECT_TRUE(context.UpdateQuestion());
    EXPECT_TRUE(context.UpdateQuestion());  // install-over is now set
}

TEST_F(UpdateChecksTest, PreviousInstallationFromTheRegistry)
{
    context.script.List(kSearchInstall) = {"salaires"};
    context.script.List(kSysStrings) = {"INSTALLDIR = HKLM,%TOBRREG%\\Setup,InstallDir"};
    context.FindPreviousInstallation();
    EXPECT_FALSE(context.updateMode);

    Registry::CreateKey(RegRoot::LocalMachine, "Software\\Norvale\\Salaires\\Setup");
    Registry::SetString(RegRoot::LocalMachine, "Software\\Norvale\\Salaires\\Setup", "InstallDir",
                        "/opt/Old/");
    Registry::SetString(RegRoot::LocalMachine, "Software\\Norvale\\Salaires\\Setup", "Version", "7.1.40/F");
    context.FindPreviousInstallation();
    EXPECT_TRUE(context.updateMode);
    EXPECT_EQ(context.dstPath, "/opt/Old");
    EXPECT_EQ(context.previousFolder, "/opt/Old");
    EXPECT_EQ(context.installedVersion, "7.1.40/F");
}

TEST_F(UpdateChecksTest, ScanSkipsTheInstallersOwnFolder)
{
    const std::string progfiles = platform::ProgramFilesFolder(platform::InstallScope::PerUser);
    platform::MakeFolders(progfiles + "/Setup");
    norvale::testing::WriteFileBytes(progfiles + "/Setup/salaires", "x");
    context.script.scriptPath = progfiles + "/setup/Install.ini";  // the same folder in another case
    context.script.List(kSearchInstall) = {"SALAIRES"};
    context.FindPreviousInstallation();
    EXPECT_FALSE(context.updateMode);

    platform::MakeFolders(progfiles + "/Norvale/Salaires");
    norvale::testing::WriteFileBytes(progfiles + "/Norvale/Salaires/salaires", "x");
    context.FindPreviousInstallation();
    EXPECT_TRUE(context.updateMode);
    EXPECT_EQ(context.dstPath, progfiles + "/Norvale/Salaires");
    EXPECT_EQ(context.installedVersion, "");

    CInstallContext noSearch(platform::InstallScope::PerUser);
    noSearch.script.List(kSearchInstall) = {"SALAIRES"};
    noSearch.script.SetFlag(kNoSearchPrevious, true);
    noSearch.FindPreviousInstallation();
    EXPECT_FALSE(noSearch.updateMode);
}

TEST_F(UpdateChecksTest, Requirements)
{
    EXPECT_TRUE(context.CheckRequirements());
    context.script.List(kExecute) = {"a", "b", "c", "d", "e"};
    TestUi().ExpectMessageText("[EXECUTE] a besoin de 4,8,12");
    EXPECT_FALSE(context.CheckRequirements());
    context.script.List(kExecute).pop_back();
    EXPECT_TRUE(context.CheckRequirements());

    context.script.List(kSpecial) = {"Salaires", "7.1.0"};
    TestUi().ExpectMessageText("[SPECIAL] a besoin de 3 arguments");
    EXPECT_FALSE(context.CheckRequirements());
    context.script.List(kSpecial) = {"Salaires", "7.1.0", "SALVERSION"};
    context.script.List(kStrings).push_back("SALVERSION = 7.0.9/F");
    TestUi().ExpectMessage(41049);
    EXPECT_FALSE(context.CheckRequirements());
    EXPECT_NE(TestUi().Boxes().back().text.find("7.1.0"), std::string::npos);
    context.script.List(kStrings).back() = "SALVERSION = 7.1.0/F";
    EXPECT_TRUE(context.CheckRequirements());
    context.script.List(kSpecial)[2] = "UNDEFINED";
    TestUi().ExpectMessageText("Fatal error: undefined variable");
    EXPECT_THROW(context.CheckRequirements(), CInstallAbort);
}

TEST_F(UpdateChecksTest, RunningProgramsAreAskedForUntilClosed)
{
    context.script.List(kRunCheck) = {"TobrinDuzazoreMainNv", "Salaires", "NorvaleIlvanterMutex", "Ilvanter"};
    EXPECT_TRUE(context.WaitForRunningPrograms());
    auto held = std::make_unique<platform::NamedMutex>("TobrinDuzazoreMainNv");
    ASSERT_TRUE(held->TryLockFor(0));
    TestUi().ExpectMessage(40032, platform::kYes);
    TestUi().ExpectMessage(40032, platform::kNo);
    EXPECT_FALSE(context.WaitForRunningPrograms());
    EXPECT_NE(TestUi().Boxes().back().text.find("\"Salaires\""), std::string::npos);

    platform::NamedMutex other("NorvaleIlvanterMutex");
    ASSERT_TRUE(other.TryLockFor(0));
    TestUi().ExpectMessage(40033, platform::kNo);
    EXPECT_FALSE(context.WaitForRunningPrograms());
    EXPECT_NE(TestUi().Boxes().back().text.find("- Salaires\r\n- Ilvanter\r\n"), std::string::npos);
}

}  // namespace
