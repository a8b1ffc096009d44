#pragma once
// The state of one installation that every step reads: the script, the
// folders and names its variables stand for, the texts, and the checks and
// records that do not need the installation driver. The driver builds on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "install/CFileEntry.h"
#include "install/CInstallMessages.h"
#include "install/CInstallScript.h"
#include "platform/SpecialFolders.h"

class CInstallProgress;
class CUninstallLog;
class StagingFolder;

class CInstallContext {
public:
    explicit CInstallContext(platform::InstallScope scope);

    CInstallScript script;
    CInstallMessages messages;
    platform::InstallScope scope;
    std::string srcPath;  // the source folder, ending with '/'
    std::string dstPath;  // the destination folder; empty until chosen
    std::string wrkPath;  // the documents folder
    std::string user1;    // the user's name
    std::string user2;    // the company
    bool answerMode = false;
    bool updateMode = false;
    std::string previousFolder;               // the folder of the installation updated
    std::string targetRoot;                   // where the free space is asked (SetTargetRoot)
    std::vector<std::string> installedFonts;  // font files option F found installed
    std::string errorText;                    // set by [READREGISTRY] for a value it must have
    std::string installedVersion;             // of the installation found; empty when unknown
    // Folders the installation created, in creation order (the log's .Z).
    std::vector<std::string> createdFolders;
    // The free kilobytes of a drive root (tests inject their own).
    std::function<int64_t(const std::string&)> freeDiskKB;
    // Lines of the debug log (the driver writes them out).
    std::vector<std::string> debugLines;
    // The copy run's state: bytes to copy and copied, the file being
    // written and the system's error number of its last failure.
    int64_t scanTotal = 0;
    int64_t scanProgress = 0;
    std::string currentFile;
    int lastFileError = 0;
    // A set split over several media (folders disk1/, disk2/... or mounted
    // removable media), each with its label file DISK<n> at its top: on when
    // the source folder holds the first label. The source folder follows
    // the medium being read.
    bool diskSet = false;
    int diskCount = 1;
    int currentDisk = 0;
    // Called at the copy run's fault points ("file" after each file, "block"
    // after each block, "swap" and "swapped" around the exchange); tests
    // stop the installer there.
    std::function<void(const std::string&)> faultPoint;

    // Reads the script: 0 when it was read and passed its checks, 1 when the
    // installation must stop (a message has been shown).
    int LoadScript();

    // Expands the variables of a text in place. lastValue receives the value
    // of the last definition seen. With ok given, it is set to 1, or to 0 when
    // an undefined variable remains; without it, an undefined variable shows
    // its message, ends answer mode and throws CInstallAbort.
    void ExpandVariables(std::string& text, std::string* lastValue = nullptr, int* ok = nullptr);
    // A copy with "%VERSION" and "%PATCH" replaced.
    std::string ExpandTitle(const std::string& text) const;
    // "A,B,==" or "A,B,!=" after expansion, without case; an empty line is false.
    bool EvalConditionLine(const std::string& line, std::string* lastValue = nullptr);
    // %FONTDIR% and %COMFILESPATH%, every occurrence.
    void ExpandSystemFolders(std::string& text) const;
    // The value of a variable name (with its percent signs) in definition lines.
    static std::string LookupDefinition(const std::vector<std::string>& lines, const std::string& name);
    // The folder of shared files (%COMFILESPATH%, option C).
    std::string CommonFilesFolder() const;

    // The folder checks.
    void SetTargetRoot(const std::string& path);
    // 1 when the folder may be used (it exists or was created), 0 after a message.
    int CheckInstallFolder(const std::string& path);

    // [KILLDIRS]: deletes each named sub-folder of folder. A line that is
    // empty, absolute or holds a ".." part is passed over with a debug line.
    void KillDirs(const std::string& folder);

    // [CREATEFILES]: 1 when every line was handled, 0 at a file that cannot be made.
    int CreateFiles(CInstallProgress& progress);

    // The earlier installation: the folder INSTALLDIR names in the registry,
    // else one of the two program folders holding every [SEARCHINSTALL] file
    // (not the installer's own folder). shown gets every tenth folder searched.
    void FindPreviousInstallation(const std::function<void(const std::string&)>& shown = {});
    // A patch over the installed version: false, after its message, when the
    // installation must stop.
    bool PatchCheck();
    // Updating the same or a newer version asks first; false on No.
    bool UpdateQuestion();
    // [SPECIAL] and [EXECUTE]: false, after a message, when they refuse.
    bool CheckRequirements();
    // The programs of [RUNCHECK] whose running marker another process holds.
    std::vector<std::string> RunningPrograms() const;
    // Asks until none of them runs; false when the user gives up.
    bool WaitForRunningPrograms();

