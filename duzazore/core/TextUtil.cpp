#include "duzazore/core/TextUtil.h"

#include <algorithm>
#include <cstring>

#include "duzazore/core/CLangState.h"
#include "gralm32/TextFold.h"
#include "kestrom/TextFunctions.h"
#include "platform/SpecialFolders.h"
#include "platform/StringTable.h"

namespace {

// Any fixed byte works; files scrambled with one key read only with it. A
// control code, so that no printable character scrambles to a zero byte.
constexpr char kScrambleKey = 0x1F;

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

// The separator a path already uses, '/' for a path without one.
char SeparatorOf(const std::string& path)
{
    const size_t at = LastSeparator(path);
    return at == std::string::npos ? '/' : path[at];
}

std::string WithDot(const std::string& ext)
{
    return !ext.empty() && ext[0] == '.' ? ext : "." + ext;
}

// The entry of a tab-separated list, empty when it has none.
std::string ListEntry(const std::string& list, int index)
{
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = list.find('\t', start);
        if (start == std::string::npos)
            return std::string();
        ++start;
    }
    const size_t end = list.find('\t', start);
    return list.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool GermanInterface()
{
    return LangString(6) == "D";
}

}  // namespace

void SubstituteArg(std::string& text, const std::string& value, int n)
{
    ReplaceParam(text, value, n);
}

