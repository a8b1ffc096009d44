// The registry, file-type and shortcut steps of CInstallContext.
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "install/CInstallContext.h"
#include "install/CSplitArray.h"
#include "install/CUninstallLog.h"
#include "install/CUninstallRun.h"
#include "install/DesktopEntry.h"
#include "install/FolderState.h"
#include "install/InstallFiles.h"
#include "install/InstallPaths.h"
#include "install/InstallText.h"
#include "install/RegistryLines.h"
#include "platform/Registry.h"

namespace {

using platform::Registry;
using platform::RegRoot;

void SetDefault(const std::string& key, const std::string& text)
{
    Registry::CreateKey(RegRoot::ClassesRoot, key);
    Registry::SetString(RegRoot::ClassesRoot, key, "", text);
}

bool IsProgram(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

bool CInstallContext::ReadRegistrySection()
{
    bool found = true;
    std::string name, line;
    const std::vector<std::string> groups = script.List(kReadRegistry);
    for (size_t i = 0; i + 2 < groups.size(); i += 3) {
        std::string first = groups[i];
        ExpandVariables(first);
        const CSplitArray parts(first, "=");
        if (parts.GetSize() == 2) {
            name = parts.GetAt(0);
            line = parts.GetAt(1);
        }
        std::string value;
        if (!ReadRegistryLine(line, value)) {
            value = groups[i + 1];
            StripQuotes(value);
            if (value.empty()) {
                found = false;
                errorText = groups[i + 2];
            }
        }
        std::string definition = name + " = \"" + value + "\"";
        ExpandVariables(definition);
        script.List(kStrings).push_back(definition);
    }
    return found;
}

void CInstallContext::WriteRegistry()
{
    for (std::string line : script.List(kRegistry)) {
        ExpandVariables(line);
        WriteRegistryLine(line);
    }
    const std::vector<std::string>& working = script.List(kWorkingDir);
    if (working.size() == 2) {
        std::string line = working[1];
        ExpandVariables(line);
        WriteRegistryLine(line);
    }
    if (script.Flag(kInstallOver))
        return;
    for (const auto& [name, data] :
         {std::pair<std::string, std::string>{"Version", script.Value(kVersion)},
          std::pair<std::string, std::string>{"PreviousVersion", installedVersion}}) {
        std::string line = "HKLM, \"%TOBRREG%\\Setup\",         " + name + "  ,," + data;
        ExpandVariables(line);
        WriteRegistryLine(line);
    }
}

void CInstallContext::CountSharedFile(const std::string& path, bool existed)
{
    Registry::CreateKey(RegRoot::LocalMachine, kSharedDllsKey);
    const auto count = Registry::GetDword(RegRoot::LocalMachine, kSharedDllsKey, path);
    if (!existed || !count)
        Registry::SetDword(RegRoot::LocalMachine, kSharedDllsKey, path, 1);
    else if (!updateMode)
        Registry::SetDword(RegRoot::LocalMachine, kSharedDllsKey, path, *count + 1);
}

void CInstallContext::RegisterExtensions(CUninstallLog* log)
{
    bool any = false;
    for (std::string line : script.List(kRegisterExt)) {
        ExpandVariables(line);
        const CSplitArray f(line, ",");
        if (f.GetSize() != 7) {
            debugLines.push_back("[REGISTEREXT] " + line + " :skipped\n");
            continue;
        }
        RegisterExtension(f.GetAt(0), f.GetAt(1), f.GetAt(2), SlashPath(f.GetAt(3)), f.GetAt(4), f.GetAt(5),
                          f.GetAt(6) == "1", log);
        any = true;
    }
    if (any)
        RefreshDesktopDatabases(scope);
}

void CInstallContext::RegisterExtension(const std::string& extension, const std::string& typeName,
                                        const std::string& description, const std::string& program,
                                        const std::string& iconIndex, const std::string& argument, bool dde,
                                        CUninstallLog* log)
{
    // No DDE here: a DDE type opens its file as the "%1" form does.
    const std::string open = !argument.empty() ? argument : (dde ? std::string("%1") : std::string());
    SetDefault(extension, typeName);
    SetDefault(typeName, description);
    SetDefault(typeName + "\\DefaultIcon", program + "," + std::to_string(ParseLong(iconIndex)));
    if (!open.empty())
        SetDefault(typeName + "\\shell\\open\\command", "\"" + program + "\" \"" + open + "\"");

    const std::string mimeType = "application/x-norvale-" + Lower(typeName);
    const std::string packages = platform::MimeFolder(scope) + "/packages";
    const std::string apps = platform::ApplicationsFolder(scope);
    std::vector<std::string> created;
    MakeFolderTree(packages, &created);
    const std::string package = packages + "/norvale-" + typeName + ".xml";
    WriteFileAtomically(package, MimePackageText(mimeType, description, "*" + extension), 0644);
    std::vector<std::string> made = {package};
    // A type no program opens (a package the posting library reads) is
    // named and typed, without a launcher.
    if (!open.empty()) {
        MakeFolderTree(apps, &created);
        const std::string launcher = apps + "/norvale-" + typeName + ".desktop";
        DesktopEntry entry;
        entry.name = description;
        entry.exec = {program};
        entry.execSuffix = "%f";
        entry.mimeType = mimeType;
        entry.noDisplay = true;
        WriteFileAtomically(launcher, entry.Text(), 0644);
        made.push_back(launcher);
    }
    if (log) {
        for (const std::string& folder : created)
            log->AddFolder(folder);
        for (const std::string& path : made)
            log->LogPath(path);
    }
}

std::string CInstallContext::CreateShortcut(const std::string& target,
                                            const std::vector<std::string>& arguments,
                                            const std::string& linkPath, const std::string& workingFolder,
                                            const std::string& categories, CUninstallLog* log)
{
    std::string made;
    if (IsProgram(target)) {
        made = linkPath + ".desktop";
        DesktopEntry entry;
        entry.name = FileNamePart(linkPath);
        entry.exec = {target};
        entry.exec.insert(entry.exec.end(), arguments.begin(), arguments.end());
        entry.path = workingFolder;
        entry.icon = AddBackslash(FolderPart(target)) + FileNamePart(target) + ".png";
        entry.categories = categories;
        if (!WriteFileAtomically(made, entry.Text(), 0755))
            return std::string();
    } else {
        made = linkPath;
        unlink(made.c_str());
        if (symlink(target.c_str(), made.c_str()) != 0)
            return std::string();
    }
    if (log)
        log->LogPath(made);
    return made;
}

void CInstallContext::CreateMenuItem(const std::string& line, CUninstallLog* log)
{
    const CSplitArray f(line, ",");
    const std::string item = SlashPath(f.GetAt(0));
    const std::string folder = JoinPath(platform::ApplicationsFolder(scope), FolderPart(item));
    std::vector<std::string> created;
    GetFolderState(folder, &created);
    if (log) {
        for (const std::string& made : created)
            log->AddFolder(made);
        log->AddFolder(folder);
    }
    CreateShortcut(SlashPath(f.GetAt(1)), {}, folder + "/" + FileNamePart(item), SlashPath(f.GetAt(2)),
                   "Office;", log);
}

void CInstallContext::DeleteMenuItem(const std::string& line)
{
    const std::string item = JoinPath(platform::ApplicationsFolder(scope), SlashPath(line));
    DeleteFilesLike(item + ".desktop");
    RemoveEmptyFolders(FolderPart(item));
}

std::string CInstallContext::FindPartnerFolder()
{
    const std::vector<std::string>& lines = script.List(kVeskarUpdate);
    if (lines.size() < 3)
        return std::string();
    std::string command;
    if (!ReadRegistryLine("HKLM,SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + lines[0] +
                              ",UninstallString",
                          command))
        return std::string();
    const size_t blank = command.find(' ');
    if (blank == std::string::npos)
        return std::string();
    std::string argument = command.substr(blank + 1);
    // A quoted path with blanks is one argument.
    if (!argument.empty() && argument[0] == '"') {
        const size_t close = argument.find('"', 1);
        argument = argument.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    static const std::string logName = "INSTALL.LOG";
    if (argument.size() < logName.size() ||
        strcasecmp(argument.c_str() + argument.size() - logName.size(), logName.c_str()) != 0)
        return std::string();
    const std::string folder = argument.substr(0, argument.size() - logName.size()) + lines[1];
    struct stat st { };
    if (stat(SlashPath(AddBackslash(folder) + lines[2]).c_str(), &st) != 0)
        return std::string();
    return SlashPath(folder);
}
