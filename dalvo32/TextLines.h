#pragma once
// Lines of the library's text files and the small parsers of their parts.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace dalvo {

// Reads the lines of a text, at most 1999 characters each (the rest of a
// longer line comes as the next line); a line loses its line feed and a
// carriage return before it, never another character.
class LineReader {
public:
    explicit LineReader(const std::string& text)
        : m_text(text)
    {
    }
    bool Next(std::string& line);
    // The same as a view into the text, nothing copied.
    bool Next(std::string_view& line);

private:
    const std::string& m_text;
    size_t m_pos = 0;
};

// The whole content of a file; nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path);
// The same without the UTF-8 byte-order mark an editor may put first.
std::optional<std::string> ReadTextFile(const std::string& path);
// Whether one of the text's lines is the line given.
bool HasLine(const std::string& text, const std::string& wanted);
// Whether something of that name exists.
bool FileExists(const std::string& path);

struct KeyValue {
    std::string key;  // upper case
    std::string value;
};

// A line "KEY=VALUE" split at its first "="; nothing when the line has no
// "=" or starts with one.
std::optional<KeyValue> SplitKeyValue(const std::string& line);

// The first word of the text (blanks, tabs, line feeds and carriage returns
// separate words); the text keeps what follows it.
std::string TakeFirstWord(std::string& text);

}  // namespace dalvo
