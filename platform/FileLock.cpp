#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FileLock::FileLock(const std::string& lockPath, Wait wait)
{
    // flock needs no write access: a read-only open lets every user lock.
    m_fd = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0)
        return;
    int result;
    while ((result = flock(m_fd, wait == Wait::No ? LOCK_EX | LOCK_NB : LOCK_EX)) != 0 && errno == EINTR) { }
    m_locked = result == 0;
}

FileLock::~FileLock()
{
    if (m_fd >= 0) {
        if (m_locked)
            flock(m_fd, LOCK_UN);
        close(m_fd);
    }
}

}  // namespace platform
