#pragma once
// The library-wide state of Kestrom: its language and string table, and the
// host's help file. One per process, with a reset for tests; the table may
// be read from any thread.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/UiService.h"

namespace platform {
class StringTable;
}

class CKestromApp {
public:
    // String 101 of every table of the library.
    static constexpr const char* kVersionText = "KESTROM-1.4";

    static CKestromApp& Get();

    // French, tables from the program folder, no help file.
    void Reset();

    // 'F', 'D', 'I' or 'E'.
    char Language() const;
    // Chooses the language: 0 to 3 stand for F, D, I, E, a small letter for
    // its capital. A language whose table is missing or of another version
    // leaves the library in French.
    void SetLanguage(char language);

    // The texts in use (French until another language was accepted).
    std::shared_ptr<const platform::StringTable> Table();
    std::string String(int number);

    std::string HelpPath() const;
    void SetHelpPath(const std::string& path);

    // Tests: the folder that holds the tables "strings-<L>.txt"; empty: the
    // library's folder below the program folder.
    void SetTableFolder(const std::string& folder);

private:
    CKestromApp() = default;
    std::string TableFile(char letter) const;
    std::shared_ptr<const platform::StringTable> LoadTable(char letter) const;

    mutable std::mutex m_mutex;
    char m_language = 'F';
    std::shared_ptr<const platform::StringTable> m_table;
    std::string m_helpPath;
    std::string m_tableFolder;
};

// The library's entry point for a host's language choice.
void KestromSetLang(char language);

// A text of the library's table (empty when it has none).
std::string KestromString(int number);

// A message box with a text of the library's table, its "%1" to "%9" filled.
int KestromMessage(int number, const std::vector<std::string>& args = {},
                   platform::Buttons buttons = platform::Buttons::Ok,
                   platform::Icon icon = platform::Icon::None, int defaultButton = 0);

// The wait cursor of the library's windows (busy not 0) or the arrow.
void SetBusyCursor(int busy);
