#pragma once
// The user-visible texts of one deliverable in one language, by number.
// A table is the file <program folder>/resources/<deliverable>/strings-<L>.txt:
// UTF-8, one entry a line "<number><TAB><text>", the escapes \n, \r, \t and \\,
// lines beginning with '#' are comments. Texts are held in Windows-1252.
#include <map>
#include <string>

namespace platform {

class StringTable {
public:
    // The file of a deliverable's table for a language letter (F, D, I, E).
    static std::string PathFor(const std::string& deliverable, char language);

    // Loads the deliverable's table. With expectedVersion given (Windows-1252),
    // the table is accepted only when its string 101 equals that text. A table
    // that is missing, unreadable or refused leaves this object unchanged.
    bool Load(const std::string& deliverable, char language, const std::string* expectedVersion = nullptr);

    // Loads a table file by path, with the same version check.
    bool LoadFile(const std::string& path, const std::string* expectedVersion = nullptr);

    // Parses table text (UTF-8) in place of the current entries.
    void Parse(const std::string& utf8);

    bool Has(int number) const { return m_texts.count(number) != 0; }
    // The text of a number, empty when the table has none.
    std::string Get(int number) const;
    size_t Size() const { return m_texts.size(); }
    // Upper-case letter of the loaded table, 0 when none was loaded by language.
    char Language() const { return m_language; }

private:
    std::map<int, std::string> m_texts;
    char m_language = 0;
};

}  // namespace platform
