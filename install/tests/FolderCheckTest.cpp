#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "install/CInstallContext.h"
#include "install/CInstallProgress.h"
#include "install/FolderState.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::PathExists;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

struct FolderCheckTest : ::testing::Test {
    FolderCheckTest()
        : context(platform::InstallScope::PerUser)
        , root(MakeTestFolder("disk"))
    {
        context.script.size = 1000;
    }
    CInstallContext context;
    std::string root;
};

TEST_F(FolderCheckTest, SyntaxOfFolderNames)
{
    struct Case {
        const char* path;
        int result;
    } cases[] = {
        {"/opt/App", 0},   {"/opt/App/", 0},   {"Programs/App", 6}, {"", 6},        {"/opt//App", 6},
        {"/opt/./App", 6}, {"/opt/../App", 6}, {"\\opt\\App", 0},   {"C:\\App", 6}, {"/", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckPathSyntax(c.path), c.result) << c.path;
}

TEST_F(FolderCheckTest, MissingLevelsAreCreatedWithoutQuestionAndRemembered)
{
    const std::string folder = root + "/Programs/App";
    EXPECT_EQ(context.CheckInstallFolder(folder + "/"), 1);
    EXPECT_TRUE(PathExists(folder));
    EXPECT_EQ(context.createdFolders, (std::vector<std::string>{root + "/Programs", folder}));
    EXPECT_EQ(context.targetRoot, root);
    struct stat st { };
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0022, 0u);
}

TEST_F(FolderCheckTest, ExistingFolderAsksUnlessUpdatingThatFolder)
{
    TestUi().ExpectMessage(41007, platform::kNo);
    EXPECT_EQ(context.CheckInstallFolder(root), 0);
    EXPECT_EQ(TestUi().Boxes().back().defaultButton, 1);
    TestUi().ExpectMessage(41007, platform::kYes);
    EXPECT_EQ(context.CheckInstallFolder(root), 1);
    context.updateMode = true;
    context.previousFolder = root + "/";
    EXPECT_EQ(context.CheckInstallFolder(root), 1);
}

TEST_F(FolderCheckTest, RefusalsNameTheFolder)
{
    WriteFileBytes(root + "/file", "x");
    struct Case {
        std::string path;
        int message;
    } cases[] = {
        {"Programs/App", 41054},
        {root + "/file", 41030},
        {root + "/file/App", 41045},
        {root + "/" + std::string(5000, 'n'), 41054},
    };
    for (const Case& c : cases) {
        TestUi().ExpectMessage(c.message);
        EXPECT_EQ(context.CheckInstallFolder(c.path), 0) << c.path;
    }
}

TEST_F(FolderCheckTest, UnwritableParentGivesTheRightsMessage)
{
    const std::string parent = MakeTestFolder("disk/locked");
    chmod(parent.c_str(), 0555);
    // Root writes anywhere: the check runs as an ordinary user then.
    const uid_t user = geteuid();
    if (user == 0 && seteuid(65534) != 0) {
        GTEST_SKIP() << "root cannot act as another user here, so no folder refuses it";
    }
    context.freeDiskKB = [](const std::string&) { return int64_t(1) << 30; };
    TestUi().ExpectMessage(41031);
    const int result = context.CheckInstallFolder(parent + "/App");
    if (user == 0) {
        ASSERT_EQ(seteuid(0), 0);
    }
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(PathExists(parent + "/App"));
    chmod(parent.c_str(), 0755);
}

TEST_F(FolderCheckTest, SpaceIsCheckedWithAMarginIn64Bits)
{
    context.script.size = 100000000;
    context.freeDiskKB = [](const std::string&) { return int64_t(97000); };
    TestUi().ExpectMessage(41008);
    EXPECT_EQ(context.CheckInstallFolder(root + "/App"), 0);
    context.freeDiskKB = [](const std::string&) { return int64_t(122070); };
    EXPECT_EQ(context.CheckInstallFolder(root + "/App"), 1);

    // 4 GB needs 5,000,000 KB and more: the old 32-bit product wrapped to almost nothing.
    context.script.size = 4000000000;
    context.freeDiskKB = [](const std::string&) { return int64_t(1000000); };
    TestUi().ExpectMessage(41008);
    EXPECT_EQ(context.CheckInstallFolder(root + "/Big"), 0);

    context.freeDiskKB = [](const std::string&) { return int64_t(-1); };
    TestUi().ExpectMessage(41032);
    EXPECT_EQ(context.CheckInstallFolder(root + "/App"), 0);
}

TEST_F(FolderCheckTest, WarningConfirmsTheFolder)
{
    context.script.Value(kWarnDirCond) = "a,A,==";
    context.script.Value(kWarnDir) = "Attention";
    TestUi().ExpectMessageText("Attention", platform::kNo);
    EXPECT_EQ(context.CheckInstallFolder(root), 0);
    TestUi().ExpectMessageText("Attention", platform::kYes);
    EXPECT_EQ(context.CheckInstallFolder(root), 1);  // no 41007 after the warning
}

TEST_F(FolderCheckTest, KillDirsStaysInsideTheFolder)
{
    const std::string outside = MakeTestFolder("disk-outside");
    MakeTestFolder("disk/app/old/sub");
    MakeTestFolder("disk/app/keep");
    context.script.List(kKillDirs) = {"old", "/etc", "..", "keep/../..", "\\", "..\\disk-outside"};
    context.KillDirs(root + "/app");
    EXPECT_FALSE(PathExists(root + "/app/old"));
    EXPECT_TRUE(PathExists(root + "/app/keep"));
    EXPECT_TRUE(PathExists(outside));
    EXPECT_EQ(context.debugLines.size(), 5u);
}

struct RecordingProgress : CInstallProgress {
    void SetStatus(int) override { }
    void SetFile(const std::string& path, int number) override
    {
        files.push_back(std::to_string(number) + path);
    }
    void SetFolder(const std::string&) override { }
    void SetPercent(int percent) override { percents.push_back(percent); }
    std::vector<std::string> files;
    std::vector<int> percents;
};

TEST_F(FolderCheckTest, CreateFilesWritesBlocksAndLeavesExistingFiles)
{
    context.dstPath = root;
    MakeTestFolder("disk/sub");
    WriteFileBytes(root + "/old.dat", "keep");
    context.script.List(kCreateFiles) = {"data.dat,\\,70", "old.dat,,5", "s.dat,sub,0"};
    RecordingProgress progress;
    EXPECT_EQ(context.CreateFiles(progress), 1);
    struct stat st { };
    ASSERT_EQ(stat((root + "/data.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 65536 + 4464);
    EXPECT_EQ(st.st_mode & 0022, 0u);
    EXPECT_EQ(norvale::testing::ReadFileBytes(root + "/old.dat"), "keep");
    ASSERT_EQ(stat((root + "/sub/s.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(progress.files, (std::vector<std::string>{"40023data.dat", "40023s.dat"}));
    EXPECT_EQ(progress.percents, (std::vector<int>{0, 100, 100}));

    context.script.List(kCreateFiles) = {"x.dat,missing,1"};
    EXPECT_EQ(context.CreateFiles(progress), 0);
}

}  // namespace
