/*
 * Does the small text work on placeholders, separated fields, numbers, dates, paths, command texts
 * and random letters. The number functions build on each other: NumberText calls AppendNumber,
 * which lets WriteDigits fill a buffer of fitting size, and ReadInt wraps ReadIntAt. Nothing is
 * kept here between calls; the clock and std::rand are the only outside state.
 */
#include "kestrom/TextFunctions.h"

#include <cstdint>
#include <cstdlib>

#include "kestrom/KestromClock.h"

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

}  // namespace

void ReplaceParam(std::string& text, const std::string& value, int n)
{
    // The placeholder holds one digit, so other numbers leave the text as it is.
    if (n < 1 || n > 9)
        return;
    const std::string placeholder = std::string("%") + static_cast<char>('0' + n);
    size_t pos = 0;
    while ((pos = text.find(placeholder, pos)) != std::string::npos) {
        text.replace(pos, placeholder.size(), value);
        // Going on behind the value also ends the loop when the value itself holds the
        // placeholder.
        pos += value.size();
    }
}

std::string GetSepField(std::string text, int n, char separator)
{
    // Each round drops one field with its separator, so n below 2 gives the first field. Once the
    // fields run out the text is cleared and stays empty, as for "a|b" with n 3.
    for (int i = 1; i < n; ++i) {
        const size_t pos = text.find(separator);
        if (pos == std::string::npos) {
            text.clear();
        } else {
            text.erase(0, pos + 1);
        }
    }
    const size_t end = text.find(separator);
    return end == std::string::npos ? text : text.substr(0, end);
}

void WriteDigits(char** cursor, int n, int digits)
{
    char* p = *cursor;
    // Held unsigned so that the smallest int keeps its magnitude.
    uint32_t magnitude = static_cast<uint32_t>(n);
    if (n < 0) {
        *p++ = '-';
        // Negating as unsigned turns the smallest int into 2147483648, which an int could not
        // hold.
        magnitude = 0u - magnitude;
    }
    // Ten places hold the longest magnitude. The digits come out lowest first and are written back
    // in reverse: with 2 digits, 7 gives "07" and 123 gives "23".
    char reversed[10];
    int count = 0;
    if (digits > 0) {
        for (int i = 0; i < digits; ++i) {
            const char digit = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
            if (i < 10) {
                reversed[count++] = digit;
            } else {
                *p++ = '0';  // more digits asked than an int has: the leading ones are zeros
            }
        }
    } else {
        // The test comes last so that 0 still gives one digit.
        do {
            reversed[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
    }
    while (count > 0)
        *p++ = reversed[--count];
    *p = '\0';
    *cursor = p;
}

void AppendNumber(std::string& text, int n, int digits)
{
    // Room for the sign, ten digits and the closing zero, or for more digits when asked.
    std::string buffer(static_cast<size_t>(digits > 10 ? digits + 2 : 12), '\0');
    char* cursor = buffer.data();
    WriteDigits(&cursor, n, digits);
    text.append(buffer.data(), static_cast<size_t>(cursor - buffer.data()));
}

CDllString NumberText(int n, int digits)
{
    std::string text;
    AppendNumber(text, n, digits);
    return CDllString(text);
}

void ReadIntAt(const char** cursor, int* value)
{
    const char* p = *cursor;
    uint32_t v = 0;  // wraps like the 32-bit original, without undefined overflow
    bool negative = false;
    if (*p == '+')
        ++p;
    // The signs are read in this order only: "+-5" is -5, while "-+5" gives 0 and leaves the
    // cursor on the '+'.
    if (*p == '-') {
        negative = true;
        ++p;
    }
    while (*p >= '0' && *p <= '9') {
        v = v * 10u + static_cast<uint32_t>(*p - '0');
        ++p;
    }
    if (negative)
        v = 0u - v;
    *value = static_cast<int>(v);
    *cursor = p;
}

int ReadInt(const char* text)
{
    int value = 0;
    ReadIntAt(&text, &value);
    return value;
}

void TodayText(std::string& out)
{
    const LocalTime now = KestromClock::Now();
    out.clear();
    AppendNumber(out, now.day, 2);
    out += '.';
    AppendNumber(out, now.month, 2);
    out += '.';
    AppendNumber(out, now.year, 4);
}

int MakeBackupId()
{
    const LocalTime t = KestromClock::Now();
    // Each step multiplies by the range of the next unit, so a larger unit outweighs the smaller
    // ones. With 31 places for every month, 1 February 1990 at 0:00 gives 31 * 86400 = 2678400,
    // and after a shorter month some numbers stay unused.
    uint32_t id = static_cast<uint32_t>(t.year - 1990);
    id = id * 12u + static_cast<uint32_t>(t.month - 1);
    id = id * 31u + static_cast<uint32_t>(t.day - 1);
    id = id * 24u + static_cast<uint32_t>(t.hour);
    id = id * 60u + static_cast<uint32_t>(t.minute);
    id = id * 60u + static_cast<uint32_t>(t.second);
    return static_cast<int>(id);
}

void ReplaceExtension(std::string& path, const std::string& extension)
{
    // The extension brings its own dot; a path without one just gets it appended.
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos)
        path.erase(dot);
    path += extension;
}

void KeepFolder(std::string& path)
{
    // i is one past the character tested, so erase(i) keeps the separator: "sub/file" becomes
    // "sub/".
    for (size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) {
            path.erase(i);
            return;
        }
    }
    if (path.size() > 1)
        path.erase(1);
}

void DropFolder(std::string& path)
{
    // Here the separator goes too: "sub/file" becomes "file", and a path ending in a separator
    // becomes empty.
    for (size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) {
            path.erase(0, i);
            return;
        }
    }
}

int FindUnquotedBlank(const std::string& text)
{
    // An unclosed quote covers the rest of the text, so no blank after it counts. For "a b" c,
    // quotes included, the answer is 5.
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == ' ' && !quoted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<std::string> SplitArguments(const std::string& text)
{
    std::vector<std::string> args;
    std::string current;
    bool quoted = false;
    bool inArgument = false;  // a quoted empty text is an argument too
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (c == ' ' && !quoted) {
            // Runs of blanks give no empty arguments, since only another character or a quote
            // opens one. Quotes inside a word join its parts: a"b c"d is the one argument ab cd.
            if (inArgument)
                args.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        args.push_back(current);
    return args;
}

void AppendRandomLetters(std::string& text)
{
    for (int i = 0; i < 12; ++i) {
        int v;
        do {
            // Five bits give 0 to 31. Drawing again above 25 keeps the 26 letters equally likely,
            // where a remainder would favour the first ones.
            v = std::rand() & 31;
        } while (v > 25);
        text += static_cast<char>('A' + v);
    }
}
