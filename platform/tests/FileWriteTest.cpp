#include "platform/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>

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

}  // namespace
