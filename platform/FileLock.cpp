#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FileLock::FileLock(const std::string& lockPath, Wait wait, Release release)
    : m_release(release)
{
    const size_t slash = lockPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : lockPath.substr(0, slash + 1);
    m_name = slash == std::string::npos ? lockPath : lockPath.substr(slash + 1);
    m_folder = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0)
        return;
    for (;;) {
        // flock needs no write access: a read-only open lets every user lock.
        m_fd = openat(m_folder, m_name.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd < 0)
            return;
        int result;
        while ((result = flock(m_fd, wait == Wait::No ? LOCK_EX | LOCK_NB : LOCK_EX)) != 0 &&
               errno == EINTR) { }
        m_locked = result == 0;
        if (!m_locked || StillAtPath())
            return;
        // The holder before removed the file while this one waited on it.
        close(m_fd);
        m_locked = false;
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
