#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "install/CInstallContext.h"
#include "install/CUninstallLog.h"
#include "install/CUninstallRun.h"
#include "install/InstallText.h"
#include "platform/Registry.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestData.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::PathExists;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestRoot;
using norvale::testing::WriteFileBytes;
using platform::Registry;
using platform::RegRoot;

// Every path below the folder, sorted, links not followed.
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> paths;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A script that writes every record: plain, U, C and C+U files, a disk
// marker, forced deletes, registry lines, a two-line message with a
// backslash, commands, two icons in one folder and a service.
void FillEveryRecord(CInstallContext& context)
{
    CInstallScript& s = context.script;
    s.Value(kVersion) = "7.1.41/F";
    s.Value(kProductName) = "Salaires %VERSION";
    s.List(kStrings) = {"KEEP = \"1\""};
    s.List(kFiles) = {"#1",
                      "a.txt,,N,,1",
                      "u.txt,,U",
                      "shared.so,Lib\\,C",
                      "cu.so,,CU",
                      "bin\\prog,bin\\,,,9",
                      "doc.pdf,%DSTPATH%Doc\\Guide.pdf"};
    s.List(kForceDelete) = {"%DSTPATH%cache.dat"};
    s.List(kRegistryUninstall) = {"HKLM,Software\\Norvale\\Salaires",
                                  "HKCU,Software\\Norvale\\Salaires,Last"};
    s.Value(kUninstallMessage) = "Ligne 1\nLigne \\2\n";
    s.Value(kUninstallMessageCond) = "%KEEP%,1,==";
    s.List(kUninstallCommands) = {"cmd %VERSION"};
    s.List(kUninstallCommandsCond) = {"%KEEP%,1,==", "%DSTPATH%tool --x", "odd"};
}

std::string WriteEveryRecord(const std::string& dst)
{
    CInstallContext context(platform::InstallScope::PerUser);
    context.dstPath = dst;
    context.srcPath = "/media/setup/";
    FillEveryRecord(context);
    std::string path;
    {
        CUninstallLog log("INSTALL.LOG", dst + "/");
        path = log.Path();
        context.WriteUninstallInfo(log);
        const std::string menu = dst + "/menu/Norvale";
        log.LogPath(menu + "/a.desktop");
        log.AddFolder(menu);
        log.LogPath(menu + "/b.desktop");
        log.AddFolder(menu);
        log.LogService("svc");
    }
    return path;
}

TEST(UninstallLogTest, GoldenFileOfEveryRecord)
{
    const std::string dst = MakeTestFolder("App");
    const std::string path = WriteEveryRecord(dst);
    EXPECT_EQ(path, dst + "/INSTALL.LOG");
    std::string bytes = ReadFileBytes(path);
    ReplaceAll(bytes, dst, "@DST@");
    ReplaceAll(bytes, TestRoot(), "@ROOT@");
    const std::string goldenPath = std::string(kTestDataFolder) + "/uninstall-golden.log";
    if (std::getenv("NORVALE_UPDATE_GOLDEN"))
        WriteFileBytes(goldenPath, bytes);
    EXPECT_EQ(bytes, ReadFileBytes(goldenPath));
}

TEST(UninstallLogTest, ReaderReadsTheWritersRecords)
{
    const std::string dst = MakeTestFolder("App");
    const std::vector<LogRecord> records = ParseUninstallLog(ReadFileBytes(WriteEveryRecord(dst)));
    std::string kinds;
    for (const LogRecord& r : records)
        kinds += r.kind;
    EXPECT_EQ(kinds, "DDEDDDXXCMRLFPABDDGZZZ");
    EXPECT_EQ(records[8].text, "\"1\", " + dst);
    EXPECT_EQ(records[9].text, "Ligne 1\nLigne \\2\n");
    EXPECT_EQ(records[11].text, "F");
    EXPECT_EQ(records[18].text, "svc");
    EXPECT_EQ(records.back().text, dst + "/menu/Norvale");
    EXPECT_EQ(ParseUninstallLog("junk\n.\n.Dx\\\n.Ma\\qb").size(), 2u);
    EXPECT_EQ(ParseUninstallLog(".Dx\\").front().text, "x\\");
}

