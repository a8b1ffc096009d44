#pragma once
// The suite's open-document library as the program uses it in the suite
// mode: libquillfen.so of the program folder, loaded by its path at first
// use, its functions looked up by name at each call. The program runs
// without it in the normal mode and links nothing of it.
#include <cstdint>
#include <string>

#include "platform/SharedLibrary.h"

class CQuillfenBinding {
public:
    static constexpr int32_t kVersion = 0x10011;
    static constexpr const char* kFileName = "libquillfen.so";
    // The payroll documents kept in the suite.
    static constexpr int32_t kSuiteType = 5;
    static constexpr int kModeList = 0;
    static constexpr int kModeSos = 2;
    // The chosen document's action.
    enum Action : int { kExisting = 0, kNewYear = 1, kExample = 4 };

    static CQuillfenBinding& Get();
    // The folder the library is loaded from (empty: the program folder); a
    // library loaded before is forgotten. For tests.
    void SetFolder(std::string folder);

    // Loads the library when needed: the missing message when it is not
    // there, the version message when it answers another version (each
    // shown, then false); true when it can be used.
    bool CheckOpenDialogLibrary(int missingMessage, int versionMessage);

    struct Choice {
        int result = 0;  // 1: chosen
        int action = 0;
        std::string path;
        int year = 0;
    };
    // The suite's dialog for the payroll documents, from the path proposed
    // and the year; result 0 when the library cannot be used.
    Choice Open(char language, int mode, const std::string& path, int year);

private:
    CQuillfenBinding() = default;
    bool Load();

    platform::SharedLibrary m_library;
    std::string m_folder;
};
