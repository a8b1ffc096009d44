#include <gtest/gtest.h>

#include "install/CInstallApp.h"
#include "install/CInstallProgress.h"
#include "install/InstallPaths.h"
#include "install/pages/CInstallPageState.h"
#include "install/UninstallCommand.h"
#include "install/tests/InstallTestScript.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::PathExists;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

TEST(InstallAppTest, AnswerFileInstallsUpdatesAndTheLogRemovesIt)
{
    const std::string source = MakeTestFolder("setup");
    const std::string prefix = MakeTestFolder("prefix") + "/Salaires";
    WriteFileBytes(source + "/salaires", "program");
    WriteFileBytes(source + "/answers.ANS", "; unattended\r\ndstpath=" + prefix + "\r\nname=Test\r\n");
    WriteFileBytes(
        source + "/Install.ini",
        installtest::WithEof(
            installtest::MinimalSections() +
            "[STRINGS]\r\nTOBRREG = Software\\Norvale\\Test\r\n[VERSION]\r\n7.1.41/F\r\n[FILES]\r\nsalaires\r\n"
            "[REGISTRY]\r\nHKLM,%TOBRREG%\\Setup,InstallDir,,%DSTPATH%\r\n"
            "[REGISTRYUNINSTALL]\r\nHKLM,%TOBRREG%\r\n"));
    {
        CInstallApp app(platform::InstallScope::PerUser);
        EXPECT_EQ(app.Run(source + "/install", {source + "/answers.ANS"}), 0);
    }
    EXPECT_EQ(ReadFileBytes(prefix + "/salaires"), "program");
    ASSERT_TRUE(PathExists(prefix + "/INSTALL.LOG"));

    CInstallMessages messages;
    messages.Load('F');
    TestUi().ExpectMessage(41100, platform::kYes);
    EXPECT_EQ(UninstallFromLog(prefix + "/INSTALL.LOG", platform::InstallScope::PerUser, messages), 0);
    EXPECT_FALSE(PathExists(prefix + "/salaires"));

    // An answer file naming an unknown key installs nothing.
    WriteFileBytes(source + "/answers.ANS", "color=red\r\n");
    TestUi().ExpectMessageText("Unknown ans keyword");
    CInstallApp refused(platform::InstallScope::PerUser);
    EXPECT_EQ(refused.Run(source + "/install", {source + "/answers.ANS"}), 1);
    EXPECT_FALSE(PathExists(prefix + "/salaires"));

    // Without answers the pages are shown; Cancel on the first ends it.
    TestUi().ExpectDialog(104, platform::kCancel);
    CInstallApp shown(platform::InstallScope::PerUser);
    EXPECT_EQ(shown.Run(source + "/install", {}), 1);
}

// Installing, updating and removing leaves the disk as before: the folders
// the first installation made and the desktop's file-type database go too.
TEST(InstallAppTest, RemovalAfterAnUpdateLeavesNothingBehind)
{
    const std::string source = MakeTestFolder("setup");
    const std::string prefix = MakeTestFolder("prefix") + "/Norvale/Salaires";
    WriteFileBytes(source + "/salaires", "program");
    WriteFileBytes(source + "/answers.ANS", "dstpath=" + prefix + "\r\n");
    WriteFileBytes(
        source + "/Install.ini",
        installtest::WithEof(installtest::MinimalSections() +
                             "[STRINGS]\r\nTOBRREG = Software\\Norvale\\Test\r\n"
                             "[SYSSTRINGS]\r\nINSTALLDIR = HKLM,%TOBRREG%\\Setup,InstallDir\r\n"
                             "[SEARCHINSTALL]\r\nsalaires\r\n[REGISTRY]\r\n"
                             "HKLM,%TOBRREG%\\Setup,InstallDir,,%DSTPATH%\r\n"
                             "[REGISTRYUNINSTALL]\r\nHKLM,%TOBRREG%\r\n"
                             "[VERSION]\r\n7.1.41/F\r\n[FILES]\r\nsalaires\r\n"
                             "salaires,data\\deep\\\r\n[REGISTEREXT]\r\n"
                             ".sal6,Test.Salaires,Fichier de salaires,%DSTPATH%salaires,0,%1,0\r\n"));
    const std::string mime = platform::MimeFolder(platform::InstallScope::PerUser);
    for (int run = 0; run < 2; ++run) {
        CInstallApp app(platform::InstallScope::PerUser);
        EXPECT_EQ(app.Run(source + "/install", {source + "/answers.ANS"}), 0);
    }
    ASSERT_TRUE(PathExists(prefix + "/data/deep/salaires"));
    if (PathExists(mime + "/globs2")) {
        EXPECT_NE(ReadFileBytes(mime + "/globs2").find("*.sal6"), std::string::npos);
    }

    CInstallMessages messages;
    messages.Load('F');
    TestUi().ExpectMessage(41100, platform::kYes);
    EXPECT_EQ(UninstallFromLog(prefix + "/INSTALL.LOG", platform::InstallScope::PerUser, messages), 0);
    EXPECT_FALSE(PathExists(FolderPart(prefix)));
    EXPECT_FALSE(PathExists(mime));
    EXPECT_FALSE(PathExists(platform::ApplicationsFolder(platform::InstallScope::PerUser)));
}

// The windows learn the language chosen, and the boxes carry the product's name.
TEST(InstallAppTest, LanguageReachesTheWindowsAndBoxesCarryTheProductName)
{
    const std::string source = MakeTestFolder("setup");
    WriteFileBytes(source + "/Install.ini",
                   installtest::WithEof(installtest::MinimalSections() +
                                        "[PRODUCTNAME]\r\nSalaires 7\r\n[FILES]\r\nplain\r\n"));
    CInstallApp app(platform::InstallScope::PerUser);
    std::string letters;
    app.languageChosen = [&letters](char letter) { letters += letter; };
    // The first page's Cancel asks whether to quit.
    TestUi().ExpectDialog(104, platform::kCancel,
                          [](platform::DialogState& s) { dynamic_cast<CInstallPageState&>(s).AskQuit(); });
    TestUi().ExpectMessage(40020, platform::kYes);
    EXPECT_EQ(app.Run(source + "/install", {"/D"}), 1);
    EXPECT_EQ(letters.back(), 'D');
    EXPECT_EQ(TestUi().Boxes().back().caption, "Salaires 7");
}

}  // namespace
