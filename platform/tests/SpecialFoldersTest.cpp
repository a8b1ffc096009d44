#include "platform/SpecialFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/FileInfo.h"
#include "platform/NamedMutex.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "testsupport/TestRoot.h"

namespace {

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.rfind(prefix, 0) == 0;
}

TEST(SpecialFoldersTest, EveryLocationLiesBelowTheRoot)
{
    const std::string root = norvale::testing::TestRoot();
    EXPECT_EQ(platform::NorvaleRoot(), root);
    for (const std::string& folder :
         {platform::CommonAppDataFolder(), platform::PrivateTempFolder(), platform::RuntimeFolder(),
          platform::ProfileFolder(), platform::MachineFolder()}) {
        EXPECT_TRUE(StartsWith(folder, root + "/")) << folder;
        struct stat st { };
        ASSERT_EQ(stat(folder.c_str(), &st), 0) << folder;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0002, 0u) << folder << " is world-writable";
    }
}

// The installer's places lie below the root too, apart by scope, and are not
// created by asking for them: the installer records what it creates.
TEST(SpecialFoldersTest, InstallPlacesLieBelowTheRootByScope)
{
    using platform::InstallScope;
    const std::string root = norvale::testing::TestRoot();
    for (InstallScope scope : {InstallScope::PerUser, InstallScope::SystemWide}) {
        for (const std::string& folder : {platform::ProgramFilesFolder(scope), platform::FontsFolder(scope),
                                          platform::ApplicationsFolder(scope), platform::MimeFolder(scope),
                                          platform::IconsFolder(scope)}) {
            EXPECT_TRUE(StartsWith(folder, root + "/")) << folder;
            EXPECT_FALSE(std::ifstream(folder).good()) << folder;
        }
    }
    EXPECT_NE(platform::ProgramFilesFolder(InstallScope::PerUser),
              platform::ProgramFilesFolder(InstallScope::SystemWide));
    EXPECT_EQ(platform::FontsFolder(InstallScope::PerUser),
              platform::DesktopDataFolder(InstallScope::PerUser) + "/fonts");
    EXPECT_TRUE(StartsWith(platform::DocumentsFolder(), root + "/"));
    EXPECT_TRUE(StartsWith(platform::DesktopFolder(), root + "/"));
}

