#include "platform/FileInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace platform {

std::optional<uint64_t> FreeDiskBytes(const std::string& path)
{
    struct statvfs vfs { };
    if (statvfs(path.c_str(), &vfs) != 0)
        return std::nullopt;
    return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}

bool GetFileTimes(const std::string& path, FileTimes& times)
{
    struct statx sx { };
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_MTIME | STATX_BTIME, &sx) != 0)
        return false;
    times.lastWrite = sx.stx_mtime.tv_sec;
    times.creation = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    return true;
}

bool SetLastWriteTime(const std::string& path, int64_t lastWrite)
{
    struct timespec ts[2];
    ts[0].tv_sec = static_cast<time_t>(lastWrite);
    ts[0].tv_nsec = 0;
    ts[1] = ts[0];
    return utimensat(AT_FDCWD, path.c_str(), ts, 0) == 0;
}

}  // namespace platform
