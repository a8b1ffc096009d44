#include "platform/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/SpecialFolders.h"

namespace platform {

std::string NamedMutex::LockFilePath(const std::string& name)
{
    std::string safe;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        safe += ok ? c : '_';
    }
    if (safe.empty() || safe[0] == '.')
        safe.insert(safe.begin(), '_');
    return RuntimeFolder() + "/" + safe + ".lock";
}

NamedMutex::NamedMutex(const std::string& name)
    : path_(LockFilePath(name))
{
}

NamedMutex::~NamedMutex()
{
    Unlock();
}

bool NamedMutex::TryLockFor(int timeoutMs)
{
    if (locked_)
        return true;
    if (fd_ < 0) {
        fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0)
            return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void NamedMutex::Unlock()
{
    if (fd_ >= 0) {
        if (locked_)
            flock(fd_, LOCK_UN);
        close(fd_);
        fd_ = -1;
    }
    locked_ = false;
}

}  // namespace platform
