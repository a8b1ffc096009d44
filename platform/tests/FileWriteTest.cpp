#include "platform/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>

#include "testsupport/TestRoot.h"

namespace {

// A pipe takes a large buffer in several short writes while the reader drains it.
TEST(FileWriteTest, LargeBufferArrivesWholeThroughShortWrites)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string data(1 << 20, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>('a' + i % 23);

    std::string received;
    std::thread reader([&] {
        char buffer[4096];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
            received.append(buffer, static_cast<size_t>(n));
    });
    EXPECT_TRUE(platform::WriteAll(fds[1], data));
    close(fds[1]);
    reader.join();
    close(fds[0]);
    EXPECT_EQ(received, data);
}

TEST(FileWriteTest, RefusedWriteReportsTheSystemError)
{
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    errno = 0;
    EXPECT_FALSE(platform::WriteAll(fd, std::string("x")));
    EXPECT_EQ(errno, EBADF);
    close(fd);
    EXPECT_TRUE(platform::WriteAll(-1, nullptr, 0));  // nothing to write is no failure
}

mode_t ModeOf(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A file written again keeps its mode whatever the umask; a new one gets the
// mode asked for, private files their owner's only, or their group's too in
// a folder whose new files take its group.
TEST(FileWriteTest, ReplacedFilesKeepTheirModeAndNewOnesGetTheModeAsked)
{
    const std::string folder = norvale::testing::TestRoot();
    const std::string path = folder + "/payroll.sal6";
    const mode_t umaskBefore = umask(022);
    for (const mode_t mask : {0022, 0077}) {
        umask(mask);
        for (const mode_t mode : {0600, 0640, 0664, 0444}) {
            ASSERT_TRUE(platform::ReplaceFileText(path, "old"));
            ASSERT_EQ(chmod(path.c_str(), mode), 0);
            EXPECT_TRUE(platform::ReplaceFileText(path, "new", platform::PrivateFileMode(path)));
            EXPECT_EQ(ModeOf(path), mode) << std::oct << mode << " umask " << mask;
        }
        std::remove(path.c_str());
        EXPECT_TRUE(platform::ReplaceFileText(path, "new"));
        EXPECT_EQ(ModeOf(path), 0666 & ~mask);
        std::remove(path.c_str());
    }
    umask(umaskBefore);

    EXPECT_TRUE(platform::ReplaceFileText(path, "new", platform::PrivateFileMode(path)));
    EXPECT_EQ(ModeOf(path), 0600u);
    const std::string shared = folder + "/shared";
    ASSERT_EQ(mkdir(shared.c_str(), 0770), 0);
    ASSERT_EQ(chmod(shared.c_str(), 02770), 0);
    const std::string inShared = shared + "/payroll.sal6";
    EXPECT_TRUE(platform::ReplaceFileText(inShared, "new", platform::PrivateFileMode(inShared)));
    EXPECT_EQ(ModeOf(inShared), 0660u);
}

// The group of a file written again stays, and for the superuser (CI) its
// owner too.
TEST(FileWriteTest, ReplacedFilesKeepTheirGroupAndOwner)
{
    const std::string path = norvale::testing::TestRoot() + "/payroll.sal6";
    ASSERT_TRUE(platform::ReplaceFileText(path, "old"));
    ASSERT_EQ(chmod(path.c_str(), 0660), 0);
    const bool superuser = geteuid() == 0;
    // Another group of this user; any other for the superuser.
    gid_t other = superuser ? getgid() + 1 : getgid();
    gid_t groups[64];
    for (int i = 0, count = getgroups(64, groups); i < count && !superuser; ++i)
        other = groups[i] != getgid() ? groups[i] : other;
    if (other == getgid())
        GTEST_SKIP() << "this user is in one group only";
    const uid_t owner = superuser ? 12345 : getuid();
    ASSERT_EQ(chown(path.c_str(), owner, other), 0);
    EXPECT_TRUE(platform::ReplaceFileText(path, "new"));
    struct stat st { };
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, other);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
}

}  // namespace
