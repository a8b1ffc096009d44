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
    : m_path(LockFilePath(name))
{
}

NamedMutex::~NamedMutex()
{
    Unlock();
}

bool NamedMutex::TryLockFor(int timeoutMs)
{
    if (m_locked)
        return true;
    if (m_fd < 0) {
        m_fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0)
            return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_locked = true;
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
    if (m_fd >= 0) {
        if (m_locked)
            flock(m_fd, LOCK_UN);
        close(m_fd);
        m_fd = -1;
    }
    m_locked = false;
}

}  // namespace platform
