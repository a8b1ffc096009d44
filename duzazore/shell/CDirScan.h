#pragma once
// Lists the entries of a folder whose names match a pattern ('*' and '?'),
// one after the other, as the program's folder scans expect.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

class CDirScan {
public:
    struct Entry {
        std::string name;  // without the folder
        std::time_t writeTime = 0;
        bool folder = false;
        bool readOnly = false;
    };

    CDirScan();
    ~CDirScan();

    // Starts the scan of "folder/pattern": 0, or the error number (ENOENT
    // when nothing matches).
    int FindFirst(const std::string& pathPattern);
    // The pending first match, then the next ones: 0, or the error number
    // once the scan ended (ENOENT at its end).
    int FindNext(Entry& entry);

private:
    bool Advance();

    std::unique_ptr<std::filesystem::directory_iterator> m_it;
    std::string m_pattern;
    int m_state = -1;  // -1 not started, 1 a first match pending, 0 searching
};
