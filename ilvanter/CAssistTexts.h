#pragma once
// The program's texts by number: one table with the French texts at their
// numbers and the German ones at the number plus 1000. English uses the
// French texts. "%h" in a text stands for the support server's host.
#include <string>

#include "platform/StringTable.h"

namespace ilvanter {

class CAssistTexts {
public:
    // The table beside the program (resources/ilvanter/strings.txt).
    static std::string TablePath();
    bool Load();
    void Parse(const std::string& utf8) { m_table.Parse(utf8); }

    void SetLanguage(char language) { m_language = language; }
    char Language() const { return m_language; }
    void SetServer(const std::string& host) { m_server = host; }

    // The number a text is kept at in the chosen language.
    int NumberFor(int number) const { return m_language == 'D' ? number + 1000 : number; }
    // The text of the number in the chosen language (Windows-1252).
    std::string LoadLangString(int number) const;
    // The same with its "%s" replaced by the argument.
    std::string Format(int number, const std::string& argument) const;

private:
    platform::StringTable m_table;
    char m_language = 'F';
    std::string m_server;
};

// The texts of this process.
CAssistTexts& AssistTexts();

// A plain box with the text of the number, captioned with the program's name.
int AssistMessage(int number, const std::string& argument = std::string());

}  // namespace ilvanter