TEST(UninstallLogTest, NameWithASeparatorIsThePathAndAnUnopenableLogWritesNothing)
{
    const std::string folder = MakeTestFolder("logs");
    {
        CUninstallLog log(folder + "/Setup.log", "/ignored");
        EXPECT_TRUE(log.IsOpen());
        log.AddFolder("/x");
    }
    EXPECT_EQ(ReadFileBytes(folder + "/Setup.log"), ".D" + folder + "/Setup.log\r\n.Z/x\r\n");
    CUninstallLog none("INSTALL.LOG", folder + "/missing");
    EXPECT_FALSE(none.IsOpen());
    none.LogPath("/x");
    none.AddFolder("/y");
    none.Close();
}

// An installation the test lays out by hand, with the log it leaves.
struct InstalledTree {
    InstalledTree()
    {
        prefix = MakeTestFolder("prefix");
        outside = MakeTestFolder("outside");
        MakeTestFolder("prefix/apps");
        WriteFileBytes(outside + "/target.txt", "t");
        WriteFileBytes(prefix + "/apps/other.desktop", "not ours");
        before = Listing(prefix);

        CInstallContext context(platform::InstallScope::PerUser);
        context.script.size = 1;
        dst = prefix + "/opt/Norvale/App";
        EXPECT_EQ(context.CheckInstallFolder(dst), 1);
        MakeTestFolder("prefix/opt/Norvale/App/bin");
        MakeTestFolder("prefix/apps/Norvale");
        for (const char* name : {"/bin/prog", "/a.txt", "/.hidden"})
            WriteFileBytes(dst + name, "x");
        WriteFileBytes(prefix + "/apps/Norvale/s.desktop", "d");
        EXPECT_EQ(symlink((outside + "/target.txt").c_str(), (dst + "/link").c_str()), 0);
        Registry::CreateKey(RegRoot::LocalMachine, "Software\\Norvale\\Salaires\\Setup");
        Registry::SetString(RegRoot::LocalMachine, "Software\\Norvale\\Salaires\\Setup", "InstallDir",
                            dst + "/");
        Registry::CreateKey(RegRoot::CurrentUser, "Software\\Norvale");
        Registry::SetString(RegRoot::CurrentUser, "Software\\Norvale", "Keep", "k");
        Registry::SetString(RegRoot::CurrentUser, "Software\\Norvale", "Last", "l");

        CUninstallLog log("INSTALL.LOG", dst);
        logPath = log.Path();
        for (const std::string& folder : context.createdFolders)
            log.AddFolder(folder);
        for (const char* name : {"/bin/prog", "/a.txt", "/.hidden", "/link"})
            log.LogPath(dst + name);
        log.LogPath(prefix + "/apps/Norvale/s.desktop");
        log.AddFolder(dst + "/bin");
        log.AddFolder(prefix + "/apps/Norvale");
        log.LogPath(outside + "/target.txt");
        log.LogPath(dst + "/../../../outside/target.txt");
        log.LogRegistry("HKLM,Software\\Norvale\\Salaires");
        log.LogRegistry("HKCU,Software\\Norvale,Last");
        log.LogInstallFolder(dst);
    }
    std::string prefix, outside, dst, logPath;
    std::vector<std::string> before;
};

TEST(UninstallRunTest, RemovesTheTreeAndLeavesTheDiskAsBefore)
{
    InstalledTree tree;
    CUninstallRun run(tree.logPath, {tree.prefix + "/apps"});
    ASSERT_EQ(run.Load(), CUninstallRun::kDone);
    EXPECT_EQ(run.InstallFolder(), tree.dst);
    EXPECT_EQ(run.Run(), CUninstallRun::kDone);
    EXPECT_EQ(Listing(tree.prefix), tree.before);
    EXPECT_TRUE(PathExists(tree.outside + "/target.txt"));
    EXPECT_FALSE(Registry::KeyExists(RegRoot::LocalMachine, "Software\\Norvale\\Salaires"));
    EXPECT_TRUE(Registry::KeyExists(RegRoot::LocalMachine, "Software\\Norvale"));
    EXPECT_FALSE(Registry::GetValue(RegRoot::CurrentUser, "Software\\Norvale", "Last"));
    EXPECT_TRUE(Registry::GetValue(RegRoot::CurrentUser, "Software\\Norvale", "Keep"));
    EXPECT_EQ(run.Left(), (std::vector<std::string>{tree.outside + "/target.txt",
                                                    tree.dst + "/../../../outside/target.txt"}));
}

