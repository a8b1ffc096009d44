#include "duzazore/core/ChunkFileWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/TextUtil.h"
#include "platform/FileWrite.h"

namespace {

// A file being written is named after its place, hidden, with this mark and
// six unique letters or digits: a shape no clerk gives a file of his own.
constexpr const char* kWriting = ".part~";
constexpr size_t kUniqueLetters = 6;

// The name is one of a file being written to a place whose name ends with
// the extension.
bool WritingName(const std::string& name, const std::string& extension)
{
    const size_t tail = std::strlen(kWriting) + kUniqueLetters;
    if (name.size() <= 1 + tail + extension.size() || name[0] != '.')
        return false;
    const size_t infix = name.size() - tail;
    return name.compare(infix, std::strlen(kWriting), kWriting) == 0 &&
           std::all_of(name.end() - kUniqueLetters, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }) &&
           UpperCopy(name.substr(infix - extension.size(), extension.size())) == UpperCopy(extension);
}

// Removes the file of the name in the folder when it is a plain file of this
// user that no writer holds.
void RemoveIfStopped(int folder, const std::string& name)
{
    const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held { };
    struct stat atName { };
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid() && held.st_nlink == 1 &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(folder, name.c_str(), &atName, AT_SYMLINK_NOFOLLOW) == 0 && atName.st_ino == held.st_ino &&
        atName.st_dev == held.st_dev)
        unlinkat(folder, name.c_str(), 0);
    close(fd);
}

}  // namespace

bool WriteChunkFile(const std::string& path, const std::function<bool(CChunkArchive&)>& write, mode_t newMode)
{
    const size_t cut = path.find_last_of('/') + 1;
    std::string temporary =
        path.substr(0, cut) + "." + path.substr(cut) + kWriting + std::string(kUniqueLetters, 'X');
    const int fd = platform::CreateTemporaryNamed(path, temporary, newMode);
    if (fd < 0)
        return false;
    // Written through the descriptor made: opening the file again to write
    // would truncate it, which makes the file system write it out on close.
    // A second one holds the file's lock until it is in place or gone (a
    // file no writer holds is a stopped write's), and flushes it once the
    // archive closed the first.
    CChunkArchive ar;
    bool ok = ar.OpenToWrite(fd) == 0;
    const int held = ok ? dup(fd) : -1;
    ok = held >= 0 && flock(held, LOCK_EX | LOCK_NB) == 0 && write(ar);
    ar.Close();
    ok = ok && ar.GetError() == CChunkArchive::kErrNone && platform::SyncToDisk(held) &&
         std::rename(temporary.c_str(), path.c_str()) == 0;
    if (ok)
        platform::SyncFolderOf(path);
    else
        unlink(temporary.c_str());
    if (held >= 0)
        close(held);
    return ok;
}

void RemoveStoppedWrites(const std::string& path)
{
    const size_t cut = path.find_last_of('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (cut != std::string::npos && dot < cut))
        return;
    const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut + 1);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const std::string extension = path.substr(dot);
    while (const dirent* entry = readdir(dir)) {
        if (WritingName(entry->d_name, extension))
            RemoveIfStopped(dirfd(dir), entry->d_name);
    }
    closedir(dir);
}
