#pragma once
// The installer's command line, one argument a token, each compared whole:
// "/D", "/F" or "/E" (the language, the last one wins), "/DEBUG" (any case),
// an answer file (the first token ending with ".ANS"), "/UNINSTALL" and the
// log it names, "/YES" (any case: the removal confirmed beforehand).
#include <string>
#include <vector>

struct CInstallCommandLine {
    char language = 0;  // 0: none given
    bool debug = false;
    std::string answerFile;
    bool uninstall = false;
    std::string uninstallLog;  // empty: the log beside the program
    bool confirmed = false;

    static CInstallCommandLine Parse(const std::vector<std::string>& arguments);
};

// The disk layouts a source folder may hold (names compared without case,
// either separator): the hard-disk layout ("/_DISK_1/") and the folder
// layout ("/DISK1/").
bool HasHardDiskLayout(const std::string& sourceFolder);
bool HasFolderLayout(const std::string& sourceFolder);
