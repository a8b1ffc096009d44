#pragma once
// The uninstall log an installation leaves in its destination folder: what
// it put on the machine, for its removal. UTF-8 text, CR LF line ends, one
// record a line (UninstallRecords.h). Every operation does nothing when the
// file could not be opened.
#include <set>
#include <string>
#include <vector>

#include "install/UninstallRecords.h"

class CUninstallLog {
public:
    // The log is the name alone when it holds a separator, else the folder
    // and the name. An existing file of that path is replaced. The first
    // record names the log itself.
    CUninstallLog(const std::string& name, const std::string& folder);
    // Writes the closing records and closes the file.
    ~CUninstallLog();
    CUninstallLog(const CUninstallLog&) = delete;
    CUninstallLog& operator=(const CUninstallLog&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }

    // The log's path for a name and folder, as the constructor makes it.
    static std::string PathFor(const std::string& name, const std::string& folder);

    // Keeps what an earlier installation into the same folder recorded: its
    // files (".D", ".E") that this one does not name again and its created
    // folders, written when the log closes, so that an update's removal
    // still takes away what the first installation put there.
    void KeepEarlier(const std::vector<LogRecord>& earlier);
    // Remembers a folder the installation created, for a closing ".Z" record
    // (once each, in the order given).
    void AddFolder(const std::string& folder);
    // ".D": the folder text and the path's name; the whole path when the
    // folder text is empty.
    void LogFile(const std::string& path, const std::string& folderText);
    // ".E", made as LogFile's record.
    void LogSharedFile(const std::string& path, const std::string& folderText);
    void LogPath(const std::string& path);             // ".D"
    void LogInstallFolder(const std::string& folder);  // ".F"
    void LogProduct(const std::string& name);          // ".R"
    void LogLanguage(char letter);                     // ".L", the installation's language
    void LogRegistry(const std::string& line);         // ".X"
    void LogCommand(const std::string& text);          // ".P"
    // ".A" with the condition, then ".B" with the command.
    void LogCondCommand(const std::string& command, const std::string& condition);
    // ".C" with the condition text, then ".M" with the message.
    void LogMessage(const std::string& message, const std::string& conditionText);
    void LogService(const std::string& name);  // ".G"
    // Writes the ".Z" records and closes the file (once).
    void Close();

private:
    void Write(char kind, const std::string& text);

    int m_fd = -1;
    std::string m_path;
    std::vector<std::string> m_folders;
    std::vector<LogRecord> m_earlier;
    std::set<std::string> m_files;  // the ".D" and ".E" texts written
};
