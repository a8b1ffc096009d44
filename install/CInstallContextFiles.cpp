// [CREATEFILES], the [FILES] entries and the uninstall records of CInstallContext.
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "install/CInstallContext.h"
#include "install/CInstallProgress.h"
#include "install/CSplitArray.h"
#include "install/CUninstallLog.h"
#include "install/InstallFiles.h"
#include "install/InstallPaths.h"
#include "install/InstallText.h"
#include "platform/FileWrite.h"

namespace {

constexpr size_t kBlock = 65536;

// Writes size zero bytes to fd, moving the bar before each block.
bool WriteZeros(int fd, int64_t size, CInstallProgress& progress)
{
    static const std::vector<char> block(kBlock, 0);
    const int64_t blocks = size / static_cast<int64_t>(kBlock);
    for (int64_t i = 0; i < blocks; ++i) {
        progress.SetPercent(static_cast<int>(i * 100 / blocks));
        if (!platform::WriteAll(fd, block.data(), kBlock))
            return false;
    }
    const size_t rest = static_cast<size_t>(size % static_cast<int64_t>(kBlock));
    if (!platform::WriteAll(fd, block.data(), rest))
        return false;
    progress.SetPercent(100);
    return true;
}

// Makes the file of size zero bytes under a temporary name beside it and
// renames it into place, so that a half-written file never bears its name.
bool CreateSizedFile(const std::string& path, int64_t size, CInstallProgress& progress)
{
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0644 & ~mask) == 0 && WriteZeros(fd, size, progress) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    return ok;
}

// The last four characters of the source folder are a "32" or "16" folder.
bool InVersionFolder(const std::string& folder)
{
    if (folder.size() < 4)
        return false;
    const std::string tail = SlashPath(folder.substr(folder.size() - 4));
    return tail == "/32/" || tail == "/16/";
}

}  // namespace

void CInstallContext::KillDirs(const std::string& folder)
{
    for (const std::string& line : script.List(kKillDirs)) {
        const std::string relative = SlashPath(line);
        const bool parent = relative == ".." || relative.starts_with("../") || relative.ends_with("/..") ||
                            relative.find("/../") != std::string::npos;
        if (relative.empty() || HasDriveLetter(relative) || parent) {
            debugLines.push_back("[KILLDIRS] " + line + " :ignored\n");
            continue;
        }
        DeleteTree(AddBackslash(folder) + relative);
    }
}

int CInstallContext::CreateFiles(CInstallProgress& progress)
{
    for (const std::string& line : script.List(kCreateFiles)) {
        const CSplitArray fields(line, ",");
        if (fields.GetSize() != 3)
            return 0;
        const std::string& sub = fields.GetAt(1);
        std::string path = AddBackslash(dstPath);
        if (!sub.empty() && !(sub.size() == 1 && IsSeparator(sub[0])))
            path += AddBackslash(sub);
        path = SlashPath(path + fields.GetAt(0));
        struct stat st { };
        if (lstat(path.c_str(), &st) == 0)
            continue;
        progress.SetFile(fields.GetAt(0), 40023);
        const int64_t thousands = ParseLong(fields.GetAt(2));
        if (!CreateSizedFile(path, thousands > 0 ? thousands * 1000 : 0, progress))
            return 0;
    }
    return 1;
}

CFileEntry CInstallContext::ParseFileEntry(const std::string& line)
{
    CFileEntry entry;
    if (!line.empty() && line[0] == '#') {
        entry.diskMarker = true;
        return entry;
    }
    const CSplitArray fields(line, ",");
    const std::string& first = fields.GetAt(0);
    if (!first.empty() && IsSeparator(first[0]))
        entry.source = InVersionFolder(srcPath) ? srcPath + ".." + first : srcPath + first.substr(1);
    else
        entry.source = srcPath + first;
    entry.name = FileNamePart(first);

    std::string target = fields.GetAt(1);
    ExpandVariables(target);
    entry.options = fields.GetAt(2);
    if (target.empty())
        target = AddBackslash(dstPath);
    else if (entry.Has('C'))
        target = AddBackslash(CommonFilesFolder()) + target;
    else if (!HasDriveLetter(target))
        target = AddBackslash(dstPath) + (IsSeparator(target[0]) ? target.substr(1) : target);
    entry.destination = IsSeparator(target.back()) ? target + entry.name : target;

    for (const char a : fields.GetAt(3))
        entry.attributes |= a == 'R' ? 1 : a == 'H' ? 2 : a == 'S' ? 4 : 0;
    entry.size = std::max<int64_t>(0, ParseLong(fields.GetAt(4)));

    ExpandVariables(entry.source);
    ExpandVariables(entry.name);
    ExpandVariables(entry.destination);
    entry.source = SlashPath(entry.source);
    entry.destination = SlashPath(entry.destination);
    entry.destFolder = FolderPart(entry.destination);
    return entry;
}

void CInstallContext::WriteUninstallInfo(CUninstallLog& log)
{
    for (const std::string& line : script.List(kFiles)) {
        const CFileEntry entry = ParseFileEntry(line);
        if (entry.diskMarker || entry.Has('U'))
            continue;
        if (entry.Has('C'))
            log.LogSharedFile(entry.destination, std::string());
        else
            log.LogFile(entry.destination, std::string());
        // Its folders inside the destination go once empty, also after an
        // update, which made none of them.
        const std::string top = RemoveBackslash(dstPath);
        for (std::string folder = entry.destFolder;
             folder.size() > top.size() + 1 && folder.compare(0, top.size() + 1, top + "/") == 0;
             folder = FolderPart(folder))
            log.AddFolder(folder);
    }
    for (std::string line : script.List(kForceDelete)) {
        ExpandVariables(line);
        log.LogPath(AddBackslash(dstPath) + FileNamePart(line));
    }
    for (std::string line : script.List(kRegistryUninstall)) {
        ExpandVariables(line);
        log.LogRegistry(line);
    }
    if (!script.Value(kUninstallMessage).empty()) {
        std::string conditionText;
        EvalConditionLine(script.Value(kUninstallMessageCond), &conditionText);
        log.LogMessage(script.Value(kUninstallMessage), "\"" + conditionText + "\", " + dstPath);
    }
    log.LogProduct(ExpandTitle(script.Value(kProductName)));
    log.LogLanguage(messages.Language());
    log.LogInstallFolder(dstPath);
    for (const std::string& line : script.List(kUninstallCommands))
        log.LogCommand("[" + ExpandTitle(line) + "]");
    const std::vector<std::string>& cond = script.List(kUninstallCommandsCond);
    for (size_t i = 0; i + 1 < cond.size(); i += 2) {
        std::string condition = cond[i];
        std::string command = cond[i + 1];
        ExpandVariables(condition);
        ExpandVariables(command);
        log.LogCondCommand("[" + command + "]", condition);
    }
}
