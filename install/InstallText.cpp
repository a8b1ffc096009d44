/*
 * Changes, searches and formats short texts for the installer's steps, and reads numbers out of
 * them. CompareVersions gets its numbers through ReadVersion, which leaves each one to ParseLong,
 * and ExpandLineBreaks is one call of ReplaceAll. No state is kept between calls; helpers that
 * take a changeable text edit it in place, the others return a new value.
 */
#include "install/InstallText.h"

#include <cctype>
#include <cstdio>

#include "platform/StringTable.h"

int ReplaceAll(std::string& text, const std::string& pattern, const std::string& value)
{
    // An empty pattern is found at each position, so the loop below would not end.
    if (pattern.empty())
        return 0;
    int count = 0;
    size_t pos = 0;
    while ((pos = text.find(pattern, pos)) != std::string::npos) {
        text.replace(pos, pattern.size(), value);
        // Going on behind the inserted text keeps a value that holds the pattern, such as "aa" for
        // "a", from being replaced without end.
        pos += value.size();
        ++count;
    }
    return count;
}

void StripQuotes(std::string& text)
{
    if (!text.empty() && text.front() == '"')
        text.erase(0, 1);
    if (!text.empty() && text.back() == '"')
        text.pop_back();
}

std::string StripVersionWord(const std::string& text)
{
    static const std::string word = "Version ";
    return text.compare(0, word.size(), word) == 0 ? text.substr(word.size()) : text;
}

void ExpandLineBreaks(std::string& text)
{
    ReplaceAll(text, "\\n", "\n");
}

std::optional<std::string> FindVariableToken(const std::string& text, size_t from)
{
    for (size_t pos = text.find('%', from); pos != std::string::npos; pos = text.find('%', pos + 1)) {
        size_t end = pos + 1;
        while (end < text.size() && text[end] >= 'A' && text[end] <= 'Z')
            ++end;
        // "x%AB" gives "%AB" here; in "%a%TMP%" the first "%" fails at "a" and the search goes on
        // to "%TMP%".
        if (end == text.size())
            return text.substr(pos);
        if (text[end] == '%')
            return text.substr(pos, end - pos + 1);
    }
    return std::nullopt;
}

long FindLastText(const std::string& text, const std::string& part)
{
    const size_t pos = text.rfind(part);
    return pos == std::string::npos ? -1 : static_cast<long>(pos);
}

namespace {

// The numbers of a version text, each read after the character that ended
// the previous one.
void ReadVersion(const std::string& text, long out[3])
{
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        out[i] = 0;
        // The step past the ending character can leave pos beyond the end, where substr would
        // throw; a missing number stays 0, so "1.2" reads as 1, 2, 0.
        if (pos >= text.size())
            continue;
        out[i] = static_cast<long>(ParseLong(text.substr(pos)));
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '-' || text[pos] == '+'))
            ++pos;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
            ++pos;
        ++pos;  // the character that ends the number
    }
}

}  // namespace

long CompareVersions(const std::string& a, const std::string& b, int* equalParts)
{
    long va[3], vb[3];
    ReadVersion(a, va);
    ReadVersion(b, vb);
    int equal = 0;
    // Stopping at 2 keeps the index on the last pair: "1.2.3" against "1.2.5" gives 3 - 5 = -2.
    while (equal < 2 && va[equal] == vb[equal])
        ++equal;
    if (equalParts)
        *equalParts = equal;
    return va[equal] - vb[equal];
}

std::string MonthYearText(int n, const platform::StringTable& table)
{
    const int index = n - 1;
    int month = index % 12;
    int year = index / 12;
    // Division rounds toward zero, so months before 2000 need a shift: n = 0 gives index -1, then
    // month 11 and year -1, December 1999.
    if (month < 0) {
        month += 12;
        year -= 1;
    }
    return table.Get(40090 + month) + " " + std::to_string(2000 + year);
}

std::string FormatSize(uint64_t bytes, const std::string& giga, const std::string& mega,
                       const std::string& kilo, const std::string& byteUnit)
{
    if (bytes < 1024)
        return std::to_string(bytes) + " " + byteUnit;
    uint64_t unit = 1024;
    const std::string* name = &kilo;
    if (bytes >= 1073741824ull) {
        unit = 1073741824ull;
        name = &giga;
    } else if (bytes >= 1048576ull) {
        unit = 1048576ull;
        name = &mega;
    }
    // Cut, not rounded: 2047 bytes give 1023 * 10 / 1024 = 9, hence 1.9.
    const uint64_t tenths = (bytes % unit) * 10 / unit;
    return std::to_string(bytes / unit) + "." + std::to_string(tenths) + " " + *name;
}

std::string EscapeUrl(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '&' || c == '=' || c == ' ' || c == '?' || c == '%') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

int64_t ParseLong(const std::string& text)
{
    size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    int64_t value = 0;
    constexpr int64_t limit = INT64_MAX / 10 - 1;
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
        // Once value reaches the limit, further digits are passed over, so neither the product nor
        // the later change of sign can overflow.
        if (value < limit)
            value = value * 10 + (text[pos] - '0');
    }
    return negative ? -value : value;
}
