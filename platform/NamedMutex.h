#pragma once
// A named mutex shared by every process of the user: an flock on a lock file
// in the runtime folder. One object is one attempt to hold the mutex, so
// threads of one process exclude each other as processes do.
#include <string>

namespace platform {

class NamedMutex {
public:
    explicit NamedMutex(const std::string& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Waits at most timeoutMs milliseconds; true when the mutex is held.
    bool TryLockFor(int timeoutMs);
    void Unlock();
    bool IsLocked() const { return m_locked; }

    // The lock file that stands for the name (characters other than letters,
    // digits, '.', '-' and '_' become '_').
    static std::string LockFilePath(const std::string& name);

private:
    std::string m_path;
    int m_fd = -1;
    bool m_locked = false;
};

}  // namespace platform
