#include "platform/SpecialFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/Process.h"

namespace platform {

namespace {

    std::string Env(const char* name)
    {
        const char* v = std::getenv(name);
        return v ? std::string(v) : std::string();
    }

    std::string HomeFolder()
    {
        std::string home = Env("HOME");
        if (home.empty()) {
            if (const passwd* pw = getpwuid(getuid()))
                home = pw->pw_dir ? pw->pw_dir : "";
        }
        return home.empty() ? std::string("/") : home;
    }

    // An XDG base folder: the variable when it holds an absolute path, else the
    // default below the home folder.
    std::string XdgFolder(const char* variable, const char* fallback)
    {
        std::string v = Env(variable);
        if (!v.empty() && v[0] == '/')
            return v;
        return HomeFolder() + "/" + fallback;
    }

    std::string Below(const char* rootSub, const std::string& normal)
    {
        const std::string root = NorvaleRoot();
        if (!root.empty())
            return root + "/" + rootSub;
        return normal;
    }

    // A folder only this user may enter. An existing folder must be a real folder
    // owned by the user; its mode is narrowed to 0700.
    bool MakePrivateFolder(const std::string& path)
    {
        const std::filesystem::path p(path);
        if (p.has_parent_path() && !MakeFolders(p.parent_path().string()))
            return false;
        if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        struct stat st { };
        if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
            return false;
        if ((st.st_mode & 0777) != 0700 && chmod(path.c_str(), 0700) != 0)
            return false;
        return true;
    }

    // A fresh folder of unique name when the usual private folder cannot be had.
    std::string UniquePrivateFolder()
    {
        static std::once_flag once;
        static std::string made;
        std::call_once(once, [] {
            std::string tmp = Env("TMPDIR");
            std::string pattern = (tmp.empty() ? std::string("/tmp") : tmp) + "/norvale-XXXXXX";
            if (mkdtemp(pattern.data()))
                made = pattern;
        });
        return made;
    }

}  // namespace

std::string NorvaleRoot()
{
    std::string root = Env("NORVALE_ROOT");
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

bool MakeFolders(const std::string& path, unsigned mode)
{
    if (path.empty())
        return false;
    struct stat st { };
    if (stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const std::filesystem::path p(path);
    const std::filesystem::path parent = p.parent_path();
    if (!parent.empty() && parent != p && !MakeFolders(parent.string(), mode))
        return false;
    if (mkdir(path.c_str(), mode) == 0 || errno == EEXIST) {
        return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    return false;
}

std::string CommonAppDataFolder()
{
    const std::string folder = Below("CommonAppData", XdgFolder("XDG_DATA_HOME", ".local/share"));
    return MakeFolders(folder) ? folder : std::string();
}

std::string PrivateTempFolder()
{
    const std::string folder = Below("tmp", XdgFolder("XDG_CACHE_HOME", ".cache") + "/norvale/tmp");
    if (MakePrivateFolder(folder))
        return folder;
    return UniquePrivateFolder();
}

std::string RuntimeFolder()
{
    std::string normal;
    const std::string xdg = Env("XDG_RUNTIME_DIR");
    if (!xdg.empty() && xdg[0] == '/') {
        normal = xdg + "/norvale";
    } else {
        normal = XdgFolder("XDG_CACHE_HOME", ".cache") + "/norvale/run";
    }
    const std::string folder = Below("run", normal);
    if (MakePrivateFolder(folder))
        return folder;
    return UniquePrivateFolder();
}

std::string ProfileFolder()
{
    const std::string folder = Below("profile", XdgFolder("XDG_CONFIG_HOME", ".config") + "/norvale");
    MakeFolders(folder, 0700);
    return folder;
}

namespace {

    std::optional<InstallScope> g_machineScope;

}  // namespace

void SetMachineScope(InstallScope scope)
{
    g_machineScope = scope;
}

std::string MachineFolder()
{
    const std::string root = NorvaleRoot();
    if (!root.empty()) {
        const std::string folder = root + "/machine";
        MakeFolders(folder);
        return folder;
    }
    // A system-wide installation's store, made by the installer and writable
    // by administrators only; a user's own installation keeps its store
    // below the user's data folder, which that user can write.
    const std::string system = "/var/lib/norvale";
    const std::string user = XdgFolder("XDG_DATA_HOME", ".local/share") + "/norvale/machine";
    if (g_machineScope)
        return *g_machineScope == InstallScope::SystemWide ? system : user;
    if (geteuid() == 0)
        return system;
    struct stat st { };
    if (stat(ProgramFolder().c_str(), &st) != 0 || st.st_uid != geteuid())
        return system;
    return user;
}

std::string ProgramFilesFolder(InstallScope scope)
{
    if (scope == InstallScope::SystemWide)
        return Below("system/opt", "/opt");
    return DesktopDataFolder(scope);
}

std::string DesktopDataFolder(InstallScope scope)
{
    if (scope == InstallScope::SystemWide)
        return Below("system/usr/local/share", "/usr/local/share");
    return Below("home/.local/share", XdgFolder("XDG_DATA_HOME", ".local/share"));
}

std::string FontsFolder(InstallScope scope)
{
    return DesktopDataFolder(scope) + "/fonts";
}

std::string ApplicationsFolder(InstallScope scope)
{
    return DesktopDataFolder(scope) + "/applications";
}

std::string MimeFolder(InstallScope scope)
{
    return DesktopDataFolder(scope) + "/mime";
}

std::string IconsFolder(InstallScope scope)
{
    return DesktopDataFolder(scope) + "/icons";
}

namespace {

    // The user's folder of that kind as the desktop's own settings name it
    // (xdg-user-dir reads ~/.config/user-dirs.dirs, in the user's language);
    // the usual folder below home when the tool is missing or the settings
    // name none (the tool then answers home itself).
    std::string UserFolder(const char* kind, const char* fallback)
    {
        const std::string home = HomeFolder();
        std::string answer;
        int out[2];
        if (pipe2(out, O_CLOEXEC) == 0) {
            ProcessRequest request;
            request.argv = {"xdg-user-dir", kind};
            request.output = out[1];
            std::unique_ptr<Process> tool = Process::Start(request);
            close(out[1]);
            char buf[4096];
            for (ssize_t n; tool && (n = read(out[0], buf, sizeof buf)) != 0;) {
                if (n > 0)
                    answer.append(buf, static_cast<size_t>(n));
                else if (errno != EINTR)
                    break;
            }
            close(out[0]);
            if (!tool || tool->Wait() != 0)
                answer.clear();
        }
        while (!answer.empty() && (answer.back() == '\n' || answer.back() == '/'))
            answer.pop_back();
        if (answer.empty() || answer[0] != '/' || answer == home)
            return home + "/" + fallback;
        return answer;
    }

}  // namespace

std::string DocumentsFolder()
{
    const std::string root = NorvaleRoot();
    return !root.empty() ? root + "/home/Documents" : UserFolder("DOCUMENTS", "Documents");
}

std::string DesktopFolder()
{
    const std::string root = NorvaleRoot();
    return !root.empty() ? root + "/home/Desktop" : UserFolder("DESKTOP", "Desktop");
}

std::string ProgramPath()
{
    std::vector<char> buf(4096);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return std::string();
        if (static_cast<size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

std::string ProgramFolder()
{
    const std::string exe = ProgramPath();
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

std::string ComputerName()
{
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0)
        return std::string();
    return buf;
}

std::string UserName()
{
    if (const passwd* pw = getpwuid(geteuid())) {
        if (pw->pw_name)
            return pw->pw_name;
    }
    return Env("USER");
}

}  // namespace platform
