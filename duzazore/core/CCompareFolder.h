#pragma once
// Two versions of a text side by side, for the outside compare program: a
// private folder of its own holds them under the names the program shows,
// and goes with the object.
#include <string>

class CCompareFolder {
public:
    // Names in the document's code page.
    static constexpr const char* kOldName = "__ancienne version__";
    static constexpr const char* kNewName = "__nouvelle version__";

    // Writes both texts; IsWritten tells whether they are there.
    CCompareFolder(const std::string& before, const std::string& after);
    ~CCompareFolder();
    CCompareFolder(const CCompareFolder&) = delete;
    CCompareFolder& operator=(const CCompareFolder&) = delete;

    bool IsWritten() const { return m_written; }
    const std::string& Folder() const { return m_folder; }
    std::string OldPath() const;
    std::string NewPath() const;
    // Starts the program on the two files; false when it could not start.
    bool Start(const std::string& program) const;

private:
    std::string m_folder;
    bool m_written = false;
};
