#include "install/StagingFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "install/FolderState.h"
#include "install/InstallFiles.h"
#include "install/InstallPaths.h"

namespace {

constexpr const char* kStagingMark = ".norvale-staging-";

// The name prefix of the staging folders of folder, in its parent.
std::string StagingPrefix(const std::string& folder)
{
    return FolderPart(folder) + "/." + FileNamePart(folder) + kStagingMark;
}

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

// Mirrors the tree from into the existing folder to: folders made with their
// modes, files hard-linked, links copied. False at the first refusal.
bool Mirror(const std::string& from, const std::string& to)
{
    for (const std::string& name : Entries(from)) {
        const std::string a = from + "/" + name;
        const std::string b = to + "/" + name;
        struct stat st { };
        if (lstat(a.c_str(), &st) != 0)
            return false;
        if (S_ISDIR(st.st_mode)) {
            if (mkdir(b.c_str(), st.st_mode & 07777) != 0 || !Mirror(a, b))
                return false;
        } else if (S_ISLNK(st.st_mode)) {
            std::vector<char> target(static_cast<size_t>(st.st_size) + 1);
            const ssize_t n = readlink(a.c_str(), target.data(), target.size());
            if (n < 0 || symlink(std::string(target.data(), static_cast<size_t>(n)).c_str(), b.c_str()) != 0)
                return false;
        } else if (link(a.c_str(), b.c_str()) != 0) {
            return false;
        }
    }
    return true;
}

bool Exchange(const std::string& a, const std::string& b)
{
    return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

}  // namespace

StagingFolder::~StagingFolder()
{
    Discard();
}

void StagingFolder::RemoveLeftovers(const std::string& folder)
{
    const std::string final = RemoveBackslash(SlashPath(folder));
    const std::string prefix = FileNamePart(StagingPrefix(final));
    const std::string parent = FolderPart(final);
    for (const std::string& name : Entries(parent)) {
        if (name.starts_with(prefix))
            DeleteTree(parent + "/" + name);
    }
}

bool StagingFolder::Begin(const std::string& folder, std::string* note)
{
    Discard();
    m_folder = RemoveBackslash(SlashPath(folder));
    RemoveLeftovers(m_folder);
    MakeFolderTree(m_folder);
    std::string staging = StagingPrefix(m_folder) + "XXXXXX";
    std::string probe = StagingPrefix(m_folder) + "XXXXXX";
    if (!mkdtemp(staging.data()) || !mkdtemp(probe.data())) {
        if (note)
            *note = std::string("staging folder refused: ") + std::strerror(errno);
        rmdir(staging.c_str());
        return false;
    }
    // Two empty folders show whether the file system swaps at all.
    const bool swaps = Exchange(staging, probe);
    const int swapError = errno;
    rmdir(probe.c_str());
    struct stat st { };
    bool ok = swaps && stat(m_folder.c_str(), &st) == 0 && chmod(staging.c_str(), st.st_mode & 07777) == 0 &&
              Mirror(m_folder, staging);
    if (!ok) {
        if (note)
            *note = std::string(swaps ? "links" : "exchange") +
                    " refused: " + std::strerror(swaps ? errno : swapError);
        DeleteTree(staging);
        return false;
    }
    m_staging = staging;
    return true;
}

std::string StagingFolder::Map(const std::string& path) const
{
    if (m_staging.empty())
        return path;
    if (path == m_folder)
        return m_staging;
    if (path.starts_with(m_folder + "/"))
        return m_staging + path.substr(m_folder.size());
    return path;
}

std::string StagingFolder::Unmap(const std::string& path) const
{
    if (m_staging.empty())
        return path;
    if (path == m_staging)
        return m_folder;
    if (path.starts_with(m_staging + "/"))
        return m_folder + path.substr(m_staging.size());
    return path;
}

bool StagingFolder::Commit(const std::function<void(const std::string&)>& hook)
{
    if (m_staging.empty())
        return true;
    const int fd = open(m_staging.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && syncfs(fd) == 0;
    if (fd >= 0)
        close(fd);
    if (!synced)
        return false;
    if (hook)
        hook("swap");
    if (!Exchange(m_staging, m_folder))
        return false;
    if (hook)
        hook("swapped");
    DeleteTree(m_staging);  // now the old tree
    m_staging.clear();
    return true;
}

void StagingFolder::Discard()
{
    if (!m_staging.empty())
        DeleteTree(m_staging);
    m_staging.clear();
}
