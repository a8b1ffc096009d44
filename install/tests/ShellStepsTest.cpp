#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "install/CUninstallLog.h"
#include "install/CUninstallRun.h"
#include "install/DesktopEntry.h"
#include "install/UninstallRecords.h"
#include "install/tests/InstallTestScript.h"
#include "platform/Registry.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::PathExists;
using norvale::testing::ReadFileBytes;
using norvale::testing::WriteFileBytes;
using platform::Registry;
using platform::RegRoot;

std::string Default(const std::string& key)
{
    return Registry::GetString(RegRoot::ClassesRoot, key, "").value_or("<none>");
}

TEST(ShellStepsTest, ExecArgumentsAreQuotedByTheDesktopRules)
{
    struct Case {
        const char* argument;
        const char* written;
    } cases[] = {
        {"/opt/App/salaires", "/opt/App/salaires"},
        {"/opt/My App/salaires", "\"/opt/My App/salaires\""},
        {"100%", "100%%"},
        {"a\"b", "\"a\\\\\"b\""},
        {"x\\y", "\"x\\\\\\\\y\""},
        {"$HOME", "\"\\\\$HOME\""},
        {"", "\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteExecArgument(c.argument), c.written) << c.argument;
}

TEST(ShellStepsTest, FileTypeKeysMimePackageAndLauncher)
{
    CInstallContext context(platform::InstallScope::PerUser);
    context.dstPath = "/opt/App";
    context.script.List(kRegisterExt) = {".xyz,XyzFile,Fichier Xyz,%DSTPATH%salaires,1,%1,0",
                                         ".dde,DdeFile,Dde,/opt/App/salaires,0,,1",
                                         ".pkg,PkgFile,Paquet,/opt/App/lib.so,1,,0", ".bad,Bad"};
    const std::string logFolder = MakeTestFolder("log");
    {
        CUninstallLog log("INSTALL.LOG", logFolder);
        context.RegisterExtensions(&log);
    }
    EXPECT_EQ(Default(".xyz"), "XyzFile");
    EXPECT_EQ(Default("XyzFile"), "Fichier Xyz");
    EXPECT_EQ(Default("XyzFile\\DefaultIcon"), "/opt/App/salaires,1");
    EXPECT_EQ(Default("XyzFile\\shell\\open\\command"), "\"/opt/App/salaires\" \"%1\"");
    EXPECT_FALSE(Registry::KeyExists(RegRoot::ClassesRoot, "XyzFile\\shell\\open\\ddeexec"));
    EXPECT_EQ(Default("DdeFile\\shell\\open\\command"), "\"/opt/App/salaires\" \"%1\"");
    EXPECT_FALSE(Registry::KeyExists(RegRoot::ClassesRoot, ".bad"));

    const std::string mime = platform::MimeFolder(platform::InstallScope::PerUser);
    const std::string package = ReadFileBytes(mime + "/packages/norvale-XyzFile.xml");
    EXPECT_NE(package.find("<mime-type type=\"application/x-norvale-xyzfile\">"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.xyz\"/>"), std::string::npos);
    const std::string launcher = ReadFileBytes(platform::ApplicationsFolder(platform::InstallScope::PerUser) +
                                               "/norvale-XyzFile.desktop");
    EXPECT_NE(launcher.find("Exec=/opt/App/salaires %f\n"), std::string::npos);
    EXPECT_NE(launcher.find("MimeType=application/x-norvale-xyzfile;\n"), std::string::npos);
    EXPECT_NE(launcher.find("NoDisplay=true\n"), std::string::npos);
    // A type without an open command is typed and has no launcher.
    EXPECT_NE(ReadFileBytes(mime + "/packages/norvale-PkgFile.xml").find("*.pkg"), std::string::npos);
    EXPECT_FALSE(norvale::testing::PathExists(platform::ApplicationsFolder(platform::InstallScope::PerUser) +
                                              "/norvale-PkgFile.desktop"));

    // The log, three packages and two launchers; the folders made, down to both.
    std::string deletes;
    std::vector<std::string> folders;
    for (const LogRecord& r : ParseUninstallLog(ReadFileBytes(logFolder + "/INSTALL.LOG"))) {
        if (r.kind == 'D')
            deletes += "D";
        else if (r.kind == 'Z')
            folders.push_back(r.text);
    }
    EXPECT_EQ(deletes, "DDDDDD");
    ASSERT_GE(folders.size(), 2u);
    EXPECT_EQ(folders[folders.size() - 2], mime + "/packages");
    EXPECT_EQ(folders.back(), platform::ApplicationsFolder(platform::InstallScope::PerUser));
}

TEST(ShellStepsTest, RegistrySectionWritesLinesAndSetupVersions)
{
    CInstallContext context(platform::InstallScope::PerUser);
    context.script.Value(kVersion) = "7.1.41/F";
    context.installedVersion = "7.1.40/F";
    context.script.List(kStrings) = {"TOBRREG = Software\\Norvale\\Salaires"};
    context.script.List(kRegistry) = {"HKLM,%TOBRREG%\\Setup,Language,string,F"};
    context.WriteRegistry();
    const std::string setup = "Software\\Norvale\\Salaires\\Setup";
    EXPECT_EQ(Registry::GetString(RegRoot::LocalMachine, setup, "Language"), "F");
    EXPECT_EQ(Registry::GetString(RegRoot::LocalMachine, setup, "Version"), "7.1.41/F");
    EXPECT_EQ(Registry::GetString(RegRoot::LocalMachine, setup, "PreviousVersion"), "7.1.40/F");

    CInstallContext over(platform::InstallScope::PerUser);
    over.script.List(kStrings) = {"TOBRREG = Software\\Norvale\\Other"};
    over.script.SetFlag(kInstallOver, true);
    over.script.Value(kVersion) = "1.0.0/F";
    over.WriteRegistry();
    EXPECT_FALSE(Registry::GetValue(RegRoot::LocalMachine, "Software\\Norvale\\Other\\Setup", "Version"));
}

TEST(ShellStepsTest, ReadRegistryDefinesVariablesOrKeepsTheError)
{
    CInstallContext context(platform::InstallScope::PerUser);
    Registry::CreateKey(RegRoot::CurrentUser, "Software\\P");
    Registry::SetString(RegRoot::CurrentUser, "Software\\P", "Dir", "/p");
    context.script.List(kReadRegistry) = {"PDIR = HKCU,Software\\P,Dir", "",       "no P",
                                          "QDIR = HKCU,Software\\Q,Dir", "\"/q\"", "no Q",
                                          "RDIR = HKCU,Software\\R,Dir", "",       "Installez d'abord R"};
    EXPECT_FALSE(context.ReadRegistrySection());
    EXPECT_EQ(context.errorText, "Installez d'abord R");
    std::string text = "%PDIR%|%QDIR%|%RDIR%";
    context.ExpandVariables(text);
    EXPECT_EQ(text, "/p|/q|");
}

TEST(ShellStepsTest, SharedCountsRiseOutsideUpdates)
{
    CInstallContext context(platform::InstallScope::PerUser);
    const std::string file = "/opt/Common/a.so";
    context.CountSharedFile(file, false);
    EXPECT_EQ(Registry::GetDword(RegRoot::LocalMachine, kSharedDllsKey, file), 1u);
    Registry::SetDword(RegRoot::LocalMachine, kSharedDllsKey, file, 2);
    context.CountSharedFile(file, true);
    EXPECT_EQ(Registry::GetDword(RegRoot::LocalMachine, kSharedDllsKey, file), 3u);
    context.updateMode = true;
    Registry::SetDword(RegRoot::LocalMachine, kSharedDllsKey, file, 2);
    context.CountSharedFile(file, true);
    EXPECT_EQ(Registry::GetDword(RegRoot::LocalMachine, kSharedDllsKey, file), 2u);
}

TEST(ShellStepsTest, MenuItemsAreLaunchersInTheirFolders)
{
    CInstallContext context(platform::InstallScope::PerUser);
    const std::string app = MakeTestFolder("opt/App");
    WriteFileBytes(app + "/salaires", "#!/bin/sh\n");
    chmod((app + "/salaires").c_str(), 0755);
    WriteFileBytes(app + "/Lisezmoi.txt", "doc");
    const std::string logFolder = MakeTestFolder("log");
    {
        CUninstallLog log("INSTALL.LOG", logFolder);
        context.CreateMenuItem("Norvale\\Salaires\\Salaires 7," + app + "/salaires," + app, &log);
        context.CreateMenuItem("Norvale\\Salaires\\Lisez-moi," + app + "/Lisezmoi.txt", &log);
    }
    const std::string menu =
        platform::ApplicationsFolder(platform::InstallScope::PerUser) + "/Norvale/Salaires";
    const std::string launcher = menu + "/Salaires 7.desktop";
    struct stat st { };
    ASSERT_EQ(stat(launcher.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    const std::string text = ReadFileBytes(launcher);
    EXPECT_NE(text.find("Exec=" + app + "/salaires\n"), std::string::npos);
    EXPECT_NE(text.find("Path=" + app + "\n"), std::string::npos);
    EXPECT_NE(text.find("Icon=" + app + "/salaires.png\n"), std::string::npos);
    EXPECT_NE(text.find("Categories=Office;\n"), std::string::npos);
    char target[4096] = {};
    ASSERT_GT(readlink((menu + "/Lisez-moi").c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), app + "/Lisezmoi.txt");

    std::vector<std::string> folders;
    for (const LogRecord& r : ParseUninstallLog(ReadFileBytes(logFolder + "/INSTALL.LOG"))) {
        if (r.kind == 'Z')
            folders.push_back(r.text);
    }
    EXPECT_EQ(folders.back(), menu);  // once, though two items are in it

    context.DeleteMenuItem("Norvale\\Salaires\\Sal*");
    EXPECT_FALSE(PathExists(launcher));
    EXPECT_TRUE(PathExists(menu));  // the document link stays, so does the folder
}

TEST(ShellStepsTest, PartnerFolderFromItsUninstallCommand)
{
    CInstallContext context(platform::InstallScope::PerUser);
    const std::string partner = MakeTestFolder("Partner App");
    MakeTestFolder("Partner App/Data");
    WriteFileBytes(partner + "/Data/veskar.dat", "x");
    context.script.List(kVeskarUpdate) = {"Veskar", "Data", "veskar.dat"};
    EXPECT_EQ(context.FindPartnerFolder(), "");
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Veskar";
    Registry::CreateKey(RegRoot::LocalMachine, key);
    Registry::SetString(RegRoot::LocalMachine, key, "UninstallString",
                        "/opt/uninstall \"" + partner + "/install.log\"");
    EXPECT_EQ(context.FindPartnerFolder(), partner + "/Data");
    context.script.List(kVeskarUpdate)[2] = "missing.dat";
    EXPECT_EQ(context.FindPartnerFolder(), "");
}

}  // namespace
