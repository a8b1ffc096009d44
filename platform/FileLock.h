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
    // A lock file that is removed on release leaves nothing behind in a
    // folder the user sees; a waiter that then holds the removed file takes
    // the lock again on the file now at the path.
    enum class Release { Keep, Remove };
    explicit FileLock(const std::string& lockPath, Wait wait = Wait::UntilFree,
                      Release release = Release::Keep);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the lock file could not be opened or locked.
    bool IsLocked() const { return m_locked; }

private:
    // True when the open file is still the one at the path.
    bool StillAtPath() const;

    // The lock file is reached through its folder, opened once: a removal on
    // release finds it even when the folder was moved meanwhile.
    int m_folder = -1;
    std::string m_name;
    Release m_release;
    int m_fd = -1;
    bool m_locked = false;
};

}  // namespace platform