TEST(UninstallRunTest, RefusesALogOthersMayWrite)
{
    InstalledTree tree;
    ASSERT_EQ(chmod(tree.logPath.c_str(), 0664), 0);
    CUninstallRun run(tree.logPath, {});
    EXPECT_EQ(run.Load(), CUninstallRun::kRefused);
    EXPECT_EQ(run.Run(), CUninstallRun::kRefused);
    EXPECT_TRUE(PathExists(tree.dst + "/a.txt"));

    ASSERT_EQ(chmod(tree.logPath.c_str(), 0644), 0);
    ASSERT_EQ(chmod(tree.dst.c_str(), 0777), 0);
    EXPECT_EQ(CUninstallRun(tree.logPath, {}).Load(), CUninstallRun::kRefused);
    ASSERT_EQ(chmod(tree.dst.c_str(), 0755), 0);
    EXPECT_EQ(CUninstallRun(tree.dst + "/none.log", {}).Load(), CUninstallRun::kUnreadable);
}

TEST(UninstallRunTest, NeverPassesThroughALinkedFolder)
{
    InstalledTree tree;
    const std::string victim = MakeTestFolder("victim");
    WriteFileBytes(victim + "/precious", "p");
    ASSERT_EQ(symlink(victim.c_str(), (tree.dst + "/via").c_str()), 0);
    {
        CUninstallLog log("INSTALL.LOG", tree.dst);
        log.LogPath(tree.dst + "/via/precious");
        log.LogRegistry("HKLM,Software\\Norvale\\Salaires");
        log.LogInstallFolder(tree.dst);
    }
    CUninstallRun run(tree.logPath, {});
    ASSERT_EQ(run.Load(), CUninstallRun::kDone);
    run.Run();
    EXPECT_TRUE(PathExists(victim + "/precious"));
}

// A name is used up to its first NUL: one holding a NUL is refused, so that
// no ".." stands behind the cut where the checks did not see it.
TEST(UninstallRunTest, NamesHoldingANulAreRefused)
{
    InstalledTree tree;
    std::string up;
    for (int i = 0; i < 4; ++i)
        up += std::string("/..") + '\0';
    const std::string name = tree.dst + up + "/outside/target.txt";
    WriteFileBytes(tree.logPath, ReadFileBytes(tree.logPath) + ".D" + name + "\r\n");
    CUninstallRun run(tree.logPath, {});
    ASSERT_EQ(run.Load(), CUninstallRun::kDone);
    run.Run();
    EXPECT_TRUE(PathExists(tree.outside + "/target.txt"));
    EXPECT_EQ(std::count(run.Left().begin(), run.Left().end(), name), 1);
    EXPECT_FALSE(IsPlainAbsolutePath("/inst/a" + std::string(1, '\0')));
}

