// The copy run of CInstallContext: the [FILES] entries written into a staging
// copy of the destination folder, which replaces it when every file is in.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "install/CInstallContext.h"
#include "install/CInstallProgress.h"
#include "install/CSplitArray.h"
#include "install/CUninstallLog.h"
#include "install/FolderState.h"
#include "install/InstallFiles.h"
#include "install/InstallPaths.h"
#include "install/InstallText.h"
#include "install/ScriptSections.h"
#include "install/StagingFolder.h"
#include "install/TrueTypeName.h"
#include "install/pages/CDiskState.h"
#include "install/UninstallRecords.h"
#include "platform/FileWrite.h"
#include "platform/UiService.h"

namespace {

constexpr size_t kCopyBlock = 65535;

int64_t ExistingSize(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
}

bool IsDiskMarker(const std::string& line)
{
    return !line.empty() && line[0] == '#';
}

bool IsFile(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folders in a folder, by name.
std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (item.is_directory(error))
            names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Exists(const std::string& path)
{
    struct stat st { };
    return lstat(path.c_str(), &st) == 0;
}

// The mode of a copy: the source's execute bits, never setuid, setgid or
// other-write; read-only (R) takes the write bits away.
mode_t CopyMode(mode_t sourceMode, int attributes)
{
    const mode_t mask = umask(0);
    umask(mask);
    mode_t mode = (0644 | (sourceMode & 0111)) & ~mask & ~S_IWOTH;
    if (attributes & 1)
        mode &= ~static_cast<mode_t>(0222);
    return mode;
}

// What an earlier installation into the same folder recorded in its log at
// that path; nothing when there is none or it names another folder.
std::vector<LogRecord> EarlierRecords(const std::string& logPath, const std::string& folder)
{
    std::string bytes;
    if (!ReadLogBytes(logPath, bytes))
        return {};
    std::vector<LogRecord> records = ParseUninstallLog(bytes);
    const bool same = std::any_of(records.begin(), records.end(), [&](const LogRecord& r) {
        return r.kind == 'F' && RemoveBackslash(SlashPath(r.text)) == RemoveBackslash(folder);
    });
    return same ? records : std::vector<LogRecord>();
}

}  // namespace

int64_t CInstallContext::NeededBytes()
{
    int64_t needed = 0;
    for (const std::string& line : script.List(kFiles)) {
        const CFileEntry entry = ParseFileEntry(line);
        if (entry.diskMarker)
            continue;
        needed = std::max<int64_t>(0, needed + entry.size - ExistingSize(entry.destination));
    }
    for (const std::string& line : script.List(kCreateFiles)) {
        const CSplitArray fields(line, ",");
        if (fields.GetSize() != 3)
            return -1;
        const std::string& sub = fields.GetAt(1);
        std::string path = AddBackslash(dstPath);
        if (!sub.empty() && !(sub.size() == 1 && IsSeparator(sub[0])))
            path += AddBackslash(sub);
        path = SlashPath(path + fields.GetAt(0));
        needed += std::max<int64_t>(0, ParseLong(fields.GetAt(2))) * 1000;
        needed = std::max<int64_t>(0, needed - ExistingSize(path));
    }
    return needed;
}

int CInstallContext::ComputeCopySize(CInstallProgress& progress)
{
    progress.SetStatus(40025);
    progress.SetFolder(std::string());
    scanTotal = 0;
    const std::vector<std::string>& lines = script.List(kFiles);
    // In a disk set, the files after the current disk's marker, up to the next.
    size_t first = 0;
    if (diskSet) {
        int markers = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (IsDiskMarker(lines[i]) && ++markers == currentDisk) {
                first = i + 1;
                break;
            }
        }
    }
    for (size_t i = first; i < lines.size(); ++i) {
        if (IsDiskMarker(lines[i])) {
            if (diskSet)
                break;
            continue;
        }
        const CFileEntry entry = ParseFileEntry(lines[i]);
        int64_t size = entry.size;
        if (size == 0) {
            struct stat st { };
            if (stat(entry.source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
                messages.ShowText("Fatal error:\nSource file \"" + entry.source + "\" does not exist");
                return 0;
            }
            size = st.st_size;
        }
        scanTotal += size;
    }
    return 1;
}

void CInstallContext::DeleteScriptFiles(const StagingFolder& staging)
{
    for (std::string line : script.List(kDelete)) {
        if (line.find('\\') != std::string::npos || line.find('/') != std::string::npos)
            ExpandVariables(line);
        else
            line = AddBackslash(dstPath) + line;
        DeleteFilesLike(staging.Map(SlashPath(line)));
    }
    KillDirs(staging.Map(RemoveBackslash(SlashPath(dstPath))));
}

void CInstallContext::ShowCopyError(int result)
{
    const std::string file = currentFile;
    if (lastFileError == EACCES || lastFileError == ENOSPC) {
        std::string text = messages.Text(41026);
        ReplaceAll(text, "%s", file);
        messages.ShowText(text + messages.Text(lastFileError == EACCES ? 41027 : 41029));
    } else if (result != 1) {
        messages.Show(result);
    }
}

void CInstallContext::CountDisks()
{
    const std::vector<std::string>& lines = script.List(kFiles);
    const auto first = std::find_if(lines.begin(), lines.end(), IsDiskMarker);
    diskSet = first != lines.end() && IsFile(srcPath + "DISK" + first->substr(1));
    diskCount = 1;
    if (!diskSet)
        return;
    int greatest = 0;
    diskCount = 0;
    for (const std::string& line : lines) {
        if (IsDiskMarker(line) && line.size() > 1 && static_cast<signed char>(line[1]) > greatest) {
            greatest = static_cast<signed char>(line[1]);
            ++diskCount;
        }
    }
    diskCount = std::max(diskCount, 1);
}

std::string CInstallContext::DiskLabel(const std::string& disk) const
{
    std::string label = script.Value(kDiskId);
    ReplaceAll(label, "%s", disk);
    return label;
}

bool CInstallContext::CheckDisk(const std::string& disk)
{
    if (!diskSet)
        return true;
    const std::string path = srcPath + "DISK" + disk;
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char bytes[50];
        const ssize_t n = read(fd, bytes, sizeof bytes);
        close(fd);
        text.assign(bytes, static_cast<size_t>(std::max<ssize_t>(n, 0)));
    }
    // A label written by an editor may end with a line end.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const std::string expected = DiskLabel(disk);
    debugLines.push_back("diskfile = " + path + "\n");
    debugLines.push_back("lgread = " + std::to_string(text.size()) + "\n");
    debugLines.push_back("read = <" + text + ">\n");
    debugLines.push_back("<" + expected + ">\n");
    return fd >= 0 && text == expected;
}

