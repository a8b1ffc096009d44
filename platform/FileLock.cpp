#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace platform {

FileLock::FileLock(const std::string& lockPath, Wait wait, Release release, int waitMilliseconds,
                   mode_t newMode)
    : m_release(release)
    , m_newMode(newMode)
{
    const size_t slash = lockPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : lockPath.substr(0, slash + 1);
    m_name = slash == std::string::npos ? lockPath : lockPath.substr(slash + 1);
    m_folder = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0)
        return;
    for (;;) {
        m_fd = OpenPlain();
        if (m_fd < 0)
            return;
        m_locked = Take(wait, waitMilliseconds);
        if (!m_locked || StillAtPath())
            return;
        // The holder before removed the file while this one waited on it.
        close(m_fd);
        m_fd = -1;
        m_locked = false;
    }
}

int FileLock::OpenPlain() const
{
    // flock needs no write access: a read-only open lets every user lock. A
    // name made new is this process's own file; one already there is opened
    // only as a plain file (no link followed, no pipe waited on).
    for (;;) {
        int fd = openat(m_folder, m_name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        m_newMode != 0 ? m_newMode : 0644);
        if (fd >= 0 && m_newMode != 0 && fchmod(fd, m_newMode) != 0) {
            close(fd);
            unlinkat(m_folder, m_name.c_str(), 0);
            return -1;
        }
        if (fd < 0 && errno == EEXIST)
            fd = openat(m_folder, m_name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && (errno == ENOENT || errno == EINTR))
            continue;  // removed by its holder meanwhile
        if (fd < 0)
            return -1;
        struct stat st { };
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(fd);
            return -1;
        }
        return fd;
    }
}

bool FileLock::Take(Wait wait, int waitMilliseconds)
{
    if (wait == Wait::UntilFree) {
        int result;
        while ((result = flock(m_fd, LOCK_EX)) != 0 && errno == EINTR) { }
        return result == 0;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        if (flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (wait == Wait::No || std::chrono::steady_clock::now() >= deadline) {
            m_busy = true;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool FileLock::StillAtPath() const
{
    struct stat held { };
    struct stat atPath { };
    return fstat(m_fd, &held) == 0 && fstatat(m_folder, m_name.c_str(), &atPath, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino;
}

FileLock::~FileLock()
{
    if (m_fd >= 0) {
        if (m_locked) {
            // Removed while still held, so that no other process locks it after.
            if (m_release == Release::Remove && StillAtPath())
                unlinkat(m_folder, m_name.c_str(), 0);
            flock(m_fd, LOCK_UN);
        }
        close(m_fd);
    }
    if (m_folder >= 0)
        close(m_folder);
}

}  // namespace platform
