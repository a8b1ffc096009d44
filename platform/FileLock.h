#pragma once
// An exclusive lock on a file shared by every process of the machine (an
// flock on a lock file beside the data it guards). Held from construction,
// waiting as long as another process holds it (or, tried only, not at all),
// until destruction.
#include <string>

namespace platform {

class FileLock {
public:
    // Creates the lock file when it is missing (readable by all, so that
    // other users can lock it too).
    enum class Wait { UntilFree, No };
    explicit FileLock(const std::string& lockPath, Wait wait = Wait::UntilFree);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the lock file could not be opened or locked.
    bool IsLocked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

}  // namespace platform
