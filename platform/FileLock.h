#pragma once
// An exclusive lock on a file shared by every process of the machine (an
// flock on a lock file beside the data it guards). Held from construction,
// waiting as long as another process holds it (or for a bounded time, or,
// tried only, not at all), until destruction. The lock file is a plain file
// of the folder: a symbolic link or another kind of file at its name is
// never followed nor locked.
#include <sys/types.h>

#include <string>

namespace platform {

class FileLock {
public:
    // Creates the lock file when it is missing: with the permissions newMode
    // when given, else readable by all as the umask lets (so that other
    // users can lock it too).
    enum class Wait { UntilFree, No, Bounded };
    // A lock file that is removed on release leaves nothing behind in a
    // folder the user sees; a waiter that then holds the removed file takes
    // the lock again on the file now at the path.
    enum class Release { Keep, Remove };
    // Wait::Bounded gives up after waitMilliseconds.
    explicit FileLock(const std::string& lockPath, Wait wait = Wait::UntilFree,
                      Release release = Release::Keep, int waitMilliseconds = 0, mode_t newMode = 0);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the lock file could not be opened or locked.
    bool IsLocked() const { return m_locked; }
    // Not locked because another holder kept the lock: the lock file itself
    // was sound.
    bool Busy() const { return m_busy; }

private:
    // Opens the plain file at the name, made when missing; -1 for a link,
    // another kind of file, or a file that could not be made.
    int OpenPlain() const;
    bool Take(Wait wait, int waitMilliseconds);
    // True when the open file is still the one at the path.
    bool StillAtPath() const;

    // The lock file is reached through its folder, opened once: a removal on
    // release finds it even when the folder was moved meanwhile.
    int m_folder = -1;
    std::string m_name;
    Release m_release;
    mode_t m_newMode;
    int m_fd = -1;
    bool m_locked = false;
    bool m_busy = false;
};

}  // namespace platform