void StringReplaceAll(std::string& text, const std::string& find, const std::string& repl)
{
    if (find.empty()) {
        if (text.empty())
            text = repl;
        return;
    }
    std::string out;
    size_t start = 0;
    for (size_t at; (at = text.find(find, start)) != std::string::npos; start = at + find.size()) {
        out.append(text, start, at - start);
        out += repl;
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

void ReplaceUntilGone(std::string& text, const std::string& find, const std::string& repl)
{
    if (find.empty() || repl.size() >= find.size()) {
        StringReplaceAll(text, find, repl);
        return;
    }
    for (size_t at; (at = text.find(find)) != std::string::npos;)
        text.replace(at, find.size(), repl);
}

std::string LeftExceptLast(const std::string& text, int n)
{
    if (n <= 0)
        return text;
    return text.substr(0, text.size() > static_cast<size_t>(n) ? text.size() - static_cast<size_t>(n) : 0);
}

std::string UnescapeText(const std::string& text)
{
    std::string s = text;
    StringReplaceAll(s, "\\n", "\n");
    StringReplaceAll(s, "\\r", "");
    StringReplaceAll(s, "\\t", "\t");
    StringReplaceAll(s, "\\\\", "\\");
    return s;
}

std::string EscapeChar(char c)
{
    switch (c) {
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\r':
        return std::string();
    case '\t':
        return "\\t";
    default:
        return std::string(1, c);
    }
}

void InsertSortedLine(std::string& lines, const std::string& second, const std::string& first)
{
    const std::string entry = first + '\v' + second;
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find("\r\n", start);
        end = end == std::string::npos ? lines.size() : end + 2;
        // Byte by byte, as unsigned characters.
        if (lines.compare(start, end - start, entry) > 0) {
            lines.insert(start, entry);
            return;
        }
        start = end;
    }
    lines += entry;
}

void CopyStringMax(char* dest, const char* src, size_t size)
{
    if (size == 0)
        return;
    const size_t n = strnlen(src, size - 1);
    std::memcpy(dest, src, n);
    dest[n] = '\0';
}

char ToUpperNoAccent(char c)
{
    return minmajnoaccent(c);
}

namespace {

// The folding tables map control codes to 0 (where a folding copy ends); a
// text converted in place keeps them.
void FoldInPlace(std::string& text, char (*fold)(char))
{
    for (char& c : text) {
        const char folded = fold(c);
        if (folded != '\0')
            c = folded;
    }
}

}  // namespace

void StringToUpper(std::string& text)
{
    FoldInPlace(text, mminmaj);
}

std::string UpperCopy(const std::string& text)
{
    std::string upper = text;
    StringToUpper(upper);
    return upper;
}

std::string TrimBlanks(const std::string& text)
{
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::string();
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

void StringToLower(std::string& text)
{
    FoldInPlace(text, mmajmin);
}

void StringToUpperNoAccent(std::string& text)
{
    FoldInPlace(text, minmajnoaccent);
}

std::string ScrambleString(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(c ^ kScrambleKey);
    return text;
}

std::string ChangeExtension(const std::string& path, const std::string& ext)
{
    const size_t nameStart = FindFileNamePart(path);
    const size_t dot = path.rfind('.');
    std::string base = dot != std::string::npos && dot >= nameStart ? path.substr(0, dot) : path;
    return base + WithDot(ext);
}

std::string MakeNestedPath(const std::string& path, const std::string& ext)
{
    const std::string name = path.substr(FindFileNamePart(path));
    return path + SeparatorOf(path) + ChangeExtension(name, ext);
}

int MakeNestedPathFromDotted(const std::string& path, const std::string& ext, std::string& out)
{
    const size_t nameStart = FindFileNamePart(path);
    const std::string name = path.substr(nameStart);
    const size_t firstDot = name.find('.');
    const size_t lastDot = name.rfind('.');
    if (firstDot == std::string::npos || firstDot == lastDot)
        return 0;
    const std::string stem = name.substr(0, firstDot);
    out = path.substr(0, nameStart) + stem + name.substr(lastDot) + SeparatorOf(path) + stem + WithDot(ext);
    return 1;
}

size_t FindFileNamePart(const std::string& path)
{
    const size_t at = LastSeparator(path);
    return at == std::string::npos ? 0 : at + 1;
}

std::string IncrementTrailingNumber(const std::string& name, int delta)
{
    size_t digitsStart = name.size();
    while (digitsStart > 0 && name[digitsStart - 1] >= '0' && name[digitsStart - 1] <= '9')
        --digitsStart;
    const size_t runLength = name.size() - digitsStart;
    // Digits beyond the last 18 stay part of the name, so the value fits.
    if (runLength > 18)
        digitsStart = name.size() - 18;
    int64_t value = 0;
    for (size_t i = digitsStart; i < name.size(); ++i)
        value = value * 10 + (name[i] - '0');
    value += delta != 0 ? delta : 1;
    if (value < 0)
        value = 0;
    std::string number = std::to_string(value);
    if (delta == 0 && runLength == 2 && number.size() < 2)
        number.insert(0, "0");
    std::string prefix = name.substr(0, digitsStart);
    if (name.size() <= 8 && prefix.size() + number.size() > 8) {
        prefix.resize(number.size() >= 8 ? 0 : 8 - number.size());
    }
    return prefix + number;
}

std::string IncrementFileName(const std::string& path)
{
    const size_t nameStart = FindFileNamePart(path);
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        dot = path.size();
    return path.substr(0, nameStart) + IncrementTrailingNumber(path.substr(nameStart, dot - nameStart), 0) +
           path.substr(dot);
}

int ReadTextLine(const char*& cursor, std::string& line)
{
    line.clear();
    if (*cursor == '\0')
        return 0;
    const char* end = cursor + std::strcspn(cursor, "\r\n");
    line.assign(cursor, end);
    if (*end == '\r')
        ++end;
    if (*end == '\n')
        ++end;
    cursor = end;
    return 1;
}

std::string GetProgramFolder()
{
    std::string folder = platform::ProgramFolder();
    if (folder.empty() || !IsSeparator(folder.back()))
        folder += '/';
    return folder;
}

std::string GetDatabaseErrorText(int code)
{
    const platform::StringTable& table = LangActiveTable();
    if (code >= 100 && code <= 999) {
        return table.Has(46000 + code) ? table.Get(46000 + code) : table.Get(46000);
    }
    return table.Get(41034);
}

std::string GetDayName(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return std::string();
    // The lists start on Monday.
    return ListEntry(LangString(GermanInterface() ? 50311 : 50310), (weekday + 5) % 7);
}

std::string GetMonthName(int month)
{
    if (month < 1 || month > 12)
        return std::string();
    return ListEntry(LangString(GermanInterface() ? 50301 : 50300), month - 1);
}

std::string FormatDateTimeLong(int patternId, std::time_t time)
{
    std::tm t{};
    localtime_r(&time, &t);
    // The pattern is a text of the string table: its placeholders are filled
    // here in their fixed order, never handed to a printf-style formatter.
    const std::string texts[] = {GetDayName(t.tm_wday + 1), GetMonthName(t.tm_mon + 1)};
    const int numbers[] = {t.tm_mday, t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec};
    int nextText = 0;
    int nextNumber = 0;
    const std::string pattern = LangString(static_cast<unsigned>(patternId));
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            out += pattern[i];
            continue;
        }
        ++i;
        if (pattern[i] == '%') {
            out += '%';
        } else if (pattern[i] == 's') {
            if (nextText < 2)
                out += texts[nextText++];
        } else if (pattern[i] == 'd') {
            if (nextNumber < 5)
                out += std::to_string(numbers[nextNumber++]);
        } else if (pattern.compare(i, 3, "02d") == 0) {
            i += 2;
            if (nextNumber < 5) {
                const int v = numbers[nextNumber++];
                if (v < 10)
                    out += '0';
                out += std::to_string(v);
            }
        } else {
            out += '%';
            out += pattern[i];
        }
    }
    return out;
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        if (end == text.size())
            return pieces;
        start = end + 1;
    }
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines = SplitAt(text, '\n');
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string AsciiUpper(std::string text)
{
    for (char& c : text)
        c = AsciiUpper(c);
    return text;
}

int CompareBytes(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
    if (c != 0)
        return c < 0 ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string NameOfCode(int code, std::initializer_list<CodeName> names)
{
    const char* name = "unknown";
    for (const CodeName& n : names) {
        if (n.code == code) {
            name = n.name;
            break;
        }
    }
    return std::string(name) + " (" + std::to_string(code) + ")";
}
