#include "kestrom/FileHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

#include "kestrom/CFolderIterator.h"
#include "platform/FileInfo.h"

namespace {

constexpr size_t kBlock = 16384;
// A block that keeps failing with an error other than a full disk is tried
// again this many times, then the copy fails.
constexpr int kMaxResumes = 8;
// Default permissions (less the umask), never writable by every user.
constexpr mode_t kFolderMode = 0775;
constexpr mode_t kFileMode = 0664;

std::atomic<CopyBlockWriter> blockWriter{nullptr};

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

size_t LastSeparator(const std::string& s)
{
    return s.find_last_of("\\/");
}

std::string Text(const char* s)
{
    return s ? std::string(s) : std::string();
}

bool Exists(const std::string& path)
{
    struct stat st { };
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

// "c:..." and "\\server..." are paths of another system.
bool IsForeignRoot(const std::string& path)
{
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        return true;
    return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
}

void ClearReadOnly(const std::string& path, const struct stat& st)
{
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))
        chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

unsigned ErrorOr1(int error)
{
    return error ? static_cast<unsigned>(error) : 1u;
}

// The name that keeps the old target during a copy: the last '.' of its file
// name (never one of a folder's name), else its last separator, becomes '~'.
std::string BackupName(std::string path)
{
    const size_t separator = LastSeparator(path);
    size_t mark = path.rfind('.');
    if (mark == std::string::npos || mark == 0 || (separator != std::string::npos && mark < separator))
        mark = separator == std::string::npos ? 0 : separator;
    path[mark] = '~';
    return path;
}

}  // namespace

int FileExist(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5, const char* p6,
              const char* p7, const char* p8, const char* p9, const char* p10)
{
    const char* paths[] = {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10};
    for (size_t i = 0; i < 10; ++i) {
        if (i > 0 && !paths[i])
            break;
        struct stat st { };
        if (!paths[i] || stat(paths[i], &st) != 0)
            return 0;
    }
    return 1;
}

int TestDir(const char* path)
{
    std::string p = Text(path);
    if (p.size() <= 1 || p[0] != '/')
        return 0;
    if (!IsSeparator(p.back()))
        p += '/';
    p += "___$test$___";
    const int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return 0;
    close(fd);
    if (!Exists(p))
        return 0;
    unlink(p.c_str());
    return 1;
}

CDllString WithoutDir(const char* path)
{
    const std::string p = Text(path);
    const size_t cut = LastSeparator(p);
    return cut == std::string::npos ? CDllString(p) : CDllString(p.substr(cut + 1));
}

CDllString OnlyDir(const char* path)
{
    const std::string p = Text(path);
    const size_t cut = LastSeparator(p);
    return cut == std::string::npos ? CDllString(p) : CDllString(p.substr(0, cut + 1));
}

CDllString SetExt(const char* path, const char* extension)
{
    std::string p = Text(path);
    const std::string ext = Text(extension);
    const size_t dot = p.rfind('.');
    if (dot != std::string::npos)
        p.erase(dot);
    if (ext.empty() || ext[0] != '.')
        p += '.';
    return CDllString(p + ext);
}

std::time_t DateFile(const char* path, std::time_t time)
{
    platform::FileTimes times;
    if (!path || !platform::GetFileTimes(path, times))
        return time;
    return times.lastWrite > time ? static_cast<std::time_t>(times.lastWrite) : time;
}

uint32_t MyGetDiskFreeSpace(const char* path)
{
    if (!path || !*path)
        return 0;
    const auto bytes = platform::FreeDiskBytes(path);
    if (!bytes)
        return 0;
    const uint64_t kib = *bytes / 1024;
    return kib > 0x7FFFFFFFu ? 0x7FFFFFFFu : static_cast<uint32_t>(kib);
}

void DeleteFileOrDirectory(const char* path)
{
    const std::string p = Text(path);
    struct stat st { };
    if (p.empty() || lstat(p.c_str(), &st) != 0)
        return;
    ClearReadOnly(p, st);
    if (S_ISDIR(st.st_mode)) {
        DeleteDirectory(p.c_str());
    } else {
        unlink(p.c_str());
    }
}

unsigned DeleteDirectory(const char* folder)
{
    const std::string dir = Text(folder);
    if (dir.empty())
        return 0;
    CFolderIterator it;
    if (it.FindFirst(dir + "/*.*", kAttrDirectory) == 0) {
        CFolderEntry entry;
        while (it.FindNext(entry) == 0) {
            if (entry.name[0] == '.')
                continue;
            const std::string full = dir + "/" + entry.name;
            struct stat st { };
            if (lstat(full.c_str(), &st) != 0)
                continue;
            if (S_ISDIR(st.st_mode)) {
                chmod(full.c_str(), (st.st_mode & 07777) | S_IRWXU);
                DeleteDirectory(full.c_str());
            } else {
                ClearReadOnly(full, st);
                unlink(full.c_str());
            }
        }
    }
    return rmdir(dir.c_str()) == 0 ? 1u : 0u;
}

void SetCopyBlockWriter(CopyBlockWriter writer)
{
    blockWriter.store(writer);
}

