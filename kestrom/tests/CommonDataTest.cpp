#include "kestrom/CommonData.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/SpecialFolders.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"

namespace {

using norvale::testing::ReadFileBytes;

const char* const kFile = "Norvale\\Tobrin Facturation\\Rozizuze.INI";

class CommonDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = CommonAppDataPath(kFile).str();
        std::remove(m_path.c_str());
    }
    void WriteFile(const std::string& content)
    {
        SetCommonData("init", "1", kFile);  // makes the folders
        std::ofstream(m_path, std::ios::binary) << content;
    }
    std::string m_path;
};

// Runs the step in a child process (for limits that must not stay on the
// test process) and waits for it.
void RunInChild(void (*step)())
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        step();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
}

TEST_F(CommonDataTest, PathBelowTheCommonFolder)
{
    EXPECT_EQ(m_path, platform::CommonAppDataFolder() + "/Norvale/Tobrin Facturation/Rozizuze.INI");
    EXPECT_EQ(CommonAppDataPath(nullptr), platform::CommonAppDataFolder() + "/");
}

TEST_F(CommonDataTest, LookupRules)
{
    WriteFile("BackupDir:x\r\n"
              "Other: 1\r\n"
              "BackupDir: first\r\n"
              "BackupDir: second\r\n"
              "Empty: \n"
              "backupdir: lower\n"
              "Last: no line end");
    EXPECT_EQ(GetCommonData("BackupDir", kFile), "first");  // "BackupDir:x" does not match
    EXPECT_EQ(GetCommonData("Empty", kFile), "");
    EXPECT_EQ(GetCommonData("backupdir", kFile), "lower");  // keys are compared exactly
    EXPECT_EQ(GetCommonData("Last", kFile), "no line end");
    EXPECT_EQ(GetCommonData("Missing", kFile), "");
    EXPECT_EQ(GetCommonData("BackupDir", "Norvale\\NoSuchFile.INI"), "");
}

TEST_F(CommonDataTest, WritingReplacesEveryLineOfTheKey)
{
    WriteFile("BackupDir: first\r\nOther: 1\nBackupDir: second\r\nTail: t");
    SetCommonData("BackupDir", "/data/backup", kFile);
    EXPECT_EQ(ReadFileBytes(m_path),
              "BackupDir: /data/backup\r\nOther: 1\r\nBackupDir: /data/backup\r\nTail: t\r\n");
    SetCommonData("N\xB0SOGgr", "17", kFile);
    EXPECT_EQ(GetCommonData("N\xB0SOGgr", kFile), "17");
    EXPECT_EQ(GetCommonData("Tail", kFile), "t");
}

TEST_F(CommonDataTest, FirstWriteMakesFoldersAndOneLine)
{
    const std::string folder = platform::CommonAppDataFolder() + "/Norvale/New Product";
    SetCommonData("BackupDir", "x", "Norvale\\New Product\\Settings.INI");
    EXPECT_EQ(ReadFileBytes(folder + "/Settings.INI"), "BackupDir: x\r\n");
    struct stat st { };
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0002, 0u);
}

TEST_F(CommonDataTest, ValueWithALineEndSplitsTheLine)
{
    SetCommonData("Key", "one\ntwo: x", kFile);
    EXPECT_EQ(GetCommonData("Key", kFile), "one");
    EXPECT_EQ(GetCommonData("two", kFile), "x");
}

TEST_F(CommonDataTest, FailedWriteKeepsTheOldFile)
{
    const std::string old = "A: 1\r\nB: " + std::string(300, 'b') + "\r\nC: 3\r\n";
    WriteFile(old);

    // The temporary file cannot be created (one file handle left, taken by
    // the lock): nothing changes.
    RunInChild([] {
        const int free = dup(0);
        close(free);
        rlimit limit{rlim_t(free) + 1, rlim_t(free) + 1};
        setrlimit(RLIMIT_NOFILE, &limit);
        SetCommonData("A", "2", kFile);
    });
    EXPECT_EQ(ReadFileBytes(m_path), old);

    // Writing stops half-way (the file size limit plays a full disk).
    RunInChild([] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        SetCommonData("A", "2", kFile);
    });
    EXPECT_EQ(ReadFileBytes(m_path), old);
    EXPECT_EQ(GetCommonData("C", kFile), "3");
    // No temporary file is left beside the settings.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(m_path).parent_path()))
        files += entry.path().filename().string().rfind("Rozizuze.INI_", 0) == 0;
    EXPECT_EQ(files, 0);
}

// Two processes setting their own keys at the same time keep every other
// setting of the file, and each one's last value.
TEST_F(CommonDataTest, ConcurrentWritersLoseNoSetting)
{
    WriteFile("BackupDir: /srv/copies/\r\nRunningNumber: 17\r\n");
    constexpr int kWrites = 100;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            const std::string key = "Writer" + std::to_string(c);
            for (int i = 1; i <= kWrites; ++i)
                SetCommonData(key.c_str(), std::to_string(i).c_str(), kFile);
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(GetCommonData("BackupDir", kFile), "/srv/copies/");
    EXPECT_EQ(GetCommonData("RunningNumber", kFile), "17");
    EXPECT_EQ(GetCommonData("Writer0", kFile), std::to_string(kWrites));
    EXPECT_EQ(GetCommonData("Writer1", kFile), std::to_string(kWrites));
}

TEST(CommonDataFallbackTest, WithoutCommonFolderTheProgramFolderAndFileName)
{
    const std::string root = platform::NorvaleRoot();
    const std::string blocker = norvale::testing::MakeTestFolder("fallback") + "/file";
    std::ofstream(blocker) << "x";
    setenv("NORVALE_ROOT", (blocker + "/below").c_str(), 1);  // no folder can be made there
    const std::string path = CommonAppDataPath(kFile).str();
    setenv("NORVALE_ROOT", root.c_str(), 1);
    EXPECT_EQ(path, platform::ProgramFolder() + "/Rozizuze.INI");
}

}  // namespace