// Without NORVALE_ROOT, a user running a program of their own keeps the
// machine store below their data folder: a per-user installation could not
// write /var/lib/norvale. (Run as root, the system's store is the answer.)
TEST(SpecialFoldersTest, MachineStoreOfAUsersOwnProgramIsTheUsers)
{
    const std::string root = norvale::testing::TestRoot();
    const std::string saved = platform::NorvaleRoot();
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string savedData = data ? data : "";
    unsetenv("NORVALE_ROOT");
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    const std::string folder = platform::MachineFolder();
    setenv("NORVALE_ROOT", saved.c_str(), 1);
    if (data)
        setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(folder, geteuid() == 0 ? std::string("/var/lib/norvale") : root + "/data/norvale/machine");
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// The documents and desktop folders are the ones the desktop's settings name
// in the user's language; without settings or without the tool that reads
// them, the usual English names below home.
TEST(SpecialFoldersTest, UserFoldersFollowTheDesktopSettings)
{
    const std::string root = norvale::testing::TestRoot();
    const std::string home = root + "/user";
    std::filesystem::create_directories(root + "/german/.config");
    std::ofstream(root + "/german/.config/user-dirs.dirs")
        << "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
        << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    std::filesystem::create_directories(root + "/none/.config");
    std::filesystem::create_directories(root + "/empty-path");
    const std::string toolPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    ASSERT_FALSE(platform::Process::FindProgram("xdg-user-dir").empty()) << "xdg-user-dirs is not installed";
    const struct {
        const char* settings;
        std::string path;
        const char* documents;
        const char* desktop;
    } cases[] = {
        {"german", toolPath, "/Dokumente", "/Schreibtisch"},
        {"none", toolPath, "/Documents", "/Desktop"},
        {"german", root + "/empty-path", "/Documents", "/Desktop"},
    };
    for (const auto& c : cases) {
        const std::string config = root + "/" + c.settings + "/.config";
        const ScopedEnvironment environment({{"NORVALE_ROOT", nullptr},
                                             {"HOME", home.c_str()},
                                             {"XDG_CONFIG_HOME", config.c_str()},
                                             {"XDG_DOCUMENTS_DIR", nullptr},
                                             {"XDG_DESKTOP_DIR", nullptr},
                                             {"PATH", c.path.c_str()}});
        EXPECT_EQ(platform::DocumentsFolder(), home + c.documents) << c.settings << " " << c.path;
        EXPECT_EQ(platform::DesktopFolder(), home + c.desktop) << c.settings << " " << c.path;
    }
    EXPECT_EQ(platform::DocumentsFolder(), root + "/home/Documents");
}

// Tests that run in one process (the test program on its own, shuffled or
// repeated) each start on an empty root: whichever of these runs second
// would otherwise find the other's setting.
class FreshRootTest : public ::testing::TestWithParam<int> { };

TEST_P(FreshRootTest, EveryTestStartsOnItsOwnEmptyRoot)
{
    using platform::Registry;
    using platform::RegRoot;
    EXPECT_EQ(platform::NorvaleRoot(), norvale::testing::TestRoot());
    EXPECT_FALSE(Registry::KeyExists(RegRoot::CurrentUser, "Software\\Norvale\\Test"));
    ASSERT_TRUE(Registry::CreateKey(RegRoot::CurrentUser, "Software\\Norvale\\Test"));
}

INSTANTIATE_TEST_SUITE_P(Twice, FreshRootTest, ::testing::Values(1, 2));

TEST(SpecialFoldersTest, PrivateFoldersAreForTheUserOnly)
{
    for (const std::string& folder : {platform::PrivateTempFolder(), platform::RuntimeFolder()}) {
        chmod(folder.c_str(), 0755);  // a looser folder is narrowed again
        EXPECT_EQ(platform::PrivateTempFolder().empty(), false);
        EXPECT_EQ(platform::RuntimeFolder().empty(), false);
        struct stat st { };
        ASSERT_EQ(lstat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
}

TEST(SpecialFoldersTest, ProgramFolderHoldsTheRunningExecutable)
{
    const std::string exe = platform::ProgramPath();
    EXPECT_EQ(exe.substr(0, exe.rfind('/')), platform::ProgramFolder());
    EXPECT_EQ(access(exe.c_str(), X_OK), 0);
    EXPECT_NE(exe.find("platform_tests"), std::string::npos);
}

TEST(SpecialFoldersTest, NamesOfMachineAndUser)
{
    EXPECT_FALSE(platform::ComputerName().empty());
    EXPECT_FALSE(platform::UserName().empty());
}

TEST(FileInfoTest, TimesAndFreeSpace)
{
    const std::string dir = norvale::testing::MakeTestFolder("fileinfo");
    const std::string file = dir + "/a.txt";
    std::ofstream(file) << "x";
    ASSERT_TRUE(platform::SetLastWriteTime(file, 1000000000));
    platform::FileTimes times;
    ASSERT_TRUE(platform::GetFileTimes(file, times));
    EXPECT_EQ(times.lastWrite, 1000000000);
    EXPECT_GT(times.creation, 0);
    EXPECT_FALSE(platform::GetFileTimes(dir + "/missing", times));
    EXPECT_TRUE(platform::FreeDiskBytes(dir).has_value());
    EXPECT_FALSE(platform::FreeDiskBytes(dir + "/missing/x").has_value());
}

TEST(NamedMutexTest, SecondHolderWaitsAtMostItsTimeout)
{
    platform::NamedMutex first("MutexForLogFile");
    ASSERT_TRUE(first.TryLockFor(100));
    bool gotIt = true;
    std::thread other([&] {
        platform::NamedMutex second("MutexForLogFile");
        gotIt = second.TryLockFor(100);
    });
    other.join();
    EXPECT_FALSE(gotIt);
    first.Unlock();
    platform::NamedMutex third("MutexForLogFile");
    EXPECT_TRUE(third.TryLockFor(0));
}

TEST(NamedMutexTest, NamesCannotLeaveTheRuntimeFolder)
{
    const std::string path = platform::NamedMutex::LockFilePath("../x/y");
    EXPECT_EQ(path, platform::RuntimeFolder() + "/_.._x_y.lock");
}

}  // namespace