bool CInstallContext::FindDisk(const std::string& disk)
{
    if (CheckDisk(disk))
        return true;
    const std::string current = srcPath;
    const std::string parent = FolderPart(RemoveBackslash(srcPath));
    for (const std::string& name : FolderNames(parent)) {
        srcPath = AddBackslash(parent) + name + "/";
        if (CheckDisk(disk))
            return true;
    }
    srcPath = current;
    return false;
}

int CInstallContext::AskForDisk(const std::string& label, const std::string& drive)
{
    CDiskState state;
    state.caption = messages.Text(40000);
    state.text = platform::FillArguments(messages.Text(40006), {label, drive});
    return platform::Ui().RunDialog(CDiskState::kTemplate, state);
}

bool CInstallContext::ChangeDisk(const std::string& marker, CInstallProgress& progress)
{
    const std::string disk = marker.substr(1);
    progress.SetFile(std::string(), 0);
    progress.SetFolder(std::string());
    while (!FindDisk(disk)) {
        const std::string drive = FolderPart(RemoveBackslash(srcPath));
        // Unattended, nobody can put the disk in.
        if (answerMode) {
            messages.Show(40006, {DiskLabel(disk), drive});
            return false;
        }
        if (AskForDisk(DiskLabel(disk), drive) != platform::kOk &&
            messages.Show(40020, {}, platform::Buttons::YesNo, platform::Icon::Question, 1) == platform::kYes)
            return false;
    }
    if (diskSet || marker == "#1") {
        scanProgress = 0;
        ++currentDisk;
        ComputeCopySize(progress);
    }
    return true;
}

