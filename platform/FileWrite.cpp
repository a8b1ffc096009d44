#include "platform/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {

bool WriteAll(int fd, const void* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, static_cast<const char*>(data) + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

namespace {

    std::atomic<SyncWatch> syncWatch{nullptr};

    // The folder that holds the path.
    std::string FolderOf(const std::string& path)
    {
        const size_t cut = path.find_last_of('/');
        return cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
    }

}  // namespace

bool SyncToDisk(int fd)
{
    if (const SyncWatch watch = syncWatch.load())
        watch(fd);
    return fsync(fd) == 0;
}

bool SyncFolderOf(const std::string& path)
{
    const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = SyncToDisk(fd);
    close(fd);
    return synced;
}

void SetSyncWatch(SyncWatch watch)
{
    syncWatch.store(watch);
}

mode_t DefaultFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

mode_t PrivateFileMode(const std::string& path)
{
    struct stat st { };
    return stat(FolderOf(path).c_str(), &st) == 0 && (st.st_mode & S_ISGID) ? 0660 : 0600;
}

bool ShareFolderWithGroup(const std::string& folder)
{
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    constexpr mode_t kGroupShared = S_ISGID | S_IRWXG;
    // Only a folder of the shared folder's own group: one made before the
    // sharing may belong to a wider group, which never gains the backups.
    struct stat shared { };
    struct stat st { };
    if (stat(FolderOf(path).c_str(), &shared) != 0 || (shared.st_mode & S_ISGID) == 0 ||
        lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        st.st_gid != shared.st_gid || (st.st_mode & kGroupShared) == kGroupShared)
        return true;
    return chmod(path.c_str(), (st.st_mode & 07777) | kGroupShared) == 0;
}

bool TakeModeOf(int fd, const std::string& path, mode_t newMode)
{
    struct stat replaced { };
    if (stat(path.c_str(), &replaced) != 0 || !S_ISREG(replaced.st_mode))
        return fchmod(fd, newMode) == 0;
    mode_t mode = replaced.st_mode & 07777;
    struct stat made { };
    if (fchown(fd, replaced.st_uid, replaced.st_gid) != 0 && fchown(fd, uid_t(-1), replaced.st_gid) != 0 &&
        (fstat(fd, &made) != 0 || made.st_gid != replaced.st_gid))
        mode &= ~mode_t(S_IRWXG | S_ISGID);
    return fchmod(fd, mode) == 0;
}

int CreateTemporaryBeside(const std::string& path, std::string& temporary, mode_t newMode)
{
    temporary = path + ".XXXXXX";
    return CreateTemporaryNamed(path, temporary, newMode);
}

int CreateTemporaryNamed(const std::string& path, std::string& temporary, mode_t newMode)
{
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (!TakeModeOf(fd, path, newMode)) {
        close(fd);
        unlink(temporary.c_str());
        return -1;
    }
    return fd;
}

bool ReplaceFileText(const std::string& path, const std::string& text, mode_t newMode)
{
    std::string temporary;
    const int fd = CreateTemporaryBeside(path, temporary, newMode);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

}  // namespace platform
