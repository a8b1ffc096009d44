#pragma once
// The installer's debug log (/DEBUG): a new file of the user's own (mode
// 0600, never an existing one) in the private temporary folder. Writing while
// no file is open does nothing.
#include <string>
#include <vector>

class CDebugLog {
public:
    CDebugLog() = default;
    ~CDebugLog();
    CDebugLog(const CDebugLog&) = delete;
    CDebugLog& operator=(const CDebugLog&) = delete;

    // Creates a new file of unique name in the folder; false when it cannot.
    bool OpenNew(const std::string& folder);
    bool IsOpen() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }
    void Write(const std::string& text);
    // Writes the lines gathered before the file was open, and forgets them.
    void WriteAll(std::vector<std::string>& lines);

private:
    int m_fd = -1;
    std::string m_path;
};