    // [READREGISTRY]: defines its variables; false when a value without a
    // default is missing (errorText then holds the group's text).
    bool ReadRegistrySection();
    // [REGISTRY], the documents folder's line, and the Setup version lines
    // unless the script has [INSTALLOVER].
    void WriteRegistry();
    // The SharedDLLs count of a shared file: 1 when new, raised when it existed
    // (kept in update mode).
    void CountSharedFile(const std::string& path, bool existed);
    // [REGISTEREXT]: the file-type keys, a MIME package and a hidden launcher
    // per type; the files and the folders made go to the log (may be null).
    void RegisterExtensions(CUninstallLog* log);
    void RegisterExtension(const std::string& extension, const std::string& typeName,
                           const std::string& description, const std::string& program,
                           const std::string& iconIndex, const std::string& argument, bool dde,
                           CUninstallLog* log);
    // A launcher (linkPath + ".desktop", mode 0755) to a program, or a
    // symbolic link to a document; recorded in the log. The path made, empty
    // when it could not be made.
    std::string CreateShortcut(const std::string& target, const std::vector<std::string>& arguments,
                               const std::string& linkPath, const std::string& workingFolder,
                               const std::string& categories, CUninstallLog* log);
    // An [ICONS] line (expanded): its folders below the applications folder and the shortcut.
    void CreateMenuItem(const std::string& line, CUninstallLog* log);
    // A [DELETEOLDITEMS] line: its launchers and then its folder when empty.
    void DeleteMenuItem(const std::string& line);
    // The partner product's folder from its uninstall command; empty when not found.
    std::string FindPartnerFolder();

    // [INITTEXT]: kYes without lines or in answer mode, else the answer.
    int AskInitText();
    // [EXECUTE]: each program started as an argument vector, waited for at
    // most its time.
    void RunPrograms();
    // [FINALCOMMAND]: each command started in its folder, waited for with "W".
    void RunFinalCommands();
    // [PUBLICACCESS]: the default permissions.
    void SetPublicAccess();
    // [STOPSVCUNINSTALL]: one ".G" record each.
    void LogUninstallServices(CUninstallLog& log);
    // [FONTS]: 0 at a line without two fields; the font cache is refreshed
    // when a font is new and fc-cache is installed.
    int InstallFonts();

    CFileEntry ParseFileEntry(const std::string& entry);

    // The copy run: 1 when every file is in place, 0 when a [CREATEFILES]
    // line is malformed or space is lacking (after 41037), 2 when a source
    // file is missing, 3 when a file could not be copied (after its
    // message). The files are written into a staging copy of the destination
    // folder that replaces it at the end, so a failed or interrupted run
    // leaves the old folder whole; [DELETE] and [KILLDIRS] act on the
    // staging copy. log receives the uninstall log when the script names one.
    int CopyFiles(CInstallProgress& progress, std::unique_ptr<CUninstallLog>& log);
    // The bytes to copy into scanTotal (of the current disk in a disk
    // set); 0 after a message when a source is missing.
    int ComputeCopySize(CInstallProgress& progress);
    // The disk set's mode and its number of disks, from the source folder
    // and the [FILES] markers.
    void CountDisks();
    // True when the source folder holds the disk's label file with the
    // [DISKID] label of that disk.
    bool CheckDisk(const std::string& disk);
    // The disk in the source folder or in a folder beside it (another disk
    // folder, another mounted medium); the source folder moves there.
    bool FindDisk(const std::string& disk);
    // The [DISKID] label of a disk.
    std::string DiskLabel(const std::string& disk) const;
    // The insert-disk dialog: its answer, kOk when the user has put it in.
    int AskForDisk(const std::string& label, const std::string& drive);
    // The bytes the installation adds: [FILES] and [CREATEFILES] sizes less
    // what the destination holds, never below 0; -1 at a [CREATEFILES] line
    // without three fields.
    int64_t NeededBytes();
    // The records of the installed files, registry lines, message, product,
    // folder and commands.
    void WriteUninstallInfo(CUninstallLog& log);

private:
    void DeleteScriptFiles(const StagingFolder& staging);
    // A [FILES] entry whose destination stays as it is (options S, F, N).
    bool KeepsDestination(const CFileEntry& entry);
    // 0 when copied or kept, 1 after a message, else the message to show.
    int CopyOneFile(const std::string& line, CInstallProgress& progress, const StagingFolder& staging,
                    std::vector<CFileEntry>& examples);
    int CopyBlocks(int in, int out, CInstallProgress& progress);
    // A [FILES] disk marker: false when the user gave up waiting for the disk.
    bool ChangeDisk(const std::string& marker, CInstallProgress& progress);
    void ShowCopyError(int result);
    void MakeExampleShortcut(const CFileEntry& entry, CUninstallLog* log);
};

// Every occurrence of name replaced, left to right. A path value loses its
// final separator and gets '/' after it unless a separator follows the name.
void ReplaceVariableIn(std::string& text, const std::string& name, const std::string& value, bool path);
