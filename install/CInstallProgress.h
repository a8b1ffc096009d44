#pragma once
// What the installer's steps show of their progress: the progress window's
// lines and bar. Texts are UTF-8; numbers name the installer's strings.
#include <string>

class CInstallProgress {
public:
    virtual ~CInstallProgress() = default;
    // The status line: the text of the number.
    virtual void SetStatus(int number) = 0;
    // The file line: the text of the number, then the file's name.
    virtual void SetFile(const std::string& path, int number) = 0;
    // The folder line; an empty folder clears it.
    virtual void SetFolder(const std::string& folder) = 0;
    // The bar, 0 to 100.
    virtual void SetPercent(int percent) = 0;
};
