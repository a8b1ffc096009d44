#pragma once
// Where a downloaded program lies: a file of its own name in a fresh folder
// (0700) of the private temporary folder, created anew (0600) and never
// through a link. Only a file whose digest matches is made executable, and
// that same path is the one started. The folder goes with the object.
#include <string>

namespace ilvanter {

class CDownloadTarget {
public:
    CDownloadTarget() = default;
    ~CDownloadTarget();
    CDownloadTarget(const CDownloadTarget&) = delete;
    CDownloadTarget& operator=(const CDownloadTarget&) = delete;

    // Makes the folder and creates the file (a plain name); false when either fails.
    bool Create(const std::string& name);
    bool Write(const char* data, size_t size);
    // Closes the file; false when what was written did not reach it.
    bool Close();
    // Reads the closed file back: when its SHA-256 is the hash, makes it 0700.
    bool VerifyAndSeal(const std::string& hash);
    // Removes the file and the folder.
    void Remove();

    const std::string& Path() const { return m_path; }
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    std::string m_path;
    int m_fd = -1;
    bool m_failed = false;
};

}  // namespace ilvanter
