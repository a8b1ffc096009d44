/*
 * Checks the path of an installation folder, reports its state and creates it when missing.
 * GetFolderState runs CheckPathSyntax, then looks at the path with stat, and calls MakeFolderTree
 * unless the error already settles the answer. Errors travel in errno from MakeFolderTree to
 * GetFolderState, so no other call may come between them.
 */
#include "install/FolderState.h"

#include <sys/stat.h>

#include <cerrno>

#include "install/InstallPaths.h"

int CheckPathSyntax(const std::string& path)
{
    if (!HasDriveLetter(path))
        return kFolderBadName;
    const std::string inner = RemoveBackslash(path.substr(1));
    if (inner.empty())
        return 0;
    // "/a//b" gives an empty part and is refused; the root alone has returned above.
    size_t start = 0;
    while (start <= inner.size()) {
        size_t end = inner.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = inner.size();
        const std::string part = inner.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return kFolderBadName;
        start = end + 1;
    }
    return 0;
}

int MakeFolderTree(const std::string& path, std::vector<std::string>* created)
{
    errno = 0;
    const std::string full = SlashPath(RemoveBackslash(path));
    std::string prefix;
    size_t start = 0;
    while (start <= full.size()) {
        size_t end = full.find('/', start);
        if (end == std::string::npos)
            end = full.size();
        // For /opt/a the prefixes are "", /opt and /opt/a.
        prefix = full.substr(0, end);
        start = end + 1;
        if (prefix.empty())
            continue;  // the root
        struct stat st { };
        if (stat(prefix.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return 2;
            continue;
        }
        if (errno != ENOENT)
            return -1;
        if (mkdir(prefix.c_str(), 0755) != 0)
            return -1;
        // Recorded at once, so folders made before a later failure are listed too.
        if (created)
            created->push_back(prefix);
    }
    return 0;
}

int GetFolderState(const std::string& path, std::vector<std::string>* created)
{
    if (CheckPathSyntax(path) == kFolderBadName)
        return kFolderBadName;
    const std::string full = SlashPath(path);
    struct stat st { };
    if (stat(full.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? kFolderExists : kFolderIsFile;
    switch (errno) {
    case ENAMETOOLONG:
        return kFolderBadName;
    case ENOTCONN:
    case EHOSTDOWN:
    case ESTALE:
    case ETIMEDOUT:
        return kFolderNetwork;
    case EACCES:
    case EPERM:
        return kFolderNoRights;
    // Mostly a missing path. One that runs through a file also lands here; MakeFolderTree then
    // returns 2, which becomes kFolderNotCreated.
    default:
        break;
    }
    const int made = MakeFolderTree(full, created);
    if (made == 0)
        return kFolderCreated;
    return made == -1 && (errno == EACCES || errno == EPERM) ? kFolderNoRights : kFolderNotCreated;
}

std::string NearestExistingFolder(const std::string& path)
{
    std::string folder = SlashPath(RemoveBackslash(path));
    for (;;) {
        struct stat st { };
        if (folder.empty())
            return "/";
        // An existing file is passed over, so its folder is the answer.
        if (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return folder;
        folder = FolderPart(folder);
    }
}
