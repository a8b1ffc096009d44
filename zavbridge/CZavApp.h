#pragma once
// The bridge's texts: its own string tables, in the language the shared
// services library uses. Message boxes of the bridge are captioned with
// string 21. One per process, with a reset for tests.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/UiService.h"

namespace platform {
class StringTable;
}

namespace zav {

class CZavApp {
public:
    // String 101 of every table of the library.
    static constexpr const char* kVersionText = "NORVALEZAV-1.0";
    static constexpr int kCaption = 21;
    // The library's own profile (the program has dialogs of the same
    // numbers): where its windows keep their places.
    static constexpr const char* kProfileKey = "Software\\Norvale\\Tobrin ZAV";

    static CZavApp& Get();
    void Reset();

    // The table of the shared services' language (French when it has none).
    std::shared_ptr<const platform::StringTable> Table();

private:
    CZavApp() = default;

    std::mutex m_mutex;
    char m_language = 0;
    std::shared_ptr<const platform::StringTable> m_table;
};

// A text of the bridge's table (empty when it has none).
std::string ZavString(int number);

// A message box with a text of the bridge's table, captioned "Tobrin Dravel".
int ZavMessage(int number, const std::vector<std::string>& args = {},
               platform::Buttons buttons = platform::Buttons::Ok, platform::Icon icon = platform::Icon::None);

}  // namespace zav
