/*
 * Lists, searches, compares and deletes files and folders, and splits script text into lines.
 * Folders are listed through OpenFolderAt and EntriesOf, which sorts the names, so that walks do
 * not depend on the order the disk returns. The recursive deleters, EmptyFolderAt and
 * PruneFolderAt, work on open descriptors that they take over and close, and reach sub-folders
 * relative to these. Walks look at entries without following links, so a link is handled as an
 * entry and its target is not entered.
 */
#include "install/InstallFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "install/InstallPaths.h"
#include "platform/Cp1252.h"
#include "platform/FileInfo.h"

namespace {

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

// The entries of an open folder but "." and "..", sorted; the descriptor is
// taken over.
std::vector<std::string> EntriesOf(int fd)
{
    std::vector<std::string> names;
    // On success the stream owns fd and closedir closes it; on failure fd is still open and has to
    // be closed here.
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(fd));
    if (!dir) {
        close(fd);
        return names;
    }
    while (const dirent* e = readdir(dir.get())) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// O_NOFOLLOW covers the last part of the name only, so the recursive callers pass one plain name
// relative to an open folder.
int OpenFolderAt(int at, const std::string& name)
{
    return openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

std::vector<std::string> EntriesOf(const std::string& folder)
{
    // A folder that cannot be opened, or is a link, gives the same empty list as an empty one.
    const int fd = OpenFolderAt(AT_FDCWD, folder);
    return fd < 0 ? std::vector<std::string>() : EntriesOf(fd);
}

// Empties the open folder fd (taken over); true when everything went.
bool EmptyFolderAt(int fd)
{
    // EntriesOf closes the descriptor it lists, while fd is still needed for fstatat and unlinkat,
    // so it gets a duplicate.
    const int listFd = dup(fd);
    bool all = listFd >= 0;
    if (all) {
        for (const std::string& name : EntriesOf(listFd)) {
            struct stat st { };
            if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                // A failure is noted and the loop goes on, so as much as possible is removed even
                // when the result is false.
                all = false;
                continue;
            }
            if (S_ISDIR(st.st_mode)) {
                const int sub = OpenFolderAt(fd, name);
                if (sub < 0 || !EmptyFolderAt(sub) || unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0)
                    all = false;
            } else if (unlinkat(fd, name.c_str(), 0) != 0) {
                all = false;
            }
        }
    }
    close(fd);
    return all;
}

// Removes the empty sub-folders of the open folder fd (taken over); true when
// it is empty afterwards.
bool PruneFolderAt(int fd)
{
    const int listFd = dup(fd);
    bool empty = listFd >= 0;
    if (empty) {
        for (const std::string& name : EntriesOf(listFd)) {
            struct stat st { };
            if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
                const int sub = OpenFolderAt(fd, name);
                // The order matters: the sub-folder is pruned first and removed only if that left
                // it empty. With a/b empty and a/c holding a file, b goes while c and a stay.
                if (sub >= 0 && PruneFolderAt(sub) && unlinkat(fd, name.c_str(), AT_REMOVEDIR) == 0)
                    continue;
            }
            empty = false;
        }
    }
    close(fd);
    return empty;
}

bool SameNameNoCase(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool HoldsAll(const std::vector<std::string>& entries, const std::vector<std::string>& names)
{
    return std::all_of(names.begin(), names.end(), [&](const std::string& n) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const std::string& e) { return SameNameNoCase(e, n); });
    });
}

// Depth-first search that tests a folder before its sub-folders and returns the first match in
// name order. names, shown and except are references and must outlive the search.
struct FolderSearch {
    const std::vector<std::string>& names;
    const std::function<void(const std::string&)>& shown;
    const std::string& except;
    dev_t device;
    long visited = 0;

    std::string Search(const std::string& folder)
    {
        // Reports progress at the 10th, 20th, 30th folder and so on; shown may be empty.
        if (++visited % 10 == 0 && shown)
            shown(folder);
        std::vector<std::string> files, folders;
        for (const std::string& name : EntriesOf(folder)) {
            struct stat st { };
            if (lstat((folder + "/" + name).c_str(), &st) != 0)
                continue;
            // From lstat, so a link, even to a folder, counts as a file and cannot lead the search
            // in circles. Folders on another device than the starting one are left out.
            if (!S_ISDIR(st.st_mode))
                files.push_back(name);
            else if (st.st_dev == device)
                folders.push_back(name);
        }
        // The excepted folder is not returned, but its sub-folders are still searched. An empty
        // list of names matches the first folder tested.
        if (HoldsAll(files, names) && !SameNameNoCase(folder, except))
            return folder;
        for (const std::string& name : folders) {
            std::string found = Search(folder + "/" + name);
            if (!found.empty())
                return found;
        }
        return std::string();
    }
};

}  // namespace