int CInstallContext::CopyFiles(CInstallProgress& progress, std::unique_ptr<CUninstallLog>& log)
{
    scanProgress = 0;
    lastFileError = 0;
    currentDisk = 0;
    CountDisks();
    const std::vector<std::string>& lines = script.List(kFiles);
    if (std::none_of(lines.begin(), lines.end(), IsDiskMarker)) {
        currentDisk = 1;
        if (!ComputeCopySize(progress))
            return 2;
    }
    progress.SetStatus(40028);
    progress.SetFolder(std::string());
    const int64_t needed = NeededBytes();
    if (needed < 0)
        return 0;
    if (needed > 0) {
        const int64_t neededKB = (needed / 4 * 5 + needed % 4 * 5 / 4) / 1024;
        const int64_t freeKB = freeDiskKB(targetRoot.empty() ? NearestExistingFolder(dstPath) : targetRoot);
        if (neededKB > freeKB) {
            const std::string size =
                FormatSize(static_cast<uint64_t>(neededKB) * 1024, messages.Text(30003), messages.Text(30002),
                           messages.Text(30001), messages.Text(30000));
            messages.Show(41037, {targetRoot, size});
            return 0;
        }
    }

    StagingFolder staging;
    std::string note;
    if (!staging.Begin(dstPath, &note))
        debugLines.push_back("Files replaced in place (" + note + ")\n");
    DeleteScriptFiles(staging);

    std::vector<CFileEntry> examples;
    for (const std::string& line : script.List(kFiles)) {
        if (IsDiskMarker(line)) {
            // Giving up the disk ends the run; the staging copy goes.
            if (!ChangeDisk(line, progress))
                return 2;
            continue;
        }
        debugLines.push_back("Transfer file: " + line + "\n");
        const int result = CopyOneFile(line, progress, staging, examples);
        if (result != 0) {
            ShowCopyError(result);
            progress.SetPercent(100);
            return 3;
        }
        if (faultPoint)
            faultPoint("file");
    }
    if (!staging.Commit(faultPoint)) {
        lastFileError = errno;
        currentFile = dstPath;
        messages.Show(41002, {RemoveBackslash(dstPath)});
        progress.SetPercent(100);
        return 3;
    }
    progress.SetPercent(100);

    if (!script.Value(kUninstallFile).empty()) {
        std::string name = script.Value(kUninstallFile);
        ExpandVariables(name);
        name = ExpandTitle(name);
        const std::string logPath = CUninstallLog::PathFor(SlashPath(name), AddBackslash(dstPath));
        const std::vector<LogRecord> earlier = EarlierRecords(logPath, dstPath);
        log = std::make_unique<CUninstallLog>(SlashPath(name), AddBackslash(dstPath));
        log->KeepEarlier(earlier);
        // The removal takes away the folders the installation made, once empty.
        for (const std::string& folder : createdFolders)
            log->AddFolder(folder);
    }
    for (const CFileEntry& entry : examples)
        MakeExampleShortcut(entry, log.get());
    return 1;
}

