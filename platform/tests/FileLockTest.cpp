#include "platform/FileLock.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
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

// Only a plain file of the folder is locked: a link there is not followed
// (its target is not made) and, like a name that cannot be made, is a
// failure of the file, not a lock held by another.
TEST(FileLockTest, ALinkOrFolderAtTheNameIsRefusedNotWaitedFor)
{
    const std::string folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    const std::string target = folder + "/elsewhere";
    ASSERT_EQ(symlink(target.c_str(), (folder + "/link.lock").c_str()), 0);
    ASSERT_EQ(symlink("link.lock", (folder + "/loop.lock").c_str()), 0);
    ASSERT_EQ(mkdir((folder + "/folder.lock").c_str(), 0700), 0);
    for (const char* name : {"/link.lock", "/loop.lock", "/folder.lock"}) {
        SCOPED_TRACE(name);
        const platform::FileLock lock(folder + name, platform::FileLock::Wait::Bounded,
                                      platform::FileLock::Release::Remove, 60000);
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_FALSE(lock.Busy());
    }
    EXPECT_FALSE(Exists(target));
}

// Held by another: a bounded wait gives up as busy once its time is over.
TEST(FileLockTest, ABoundedWaitGivesUpWhileAnotherHolds)
{
    const std::string folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/index.lock";
    const platform::FileLock holder(path, platform::FileLock::Wait::No, platform::FileLock::Release::Remove);
    ASSERT_TRUE(holder.IsLocked());
    const auto start = std::chrono::steady_clock::now();
    const platform::FileLock waiter(path, platform::FileLock::Wait::Bounded,
                                    platform::FileLock::Release::Remove, 100);
    EXPECT_FALSE(waiter.IsLocked());
    EXPECT_TRUE(waiter.Busy());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_TRUE(Exists(path));
}

}  // namespace