std::vector<std::string> SplitScriptLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Empty lines are kept, and a final line end adds no extra line: "a\n\nb\n" gives "a", "" and
    // "b".
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const bool ended = end != std::string::npos;
        if (!ended)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        // Only a CR before a line feed is dropped; one at the end of an unterminated last line
        // stays.
        if (ended && !line.empty() && line.back() == '\r')
            line.pop_back();
        // Must run before the conversion, while the no-break space is still the single byte A0; in
        // UTF-8 it takes two bytes.
        std::replace(line.begin(), line.end(), '\xA0', ' ');
        lines.push_back(platform::Cp1252ToUtf8(line));
        start = end + 1;
    }
    return lines;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    // Lines are added after those already in the list, which stays untouched when the file cannot
    // be opened.
    for (std::string& line : SplitScriptLines(s.str()))
        lines.push_back(std::move(line));
    return true;
}

int CompareFileTimes(const std::string& first, const std::string& second)
{
    const int a = open(first.c_str(), O_RDONLY | O_CLOEXEC);
    // Opened for writing, so -2 also covers a second file that exists but cannot be written.
    const int b = open(second.c_str(), O_WRONLY | O_CLOEXEC);
    struct stat sa {
    }, sb{};
    const bool ok = a >= 0 && b >= 0 && fstat(a, &sa) == 0 && fstat(b, &sb) == 0;
    if (a >= 0)
        close(a);
    if (b >= 0)
        close(b);
    if (!ok)
        return -2;
    // Seconds decide first and nanoseconds break a tie, so 10.9 s is older than 11.1 s.
    const auto ta = std::make_pair(sa.st_mtim.tv_sec, sa.st_mtim.tv_nsec);
    const auto tb = std::make_pair(sb.st_mtim.tv_sec, sb.st_mtim.tv_nsec);
    return ta < tb ? -1 : (ta == tb ? 0 : 1);
}

bool CopyFileTimes(const std::string& from, const std::string& to)
{
    struct stat st { };
    if (stat(from.c_str(), &st) != 0)
        return false;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    return utimensat(AT_FDCWD, to.c_str(), times, 0) == 0;
}

std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> found;
    for (const std::string& name : EntriesOf(folder)) {
        struct stat st { };
        // FNM_PERIOD keeps a wildcard from matching a leading dot: "*.txt" skips ".a.txt".
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0 &&
            lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            found.push_back(name);
    }
    return found;
}

void DeleteFilesLike(const std::string& pattern)
{
    // Wildcards work in the last part only; the folder is taken literally, and a pattern without
    // one applies to the current folder.
    const std::string folder = SlashPath(FolderPart(pattern));
    const std::string where = folder.empty() ? std::string(".") : folder;
    for (const std::string& name : MatchingFiles(where, FileNamePart(pattern)))
        unlink((where + "/" + name).c_str());
}

bool DeleteTree(const std::string& folder)
{
    const int fd = OpenFolderAt(AT_FDCWD, folder);
    if (fd < 0)
        return false;
    // False can mean that part of the tree is already gone, as nothing is put back.
    return EmptyFolderAt(fd) && rmdir(folder.c_str()) == 0;
}

void RemoveEmptyFolders(const std::string& folder)
{
    const int fd = OpenFolderAt(AT_FDCWD, folder);
    if (fd >= 0 && PruneFolderAt(fd))
        rmdir(folder.c_str());
}

void ListFilesRecursive(const std::string& folder, std::vector<std::string>& list)
{
    for (const std::string& name : EntriesOf(folder)) {
        const std::string path = AddBackslash(folder) + name;
        struct stat st { };
        if (lstat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            ListFilesRecursive(path, list);
        else
            list.push_back(path);
    }
}

std::string FindFolderWithFiles(const std::string& folder, const std::vector<std::string>& names,
                                const std::function<void(const std::string&)>& shown,
                                const std::string& except)
{
    struct stat st { };
    // A starting folder that is itself a link is refused; its device becomes the limit of the
    // search.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::string();
    // The braces matter: they keep a temporary bound to the reference member alive as long as
    // search, which parentheses would not do.
    FolderSearch search{names, shown, RemoveBackslash(except), st.st_dev};
    return search.Search(folder.size() > 1 ? RemoveBackslash(folder) : folder);
}

void GiveDefaultPermissions(const std::string& path)
{
    struct stat st { };
    // chmod follows links and would change the target, so links are left alone.
    if (lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
        return;
    // One execute bit is enough: 0700 becomes 0755, and 0600 becomes 0644.
    const bool executable = S_ISDIR(st.st_mode) || (st.st_mode & 0111) != 0;
    chmod(path.c_str(), executable ? 0755 : 0644);
}

int64_t KilobytesFree(std::optional<uint64_t> bytes)
{
    // Rounds down, so 2047 bytes give 1; -1 keeps an unknown amount apart from a full disk's 0.
    return bytes ? static_cast<int64_t>(*bytes / 1024) : -1;
}

int64_t GetFreeDiskKB(const std::string& root)
{
    return KilobytesFree(platform::FreeDiskBytes(root));
}
