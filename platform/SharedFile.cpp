#include "platform/SharedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

    // Another opener may delete and create the file between our open and our
    // lock; a lock on the deleted file guards nothing, so the open is repeated.
    constexpr int kMaxTries = 16;

    bool SameFile(int fd, const std::string& path)
    {
        struct stat held { };
        struct stat named { };
        return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
               held.st_ino == named.st_ino;
    }

}  // namespace

SharedFile::~SharedFile()
{
    Close();
}

bool SharedFile::Open(const std::string& path, int access, ShareMode share, bool create, mode_t mode)
{
    Close();
    const int flags = access | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
    const bool exclusive = share == ShareMode::None || (access & O_ACCMODE) != O_RDONLY;
    const int operation = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    for (int i = 0; i < kMaxTries; ++i) {
        const int fd = open(path.c_str(), flags, mode);
        if (fd < 0)
            return false;
        int result;
        while ((result = flock(fd, operation)) != 0 && errno == EINTR) { }
        if (result != 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return false;
        }
        if (SameFile(fd, path)) {
            m_fd = fd;
            return true;
        }
        close(fd);
    }
    errno = EWOULDBLOCK;
    return false;
}

void SharedFile::Close()
{
    if (m_fd >= 0) {
        close(m_fd);  // releases the lock
        m_fd = -1;
    }
}

}  // namespace platform
