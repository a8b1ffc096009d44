#pragma once
// The state of one installation that every step reads: the script, the
// folders and names its variables stand for, the texts, and the checks and
// records that do not need the installation driver. The driver builds on it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "install/CFileEntry.h"
#include "install/CInstallMessages.h"
#include "install/CInstallScript.h"
#include "platform/SpecialFolders.h"

class CInstallProgress;
class CUninstallLog;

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
    std::string previousFolder;  // the folder of the installation updated
    std::string targetRoot;      // where the free space is asked (SetTargetRoot)
    // Folders the installation created, in creation order (the log's .Z).
    std::vector<std::string> createdFolders;
    // The free kilobytes of a drive root (tests inject their own).
    std::function<int64_t(const std::string&)> freeDiskKB;
    // Lines of the debug log (the driver writes them out).
    std::vector<std::string> debugLines;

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

    CFileEntry ParseFileEntry(const std::string& entry);
    // The records of the installed files, registry lines, message, product,
    // folder and commands.
    void WriteUninstallInfo(CUninstallLog& log);
};

// Every occurrence of name replaced, left to right. A path value loses its
// final separator and gets '/' after it unless a separator follows the name.
void ReplaceVariableIn(std::string& text, const std::string& name, const std::string& value, bool path);
