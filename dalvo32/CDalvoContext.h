#pragma once
// What the posting library shares across its engines in one process: the
// suite switch, the language and its texts, the help file, and the VAT rates
// and equivalences of the plan loaded last. One per process, with a reset
// for tests.
#include <memory>
#include <string>
#include <vector>

#include "dalvo32/Numbers.h"
#include "platform/UiService.h"

namespace platform {
class StringTable;
}

namespace dalvo {

// The library's own profile (current-user registry key), apart from the
// program's: where its windows keep their places.
constexpr const char* kProfileKey = "Software\\Norvale\\Dalvo32";

// A legal VAT rate: the rate and a second value (the rate used when not 0).
struct VatRate {
    Amount first = -1;  // -1: unset
    Amount second = 0;
};

struct PlanRates {
    VatRate normal, reduced, special;
    bool fromCodes = true;                  // until a plan's "VATRATES" section is read
    std::vector<std::string> equivalences;  // "code|equivalent"
};

class CDalvoContext {
public:
    // String 101 of every table of the library.
    static constexpr const char* kVersionText = "DALVO-5.0";

    static CDalvoContext& Get();

    // French, normal mode, no help file, unset rates, tables from the program
    // folder.
    void Reset();

    bool SuiteMode() const { return m_suiteMode; }
    void SetSuiteMode() { m_suiteMode = true; }

    // 0 to 3 stand for F, D, I, E; a letter for its capital. A table that is
    // missing or of another version leaves French.
    void SetLanguage(char language);
    char Language() const { return m_language; }
    std::string String(int number);
    int Message(int number, const std::vector<std::string>& args = {},
                platform::Buttons buttons = platform::Buttons::Ok,
                platform::Icon icon = platform::Icon::None);

    // The help file: the program folder and string 100 of the table in use.
    std::string HelpPath();

    PlanRates& Rates() { return m_rates; }

    // Tests: the folder holding the tables "strings-<L>.txt" (empty: the
    // library's folder below the program folder) and the program folder.
    void SetTableFolder(const std::string& folder);
    void SetProgramFolder(const std::string& folder) { m_programFolder = folder; }

private:
    CDalvoContext() = default;
    std::shared_ptr<const platform::StringTable> LoadTable(char letter) const;
    const platform::StringTable& Table();

    bool m_suiteMode = false;
    char m_language = 'F';
    std::shared_ptr<const platform::StringTable> m_table;
    std::string m_tableFolder;
    std::string m_programFolder;
    PlanRates m_rates;
};

}  // namespace dalvo