unsigned CopyFileA(const char* source, const char* target)
{
    const std::string src = Text(source);
    const std::string dst = Text(target);
    struct stat srcStat { };
    if (src.empty() || stat(src.c_str(), &srcStat) != 0)
        return 0xFFFFFFFFu;
    if (dst.empty())
        return ErrorOr1(ENOENT);
    const uint64_t size = static_cast<uint64_t>(srcStat.st_size);
    // A copy (a previous version of a payroll file...) is never readable by
    // more users than its source.
    const mode_t mode = kFileMode & (srcStat.st_mode | S_IWUSR);

    // The old target waits under the backup name until the copy is complete.
    const std::string backup = BackupName(dst);
    unlink(backup.c_str());
    const bool backedUp = rename(dst.c_str(), backup.c_str()) == 0;

    CreateAllDirectory(dst.c_str(), 1, 0, 0);

    int error = 0;
    bool created = false;
    uint64_t copied = 0;
    const int in = S_ISDIR(srcStat.st_mode) ? -1 : open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        error = S_ISDIR(srcStat.st_mode) ? EISDIR : errno;
    int out = -1;
    if (!error) {
        out = open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (out < 0) {
            error = errno;
        } else {
            created = true;
        }
    }

    if (!error) {
        const CopyBlockWriter writer = blockWriter.load();
        std::vector<char> buffer(kBlock);
        uint64_t total = size;
        int resumes = 0;
        while (copied < total) {
            const size_t want = static_cast<size_t>(std::min<uint64_t>(kBlock, total - copied));
            const ssize_t got = pread(in, buffer.data(), want, static_cast<off_t>(copied));
            int failure = 0;
            if (got < 0) {
                failure = errno;
            } else if (got == 0) {
                break;  // the source got shorter: what was there is copied
            } else {
                const auto n = static_cast<size_t>(got);
                const ssize_t put = writer ? writer(out, buffer.data(), n, static_cast<off_t>(copied))
                                           : pwrite(out, buffer.data(), n, static_cast<off_t>(copied));
                if (put == static_cast<ssize_t>(n)) {
                    copied += n;
                    resumes = 0;
                    if (n < want)
                        break;
                    continue;
                }
                failure = put < 0 ? errno : ENOSPC;  // a short write means the disk is full
                if (failure == 0)
                    failure = EIO;
            }
            if (failure == ENOSPC || failure == EDQUOT || ++resumes > kMaxResumes) {
                error = failure;
                break;
            }
            // Any other error: open the target again and resume at the failed block.
            close(out);
            out = open(dst.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, mode);
            if (out < 0) {
                error = errno ? errno : EIO;
                break;
            }
            struct stat now { };
            if (fstat(in, &now) == 0)
                total = static_cast<uint64_t>(now.st_size);
        }
    }

    if (!error && copied == size && size > 0)
        platform::SetLastWriteTime(dst, srcStat.st_mtim.tv_sec);
    if (out >= 0 && close(out) != 0 && !error)
        error = errno;
    if (in >= 0)
        close(in);

    if (!error) {
        if (backedUp)
            unlink(backup.c_str());
        return 0;
    }
    if (created)
        unlink(dst.c_str());
    if (backedUp)
        rename(backup.c_str(), dst.c_str());
    return ErrorOr1(error);
}

unsigned CopyDir(const char* source, const char* target)
{
    const std::string src = Text(source);
    const std::string dst = Text(target);
    struct stat st { };
    if (src.empty() || stat(src.c_str(), &st) != 0)
        return 1;
    if (!S_ISDIR(st.st_mode))
        return CopyFileA(src.c_str(), dst.c_str());

    // A folder's attributes (read-only, hidden) mean nothing for its use here.
    CreateAllDirectory(dst.c_str(), 0, 0, 0);

    bool hasFolders = false;
    CFolderIterator it;
    CFolderEntry entry;
    if (it.FindFirst(src + "/*.*", kAttrDirectory) == 0) {
        while (it.FindNext(entry) == 0) {
            if (entry.name[0] == '.')
                continue;
            if (entry.attributes & kAttrDirectory) {
                hasFolders = true;
                continue;
            }
            const unsigned result =
                CopyFileA((src + "/" + entry.name).c_str(), (dst + "/" + entry.name).c_str());
            if (result)
                return result;
        }
    }
    if (hasFolders && it.FindFirst(src + "/*.*", kAttrDirectory) == 0) {
        while (it.FindNext(entry) == 0) {
            if (entry.name[0] == '.' || !(entry.attributes & kAttrDirectory))
                continue;
            const unsigned result =
                CopyDir((src + "/" + entry.name).c_str(), (dst + "/" + entry.name).c_str());
            if (result)
                return result;
        }
    }
    return 0;
}

void CreateAllDirectory(const char* path, int lastIsFile, int hidden, int depth)
{
    std::string p = Text(path);
    if (IsForeignRoot(p))
        return;
    if (!p.empty() && IsSeparator(p.back())) {
        p.pop_back();
        lastIsFile = 0;
    }
    const size_t cut = LastSeparator(p);
    if (cut != std::string::npos && cut > 0 && p[cut - 1] != ':') {
        CreateAllDirectory(p.substr(0, cut).c_str(), 0, lastIsFile ? hidden : 0,
                           lastIsFile ? depth : depth - 1);
    }
    if (!lastIsFile && !p.empty())
        mkdir(p.c_str(), kFolderMode);
}
