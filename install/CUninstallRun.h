#pragma once
// Removes an installation from its uninstall log. It trusts only a log that
// no one but the running user or root can write and that lies in the
// installation folder it names, the folder the installation recorded in the
// registry (the Setup key's InstallDir below the product key the log
// removes); that folder may be neither the root nor the home folder nor one
// holding them or the places. It acts only on absolute paths without "." or
// ".." parts inside the places it is given and that folder, deletes files
// and links but never a folder's content, never passes through a link, and
// removes folders only when empty.
#include <functional>
#include <string>
#include <vector>

#include "install/UninstallRecords.h"

// The SharedDLLs key of the machine store: how many installations share a file.
extern const char* const kSharedDllsKey;

class CUninstallRun {
public:
    // kDamaged: the log names no installation folder, or one the
    // installation did not record.
    enum Result { kDone = 0, kRefused = 1, kUnreadable = 2, kDamaged = 3 };

    CUninstallRun(const std::string& logPath, const std::vector<std::string>& places);

    // Checks and reads the log: kDone, kRefused (someone else may write it or
    // its folder), kUnreadable or kDamaged.
    int Load();
    // The product (".R") and installation folder (".F") named by the log.
    std::string Product() const;
    std::string InstallFolder() const;
    // Removes what the loaded log names, then the log; Load's result when it
    // fails. afterFiles runs once the files are gone and before the folders
    // the installation made are removed (the desktop's databases are
    // refreshed there, while their folders still exist).
    int Run(const std::function<void()>& afterFiles = {});
    // Paths the log names that were left alone (outside the places, or a
    // shared file still counted).
    const std::vector<std::string>& Left() const { return m_left; }

private:
    std::string Record(char kind) const;
    bool RecordedInstallFolder(const std::string& folder) const;
    bool Allowed(const std::string& path, bool folder) const;
    void DeleteFile(const std::string& path);
    void ReleaseSharedFile(const std::string& path);
    void RemoveFolders(std::vector<std::string> folders);

    std::string m_logPath;
    std::vector<std::string> m_places;
    std::vector<LogRecord> m_records;
    std::vector<std::string> m_left;
    int m_loaded = kUnreadable;
};

// True when the path is absolute, holds no NUL and has no empty, "." or ".."
// part.
bool IsPlainAbsolutePath(const std::string& path);
