#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "install/CInstallContext.h"
#include "install/CInstallProgress.h"
#include "install/CUninstallLog.h"
#include "install/InstallFiles.h"
#include "install/ScriptSections.h"
#include "install/StagingFolder.h"
#include "install/pages/CDiskState.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::PathExists;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

struct QuietProgress : CInstallProgress {
    void SetStatus(int) override { }
    void SetFile(const std::string&, int) override { }
    void SetFolder(const std::string&) override { }
    void SetPercent(int percent) override { last = percent; }
    int last = -1;
};

// Every file below a folder with its content, by path relative to it.
std::map<std::string, std::string> Tree(const std::string& folder)
{
    std::vector<std::string> files;
    ListFilesRecursive(folder, files);
    std::map<std::string, std::string> tree;
    for (const std::string& f : files)
        tree[f.substr(folder.size() + 1)] = ReadFileBytes(f);
    return tree;
}

// Names beside the folder that are not the folder itself.
std::vector<std::string> Leftovers(const std::string& parent)
{
    std::vector<std::string> names;
    ListFilesRecursive(parent, names);
    std::vector<std::string> left;
    for (const std::string& n : names) {
        if (n.find(".norvale-staging-") != std::string::npos)
            left.push_back(n);
    }
    return left;
}

struct CopyEngineTest : ::testing::Test {
    CopyEngineTest()
        : context(platform::InstallScope::PerUser)
    {
        root = MakeTestFolder("copy");
        source = root + "/source";
        MakeTestFolder("copy/source");
        MakeTestFolder("copy/source/lib");
        dst = root + "/prefix/Salaires";
        context.srcPath = source + "/";
        context.dstPath = dst;
        context.freeDiskKB = [](const std::string&) { return int64_t{1} << 40; };
        context.script.Value(kUninstallFile) = "INSTALL.LOG";
    }
    // A release: a program, a library in a sub-folder and an example kept once edited.
    void Release(const std::string& version)
    {
        WriteFileBytes(source + "/salaires", "program " + version);
        chmod((source + "/salaires").c_str(), 0755);
        WriteFileBytes(source + "/lib/libpay.so", std::string(200000, 'a') + version);
        WriteFileBytes(source + "/exemple.sal", "example " + version);
        context.script.List(kFiles) = {"salaires", "lib/libpay.so,lib/", "exemple.sal,,N"};
    }
    int Copy()
    {
        QuietProgress progress;
        std::unique_ptr<CUninstallLog> log;
        return context.CopyFiles(progress, log);
    }
    std::map<std::string, std::string> Expected(const std::string& version, const std::string& example)
    {
        return {{"INSTALL.LOG", ReadFileBytes(dst + "/INSTALL.LOG")},
                {"exemple.sal", example},
                {"lib/libpay.so", std::string(200000, 'a') + version},
                {"notes.txt", "mine"},
                {"salaires", "program " + version}};
    }
    bool ExchangeWorks()
    {
        StagingFolder probe;
        return probe.Begin(root + "/probe");
    }

    CInstallContext context;
    std::string root, source, dst;
};

