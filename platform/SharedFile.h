#pragma once
// A file opened with a Windows share mode, as an advisory lock (flock). A
// reader that shares reading holds a shared lock; a writer, or an opener that
// shares nothing, holds an exclusive one, so two openers conflict exactly
// when their access and share modes would. That holds between processes,
// stations sharing the folder, and two openers in one process alike.
#include <sys/types.h>

#include <string>

namespace platform {

enum class ShareMode { None, Read };

class SharedFile {
public:
    SharedFile() = default;
    ~SharedFile();
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    // Opens the file with the access flags (O_RDONLY, O_RDWR...), creating it
    // with create, and takes the lock of the share mode without waiting.
    // False when it cannot be opened (errno tells why) or another opener's
    // lock conflicts (errno EWOULDBLOCK). A symbolic link is never followed.
    bool Open(const std::string& path, int access, ShareMode share, bool create = false, mode_t mode = 0644);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }

private:
    int m_fd = -1;
};

}  // namespace platform
