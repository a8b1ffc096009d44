#pragma once
// The answer file of an unattended installation: lines "key = value", keys
// without case. Each value answers the page it names; the page of a refused
// or missing answer is shown (the others stay answered).
#include <optional>
#include <string>

class CInstallMessages;

struct CAnswerFile {
    std::optional<long> installmode;  // kept; no step uses it
    std::optional<long> desktopicon;  // the desktop-shortcut choice
    std::optional<std::string> dstpath;
    std::optional<std::string> docpath;
    std::optional<std::string> name;
    std::optional<std::string> company;

    // Reads the file (Windows-1252); lines beginning with ";" and lines that are
    // not two tokens around "=" are passed over. False, after a message, when
    // the file cannot be read or holds an unknown key.
    bool Read(const std::string& path, const CInstallMessages& messages);
    // The same on the file's bytes; an unknown key is named in error.
    bool Parse(const std::string& bytes, std::string& error);
};
