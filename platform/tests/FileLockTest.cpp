#include "platform/FileLock.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

std::string NewFolder()
{
    std::string pattern = ::testing::TempDir() + "filelockXXXXXX";
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

TEST(FileLockTest, RemovedOnReleaseOnlyWhenAsked)
{
    const std::string folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    const std::string kept = folder + "/kept.lock";
    const std::string removed = folder + "/removed.lock";
    {
        const platform::FileLock a(kept);
        const platform::FileLock b(removed, platform::FileLock::Wait::No,
                                   platform::FileLock::Release::Remove);
        ASSERT_TRUE(a.IsLocked() && b.IsLocked());
        // Held: a second try fails.
        EXPECT_FALSE(platform::FileLock(removed, platform::FileLock::Wait::No).IsLocked());
        EXPECT_TRUE(Exists(removed));
    }
    EXPECT_TRUE(Exists(kept));
    EXPECT_FALSE(Exists(removed));
    // Free again after the removal.
    const platform::FileLock again(removed, platform::FileLock::Wait::No,
                                   platform::FileLock::Release::Remove);
    EXPECT_TRUE(again.IsLocked());
}

// The folder is moved while the lock is held, and a file takes its name: the
// lock file goes from where the folder now is, and the new file stays.
TEST(FileLockTest, RemovedFromAFolderMovedWhileHeld)
{
    const std::string folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    const std::string away = folder + "-away";
    {
        const platform::FileLock lock(folder + "/index.lock", platform::FileLock::Wait::No,
                                      platform::FileLock::Release::Remove);
        ASSERT_TRUE(lock.IsLocked());
        ASSERT_EQ(rename(folder.c_str(), away.c_str()), 0);
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        const platform::FileLock other(folder + "/index.lock");
        ASSERT_TRUE(other.IsLocked());
    }
    EXPECT_FALSE(Exists(away + "/index.lock"));
    EXPECT_TRUE(Exists(folder + "/index.lock"));
}

}  // namespace
