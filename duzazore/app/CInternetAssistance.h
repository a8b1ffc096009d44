#pragma once
// "Assistance par Internet...": the internet assistance program is started
// from a copy of its own in the user's private temporary folder, so that an
// update can replace the program folder's file while it runs. The copy is
// checked against that file right before every start; without a good copy
// the program folder's file runs. While the program runs (it holds its
// named lock) nothing starts.
#include <string>

class CInternetAssistance {
public:
    static constexpr const char* kSemaphore = "NorvaleIlvanterSemaphore";
    static constexpr const char* kProgram = "ilvanter";
    static constexpr unsigned kMsgCannotStart = 65;
    static constexpr const char* kCopySetting = "TmpIlvanter";

    // Another process holds the program's lock (tested without waiting).
    static bool IsRunning();
    // "-FRA", "-DEU" or "-ENG" for the language index; French for others.
    static std::string LanguageSwitch(int language);
    // Starts the program (source: the program folder's file) with the
    // language's switch; message 65 with the system's error number when it
    // cannot start. Nothing while it runs.
    static void Launch(int language, const std::string& source = SourcePath());
    // The file to run: the checked copy of source, made again when missing
    // or different, or source itself without one.
    static std::string PrepareCopy(const std::string& source);
    // Deletes the copy and forgets it (at exit).
    static void DeleteCopy();

    static std::string SourcePath();
    static std::string CopyPath();
};