TEST(UninstallRunTest, SharedFilesGoWhenTheirCountEnds)
{
    const std::string common = MakeTestFolder("common");
    const std::string dst = MakeTestFolder("shared-app");
    for (const char* name : {"/one.so", "/two.so", "/uncounted.so"})
        WriteFileBytes(common + name, "x");
    Registry::CreateKey(RegRoot::LocalMachine, kSharedDllsKey);
    Registry::SetDword(RegRoot::LocalMachine, kSharedDllsKey, common + "/one.so", 1);
    Registry::SetDword(RegRoot::LocalMachine, kSharedDllsKey, common + "/two.so", 2);
    Registry::CreateKey(RegRoot::LocalMachine, "Software\\Norvale\\Shared\\Setup");
    Registry::SetString(RegRoot::LocalMachine, "Software\\Norvale\\Shared\\Setup", "InstallDir", dst);
    std::string logPath;
    {
        CUninstallLog log("INSTALL.LOG", dst);
        logPath = log.Path();
        for (const char* name : {"/one.so", "/two.so", "/uncounted.so"})
            log.LogSharedFile(common + name, std::string());
        log.LogRegistry("HKLM,Software\\Norvale\\Shared");
        log.LogInstallFolder(dst);
    }
    CUninstallRun run(logPath, {common});
    ASSERT_EQ(run.Load(), CUninstallRun::kDone);
    run.Run();
    EXPECT_FALSE(PathExists(common + "/one.so"));
    EXPECT_FALSE(Registry::GetValue(RegRoot::LocalMachine, kSharedDllsKey, common + "/one.so"));
    EXPECT_TRUE(PathExists(common + "/two.so"));
    EXPECT_EQ(Registry::GetDword(RegRoot::LocalMachine, kSharedDllsKey, common + "/two.so"), 1u);
    EXPECT_TRUE(PathExists(common + "/uncounted.so"));
    EXPECT_FALSE(PathExists(dst));
}

// The log decides nothing about where it may delete: its folder must be the
// one the installation recorded, and a log cut before that record is damage.
TEST(UninstallRunTest, DeletesOnlyInTheRecordedInstallationFolder)
{
    InstalledTree tree;
    const std::string home = norvale::testing::TestRoot() + "/home";
    MakeTestFolder("home/.ssh");
    WriteFileBytes(home + "/.ssh/authorized_keys", "k");
    const std::string whole = ReadFileBytes(tree.logPath);
    const std::string keys = ".D" + home + "/.ssh/authorized_keys\r\n";
    const std::string product = ".XHKLM,Software\\Norvale\\Salaires\r\n";
    const struct {
        const char* what;
        std::string log;
    } damaged[] = {
        {"cut before its folder", whole.substr(0, whole.find(".F"))},
        {"another folder", keys + product + ".F" + home + "\r\n"},
        {"a relative folder", keys + product + ".Fopt/Norvale/App\r\n"},
        {"no product key", keys + ".F" + tree.dst + "\r\n"},
    };
    for (const auto& c : damaged) {
        WriteFileBytes(tree.logPath, c.log);
        CUninstallRun run(tree.logPath, {});
        EXPECT_EQ(run.Load(), CUninstallRun::kDamaged) << c.what;
        EXPECT_EQ(run.Run(), CUninstallRun::kDamaged) << c.what;
        EXPECT_TRUE(PathExists(tree.dst + "/a.txt")) << c.what;
    }
    // Another installation folder in the registry, or the home folder itself.
    WriteFileBytes(tree.logPath, whole);
    Registry::SetString(RegRoot::LocalMachine, "Software\\Norvale\\Salaires\\Setup", "InstallDir",
                        tree.prefix);
    EXPECT_EQ(CUninstallRun(tree.logPath, {}).Load(), CUninstallRun::kDamaged);
    Registry::SetString(RegRoot::LocalMachine, "Software\\Norvale\\Salaires\\Setup", "InstallDir", home);
    WriteFileBytes(home + "/INSTALL.LOG", keys + product + ".F" + home + "\r\n");
    CUninstallRun atHome(home + "/INSTALL.LOG", {});
    EXPECT_EQ(atHome.Load(), CUninstallRun::kDamaged);
    atHome.Run();
    EXPECT_TRUE(PathExists(home + "/.ssh/authorized_keys"));
}

TEST(UninstallRunTest, ReadsEveryLineEnd)
{
    for (const char* end : {"\n", "\r", "\r\r\n"}) {
        InstalledTree tree;
        std::string log = ReadFileBytes(tree.logPath);
        for (size_t at = 0; (at = log.find("\r\n", at)) != std::string::npos; at += std::strlen(end))
            log.replace(at, 2, end);
        WriteFileBytes(tree.logPath, log);
        CUninstallRun run(tree.logPath, {tree.prefix + "/apps"});
        ASSERT_EQ(run.Load(), CUninstallRun::kDone);
        run.Run();
        EXPECT_EQ(Listing(tree.prefix), tree.before);
    }
}

}  // namespace
