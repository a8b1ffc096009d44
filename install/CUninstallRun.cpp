/*
 * Checks an uninstall log and then plays its records back to undo an installation. Load tests who
 * can write the log, parses it into m_records and, once its folder matches the registry's, adds
 * that folder to m_places, the list later path tests use. Run takes the records in log order,
 * handling files and registry entries at once but keeping folders for the end, since rmdir needs
 * them empty. Load must come first and be called once: a second call would find the folder already
 * among the places and give kDamaged.
 */
#include "install/CUninstallRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "install/CSplitArray.h"
#include "install/InstallPaths.h"
#include "install/RegistryLines.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

const char* const kSharedDllsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

namespace {

// Owned by the running user or root, and writable by no one else.
bool OnlyOursToWrite(const struct stat& st)
{
    // 022 is the write bits of group and others: mode 0644 or 0755 passes, 0664 or a sticky 1777
    // folder does not.
    return (st.st_uid == geteuid() || st.st_uid == 0) && (st.st_mode & 022) == 0;
}

// Starts after the leading slash, which the caller must supply. Empty parts are kept so that
// IsPlainAbsolutePath can reject them: "/a/" gives "a" and "", "/a//b" gives "a", "" and "b".
std::vector<std::string> PartsOf(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 1;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool Inside(const std::string& path, const std::string& folder)
{
    // Strictly below the folder, by text alone. The slash test keeps "/opt/application" out of
    // "/opt/app". Text cannot see through "..", so callers pair this with IsPlainAbsolutePath.
    const std::string base = RemoveBackslash(folder);
    return !base.empty() && path.size() > base.size() + 1 && path.compare(0, base.size(), base) == 0 &&
           path[base.size()] == '/';
}

// The path with its links resolved; empty when it does not exist.
std::string RealPath(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return std::string();
    const std::string text(resolved);
    free(resolved);
    return text;
}

// The user's home folder (below NORVALE_ROOT when that is set, as the
// platform's folders are).
std::string HomeFolder()
{
    if (!platform::NorvaleRoot().empty())
        return platform::NorvaleRoot() + "/home";
    const char* home = std::getenv("HOME");
    return home && *home ? RemoveBackslash(home) : std::string("/");
}

size_t Depth(const std::string& path)
{
    return static_cast<size_t>(std::count(path.begin(), path.end(), '/'));
}

}  // namespace

bool IsPlainAbsolutePath(const std::string& path)
{
    // The system reads a name up to its first NUL: a part cut there could
    // be ".." where the parts checked are not.
    if (path.size() < 2 || path[0] != '/' || path.find('\0') != std::string::npos)
        return false;
    for (const std::string& part : PartsOf(path)) {
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    return true;
}

CUninstallRun::CUninstallRun(const std::string& logPath, const std::vector<std::string>& places)
    : m_logPath(logPath)
    , m_places(places)
{
}

int CUninstallRun::Load()
{
    struct stat log {
    }, folder{};
    const std::string logFolder = FolderPart(m_logPath).empty() ? std::string(".") : FolderPart(m_logPath);
    // lstat, so that a link in the log's place shows as a link and fails the regular-file test
    // below.
    if (lstat(m_logPath.c_str(), &log) != 0 || stat(logFolder.c_str(), &folder) != 0)
        return m_loaded = kUnreadable;
    if (!S_ISREG(log.st_mode) || !OnlyOursToWrite(log) || !OnlyOursToWrite(folder))
        return m_loaded = kRefused;
    std::string bytes;
    if (!ReadLogBytes(m_logPath, bytes))
        return m_loaded = kUnreadable;
    m_records = ParseUninstallLog(bytes);
    const std::string installFolder = InstallFolder();
    // The resolved folder is compared with the recorded text, so an installation path that itself
    // runs through a link gives kDamaged.
    if (!IsPlainAbsolutePath(installFolder) || RealPath(logFolder) != installFolder ||
        !RecordedInstallFolder(installFolder))
        return m_loaded = kDamaged;
    m_places.push_back(installFolder);
    return m_loaded = kDone;
}

bool CUninstallRun::RecordedInstallFolder(const std::string& folder) const
{
    // Never a folder that holds the home folder or a place of the removal.
    for (const std::string& wide : m_places) {
        if (RemoveBackslash(wide) == folder || Inside(RemoveBackslash(wide), folder))
            return false;
    }
    const std::string home = HomeFolder();
    if (folder == home || Inside(home, folder))
        return false;
    for (const LogRecord& r : m_records) {
        const CSplitArray fields(r.text, ",");
        // Two fields name a whole key; a record with a third field names a single value and cannot
        // be the product key. For the key Software\App, the folder is read from InstallDir in
        // Software\App\Setup.
        if (r.kind != 'X' || fields.GetSize() != 2 ||
            RegistryRoot(fields.GetAt(0)) != platform::RegRoot::LocalMachine)
            continue;
        const auto value = platform::Registry::GetString(platform::RegRoot::LocalMachine,
                                                         fields.GetAt(1) + "\\Setup", "InstallDir");
        if (value && RemoveBackslash(SlashPath(*value)) == folder)
            return true;
    }
    return false;
}

// The first record of the kind wins; an empty text means there is none.
std::string CUninstallRun::Record(char kind) const
{
    for (const LogRecord& r : m_records) {
        if (r.kind == kind)
            return r.text;
    }
    return std::string();
}

std::string CUninstallRun::Product() const
{
    return Record('R');
}

std::string CUninstallRun::InstallFolder() const
{
    return RemoveBackslash(SlashPath(Record('F')));
}

// With folder set, a place itself is accepted too, so that RemoveFolders can remove it; for a file
// the path must lie below a place.
bool CUninstallRun::Allowed(const std::string& path, bool folder) const
{
    if (!IsPlainAbsolutePath(path))
        return false;
    return std::any_of(m_places.begin(), m_places.end(), [&](const std::string& place) {
        return Inside(path, place) || (folder && RemoveBackslash(place) == path);
    });
}

void CUninstallRun::DeleteFile(const std::string& path)
{
    const auto place =
        std::find_if(m_places.begin(), m_places.end(), [&](const std::string& p) { return Inside(path, p); });
    if (!IsPlainAbsolutePath(path) || place == m_places.end()) {
        m_left.push_back(path);
        return;
    }
    // Down from the place, one folder at a time, never through a link.
    int fd = open(RemoveBackslash(*place).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::vector<std::string> parts = PartsOf(path.substr(RemoveBackslash(*place).size()));
    // Each step opens the next part relative to the folder already held, so renaming a folder
    // meanwhile cannot divert the walk. For place /opt/app and path /opt/app/a/b.txt the loop
    // opens "a" and leaves "b.txt" to unlinkat.
    for (size_t i = 0; fd >= 0 && i + 1 < parts.size(); ++i) {
        const int next = openat(fd, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(fd);
        fd = next;
    }
    if (fd < 0)
        return;
    struct stat st { };
    // Without following links, a link is seen as itself and unlinked, and its target stays.
    if (fstatat(fd, parts.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
        unlinkat(fd, parts.back().c_str(), 0);
    close(fd);
}

void CUninstallRun::ReleaseSharedFile(const std::string& path)
{
    using platform::Registry;
    using platform::RegRoot;
    const auto count = Registry::GetDword(RegRoot::LocalMachine, kSharedDllsKey, path);
    // Tested before the count is touched, so a refused path leaves the registry as it was.
    if (!count || !Allowed(path, false)) {
        m_left.push_back(path);
        return;
    }
    // A count of 3 becomes 2 and the file stays; at 1 or 0 the value goes and the file with it.
    if (*count > 1) {
        Registry::SetDword(RegRoot::LocalMachine, kSharedDllsKey, path, *count - 1);
        return;
    }
    Registry::DeleteValue(RegRoot::LocalMachine, kSharedDllsKey, path);
    DeleteFile(path);
}

void CUninstallRun::RemoveFolders(std::vector<std::string> folders)
{
    // Deepest first, so /opt/app/data (three slashes) goes before /opt/app (two), which rmdir
    // could not remove while it holds data.
    std::stable_sort(folders.begin(), folders.end(),
                     [](const std::string& a, const std::string& b) { return Depth(a) > Depth(b); });
    const std::string installFolder = InstallFolder();
    for (const std::string& folder : folders) {
        // The installation folder's created parents are removed too.
        const bool parent = IsPlainAbsolutePath(folder) && Inside(installFolder, folder);
        if (Allowed(folder, true) || parent)
            rmdir(folder.c_str());
    }
}

int CUninstallRun::Run(const std::function<void()>& afterFiles)
{
    if (m_loaded != kDone)
        return m_loaded;
    std::vector<std::string> folders;
    for (const LogRecord& r : m_records) {
        const std::string text = SlashPath(r.text);
        switch (r.kind) {
        case 'D':
            if (text != m_logPath)
                DeleteFile(text);
            break;
        case 'E':
            ReleaseSharedFile(text);
            break;
        case 'X': {
            // Taken from the raw text, because registry keys keep their backslashes.
            const CSplitArray fields(r.text, ",");
            const auto root = RegistryRoot(fields.GetAt(0));
            // An empty key would hand DeleteTree the root itself.
            if (!root || fields.GetAt(1).empty())
                break;
            if (fields.GetSize() >= 3)
                platform::Registry::DeleteValue(*root, fields.GetAt(1), fields.GetAt(2));
            else
                platform::Registry::DeleteTree(*root, fields.GetAt(1));
            break;
        }
        case 'F':
        case 'Z':
            folders.push_back(RemoveBackslash(text));
            break;
        default:
            break;  // messages, commands and services are the installer's to show or run
        }
    }
    // Must precede RemoveFolders: the log lies in the installation folder and would keep it from
    // being empty.
    unlink(m_logPath.c_str());
    if (afterFiles)
        afterFiles();
    RemoveFolders(folders);
    return kDone;
}