bool CInstallContext::KeepsDestination(const CFileEntry& entry)
{
    if (!Exists(entry.destination))
        return false;
    // Programs here carry no version resource: a destination without one is
    // replaced, so V never keeps a file.
    if (entry.Has('S') && CompareFileTimes(entry.source, entry.destination) == -1)
        return true;
    if (entry.Has('F')) {
        const auto installed = TrueTypeFamilyNameOf(entry.destination);
        const auto offered = TrueTypeFamilyNameOf(entry.source);
        if (installed && offered && *installed == *offered) {
            installedFonts.push_back(entry.name);
            return true;
        }
    }
    return entry.Has('N');
}

int CInstallContext::CopyOneFile(const std::string& line, CInstallProgress& progress,
                                 const StagingFolder& staging, std::vector<CFileEntry>& examples)
{
    const CFileEntry entry = ParseFileEntry(line);
    progress.SetFile(entry.destination, 40021);
    progress.SetFolder(entry.destFolder);
    if (KeepsDestination(entry))
        return 0;

    const std::string folder = staging.Map(entry.destFolder);
    std::vector<std::string> made;
    if (!folder.empty())
        MakeFolderTree(folder, &made);
    for (const std::string& f : made)
        createdFolders.push_back(staging.Unmap(f));
    debugLines.push_back("source = " + entry.source + ", dest = " + entry.destination + "\n");

    const int in = open(entry.source.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st { };
    if (in < 0 || fstat(in, &st) != 0) {
        if (in >= 0)
            close(in);
        messages.Show(40016, {entry.source});
        return 1;
    }
    currentFile = entry.destination;
    const bool existed = Exists(entry.destination);
    // The copy is written under a temporary name and renamed over its path:
    // the old file stays whole until the new one is complete.
    const std::string target = staging.Map(entry.destination);
    std::string temp = target + ".XXXXXX";
    const int out = mkstemp(temp.data());
    if (out < 0) {
        lastFileError = errno;
        close(in);
        debugLines.push_back("\nError creating : " + entry.destination +
                             ", errno = " + std::to_string(errno) + "\n");
        messages.Show(41002, {entry.destination});
        return 1;
    }
    const int result = CopyBlocks(in, out, progress);
    bool ok = result == 0 && fchmod(out, CopyMode(st.st_mode, entry.attributes)) == 0 && fsync(out) == 0;
    ok = close(out) == 0 && ok;
    close(in);
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        lastFileError = errno;
        ok = false;
    }
    if (!ok) {
        unlink(temp.c_str());
        return result != 0 ? result : 41004;
    }
    CopyFileTimes(entry.source, target);
    if (entry.Has('L'))
        examples.push_back(entry);
    if (entry.Has('C'))
        CountSharedFile(entry.destination, existed);
    return 0;
}

int CInstallContext::CopyBlocks(int in, int out, CInstallProgress& progress)
{
    std::vector<char> buffer(kCopyBlock);
    for (;;) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            lastFileError = errno;
            return 41003;
        }
        if (n == 0)
            return 0;
        if (!platform::WriteAll(out, buffer.data(), static_cast<size_t>(n))) {
            lastFileError = errno;
            return 41004;
        }
        scanProgress += n;
        // The disk's share of the bar after the disks before it.
        const int64_t unit = std::max<int64_t>(1, scanTotal / 1000000);
        const int64_t whole = scanTotal / unit;
        const int64_t share = 100 / diskCount;
        const int64_t before = std::max(currentDisk - 1, 0) * share;
        const int64_t done = whole > 0 ? std::min<int64_t>(100, scanProgress / unit * 100 / whole) : 100;
        progress.SetPercent(static_cast<int>(std::min<int64_t>(100, before + done / diskCount)));
        if (faultPoint)
            faultPoint("block");
    }
}

void CInstallContext::MakeExampleShortcut(const CFileEntry& entry, CUninstallLog* log)
{
    std::string folder = "%EXEMPLEPATH%/";
    ExpandVariables(folder);
    folder = SlashPath(folder);
    MakeFolderTree(RemoveBackslash(folder));
    CreateShortcut(entry.destination, {}, AddBackslash(folder) + entry.name, std::string(), std::string(),
                   log);
}