TEST_F(CopyEngineTest, UpdateReplacesProgramFilesAndKeepsTheUsersFiles)
{
    Release("7.1.41");
    ASSERT_EQ(Copy(), 1);
    EXPECT_TRUE(PathExists(dst + "/INSTALL.LOG"));
    struct stat st { };
    ASSERT_EQ(stat((dst + "/salaires").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    ASSERT_EQ(stat((dst + "/exemple.sal").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);

    WriteFileBytes(dst + "/notes.txt", "mine");
    WriteFileBytes(dst + "/exemple.sal", "edited");
    struct stat mine { };
    ASSERT_EQ(stat((dst + "/notes.txt").c_str(), &mine), 0);
    Release("7.1.42");
    ASSERT_EQ(Copy(), 1);
    EXPECT_EQ(Tree(dst), Expected("7.1.42", "edited"));
    struct stat after { };
    ASSERT_EQ(stat((dst + "/notes.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, mine.st_ino);  // the same file, not a copy
    EXPECT_TRUE(Leftovers(root + "/prefix").empty());
}

TEST_F(CopyEngineTest, FailedCopyLeavesTheOldInstallationWhole)
{
    Release("7.1.41");
    ASSERT_EQ(Copy(), 1);
    WriteFileBytes(dst + "/notes.txt", "mine");
    const auto before = Tree(dst);
    Release("7.1.42");
    // A source that opens but cannot be read (a folder, its size given).
    context.script.List(kFiles).push_back("lib,other/,,,10");
    TestUi().ExpectMessage(41003);
    EXPECT_EQ(Copy(), 3);
    EXPECT_EQ(Tree(dst), before);
    EXPECT_TRUE(Leftovers(root + "/prefix").empty());

    context.script.List(kFiles).push_back("missing.txt");
    TestUi().ExpectMessageText("missing.txt");
    EXPECT_EQ(Copy(), 2);
    EXPECT_EQ(Tree(dst), before);
}

TEST_F(CopyEngineTest, KilledAtAnyPointLeavesOneWholeRelease)
{
    if (!ExchangeWorks())
        GTEST_SKIP() << "this file system does not exchange folders";
    Release("7.1.41");
    ASSERT_EQ(Copy(), 1);
    WriteFileBytes(dst + "/notes.txt", "mine");
    WriteFileBytes(dst + "/exemple.sal", "edited");
    const auto old = Tree(dst);
    struct Point {
        const char* name;
        int count;
    } points[] = {{"file", 1}, {"file", 2}, {"block", 2}, {"swap", 1}, {"swapped", 1}};
    for (const Point& p : points) {
        Release("7.1.42");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            context.faultPoint = [&](const std::string& point) {
                if (point == p.name && ++seen == p.count)
                    raise(SIGKILL);
            };
            Copy();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << p.name << p.count;
        const auto now = Tree(dst);
        if (std::string(p.name) == "swapped")
            EXPECT_EQ(now.at("salaires"), "program 7.1.42");
        else
            EXPECT_EQ(now, old) << p.name << p.count;

        ASSERT_EQ(Copy(), 1);
        EXPECT_EQ(Tree(dst), Expected("7.1.42", "edited")) << p.name << p.count;
        EXPECT_TRUE(Leftovers(root + "/prefix").empty()) << p.name << p.count;
        // Back to the old release for the next point.
        Release("7.1.41");
        context.script.List(kFiles) = {"salaires", "lib/libpay.so,lib/"};
        ASSERT_EQ(Copy(), 1);
    }
}

TEST_F(CopyEngineTest, SpaceIsCheckedWithItsMargin)
{
    MakeTestFolder("copy/prefix");
    MakeTestFolder("copy/prefix/Salaires");
    WriteFileBytes(dst + "/old.bin", std::string(1000, 'x'));
    // Never below 0 at any step: the larger existing file counts 0, not -500.
    context.script.List(kFiles) = {"old.bin,,,,500", "big.bin,,,,10000000"};
    context.script.List(kCreateFiles) = {"log.dat,\\,1"};
    EXPECT_EQ(context.NeededBytes(), 10001000);
    context.script.List(kFiles) = {"big.bin,,,,10000000"};
    context.script.List(kCreateFiles).clear();
    context.targetRoot = "/disk";
    context.freeDiskKB = [](const std::string&) { return int64_t{12206}; };
    TestUi().ExpectMessageText("11.9 Mo");
    EXPECT_EQ(Copy(), 0);
    EXPECT_EQ(TestUi().Boxes().back().stringNumber, 41037);

    context.script.List(kCreateFiles) = {"bad,line"};
    context.freeDiskKB = [](const std::string&) { return int64_t{12207}; };
    EXPECT_EQ(Copy(), 0);
}

// A set split over two folders, each with its label: the second is asked
// for while it is missing, found beside the first once it is there, and
// giving it up leaves the old installation as it was.
TEST_F(CopyEngineTest, SetOnTwoMediaAsksForTheSecond)
{
    const std::string set = MakeTestFolder("copy/set");
    MakeTestFolder("copy/set/disk1");
    WriteFileBytes(set + "/disk1/DISK1", "Salaires 1");
    WriteFileBytes(set + "/disk1/salaires", "program");
    const auto makeSecond = [set] {
        MakeTestFolder("copy/set/disk2");
        WriteFileBytes(set + "/disk2/DISK2", "Salaires 2\r\n");
        WriteFileBytes(set + "/disk2/libpay.so", std::string(70000, 'b'));
    };
    context.script.Value(kDiskId) = "Salaires %s";
    context.script.List(kFiles) = {"#1", "salaires", "#2", "libpay.so,lib/"};
    context.srcPath = set + "/disk1/";

    // Refused, then given up: the run ends and nothing is installed.
    TestUi().ExpectDialog(131, platform::kCancel, [set](platform::DialogState& s) {
        EXPECT_NE(dynamic_cast<CDiskState&>(s).text.find("\"Salaires 2\""), std::string::npos);
    });
    TestUi().ExpectMessage(40020, platform::kNo);
    TestUi().ExpectDialog(131, platform::kCancel);
    TestUi().ExpectMessage(40020, platform::kYes);
    EXPECT_EQ(Copy(), 2);
    EXPECT_FALSE(PathExists(dst + "/salaires"));

    // Put in while the question shows: the copy goes on from it.
    context.srcPath = set + "/disk1/";
    TestUi().ExpectDialog(131, platform::kOk, [makeSecond](platform::DialogState&) { makeSecond(); });
    QuietProgress progress;
    std::unique_ptr<CUninstallLog> log;
    ASSERT_EQ(context.CopyFiles(progress, log), 1);
    EXPECT_EQ(context.diskCount, 2);
    EXPECT_EQ(context.srcPath, set + "/disk2/");
    EXPECT_EQ(progress.last, 100);
    EXPECT_EQ(ReadFileBytes(dst + "/salaires"), "program");
    EXPECT_EQ(ReadFileBytes(dst + "/lib/libpay.so"), std::string(70000, 'b'));

    // A wrong label is not the disk.
    WriteFileBytes(set + "/disk2/DISK2", "Salaires 3");
    context.srcPath = set + "/disk1/";
    TestUi().ExpectDialog(131, platform::kCancel);
    TestUi().ExpectMessage(40020, platform::kYes);
    EXPECT_EQ(Copy(), 2);
}

}  // namespace
