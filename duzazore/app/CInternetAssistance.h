#pragma once
// "Assistance par Internet...": the internet assistance program of the
// program folder runs with the language's switch, beside its texts and
// libraries. An update may replace its file while it runs (the installer
// renames a new file over it), so no copy of it is needed. While the program
// runs (it holds its named lock) nothing starts.
#include <memory>
#include <string>

namespace platform {
class Process;
}

class CInternetAssistance {
public:
    static constexpr const char* kSemaphore = "NorvaleIlvanterSemaphore";
    static constexpr const char* kProgram = "ilvanter";
    static constexpr unsigned kMsgCannotStart = 65;
    // The exit code of a program the loader could not start (a library
    // missing or unreadable).
    static constexpr int kLoaderFailed = 127;

    // Another process holds the program's lock (tested without waiting).
    static bool IsRunning();
    // "-FRA", "-DEU" or "-ENG" for the language index; French for others.
    static std::string LanguageSwitch(int language);
    // Starts the program with the language's switch and returns it; message
    // 65 with the system's error number when it cannot start. Nothing while
    // it runs.
    static std::unique_ptr<platform::Process> Launch(int language,
                                                     const std::string& program = ProgramPath());
    // Asked again and again after a start: true while the started program
    // has neither taken its lock nor ended. One the loader could not start
    // is reported with message 65 and its exit code.
    static bool WatchStart(platform::Process& program);

    static std::string ProgramPath();
};
