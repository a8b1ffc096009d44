#pragma once
// The payroll program's profile: text values by section and entry, kept in
// the current user's registry key of the program, as every setting of it.
#include <string>

class CAppProfile {
public:
    static constexpr const char* kKey = "Software\\Norvale\\Tobrin-salaires-6";
    // The suite mode keeps its settings apart, under the key followed by " VK".
    static void SetSuiteMode(bool suite);
    // The section of the program's general settings (language, window
    // position, working folder...).
    static constexpr const char* kSettings = "Settings";

    // The entry's text, fallback when it is missing.
    static std::string GetString(const std::string& section, const std::string& entry,
                                 const std::string& fallback = std::string());
    // False when the value could not be written.
    static bool WriteString(const std::string& section, const std::string& entry, const std::string& text);
    // Removes the entry; missing is no error.
    static void DeleteEntry(const std::string& section, const std::string& entry);
};
