/*
 * Parses the configuration text and decides whether it can be used. Read splits it into lines,
 * TakeLine stores the single values and hands other keys to TakeNumbered, and Complete checks the
 * result as a whole. A line without '=', a repeated slot value or a missing required value rejects
 * the file, while unknown keys are ignored. After a failed Read the fields may be partly filled,
 * so they must not be used.
 */
#include "ilvanter/CAssistConfig.h"

#include <strings.h>

#include <climits>
#include <ctime>

#include "ilvanter/CodeSignature.h"
#include "ilvanter/Trimmed.h"

namespace ilvanter {

namespace {

    bool SameText(const std::string& a, const char* b)
    {
        return strcasecmp(a.c_str(), b) == 0;
    }

    // A leading decimal number, as the file's readers always read it: no sign,
    // digits up to the first other character, held below INT_MAX.
    int WholeNumber(const std::string& text)
    {
        long long value = 0;
        for (char c : text) {
            if (c < '0' || c > '9')
                break;
            // The cap is applied at every digit, so the product stays far inside long long:
            // "99999999999" gives INT_MAX, "12px" gives 12 and "px" gives 0.
            value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
        }
        return static_cast<int>(value);
    }

    // The two characters "\n" stand for a line break.
    std::string WithLineBreaks(const std::string& text)
    {
        std::string broken;
        for (size_t i = 0; i < text.size(); ++i) {
            // A backslash at the very end, or before another letter, is kept as it is.
            const bool pair = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n';
            broken += pair ? '\n' : text[i];
            i += pair ? 1 : 0;
        }
        return broken;
    }

    // "YYYY-MM-DD" as year * 10000 + month * 100 + day; 0 when it is no date.
    int DayNumber(const std::string& text)
    {
        // Fixing the length and the dashes first makes the positions used below valid.
        if (text.size() != 10 || text[4] != '-' || text[7] != '-')
            return 0;
        for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
            if (text[i] < '0' || text[i] > '9')
                return 0;
        const int month = WholeNumber(text.substr(5, 2));
        const int day = WholeNumber(text.substr(8, 2));
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return 0;
        // Year 2031, month 4, day 9 gives 20310409. Such numbers sort in calendar order, so
        // ValidOn can compare them as plain integers.
        return WholeNumber(text.substr(0, 4)) * 10000 + month * 100 + day;
    }

}  // namespace

bool ParseNumberedKey(const std::string& key, const std::string& name, std::string& prefix, int& n)
{
    if (key.size() < name.size() || strncasecmp(key.c_str(), name.c_str(), name.size()) != 0)
        return false;
    size_t digits = key.size();
    // Digits are taken from the end backwards: "FileName10" gives prefix "FileName" and n 10, and
    // a key without digits gives n 0.
    while (digits > 0 && key[digits - 1] >= '0' && key[digits - 1] <= '9')
        --digits;
    prefix = key.substr(0, digits);
    n = WholeNumber(key.substr(digits));
    return true;
}

std::string LastPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // A path ending in '/' gives an empty name, which IsPlainName then refuses.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Read as unsigned, bytes from 0x80 up are not mistaken for control characters, so accented
    // letters pass.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            return false;
    return true;
}

int CAssistConfig::Today()
{
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

std::string CAssistConfig::ConfigPath(char language, bool debug)
{
    // Any letter other than 'D' and 'E' selects the French file.
    const char letter = static_cast<char>(language == 'D' ? 'd' : language == 'E' ? 'e' : 'f');
    return std::string(debug ? "Quarnetixconfig/debug-config-" : "Quarnetixconfig/config-") + letter + ".txt";
}

bool CAssistConfig::Read(const std::string& text)
{
    *this = CAssistConfig();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line needs no line break.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.compare(0, 2, "//") == 0)
            continue;
        // Only the first '=' divides the line, so a value may itself contain '='.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            return false;
        if (!TakeLine(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))))
            return false;
    }
    return Complete();
}

bool CAssistConfig::TakeLine(const std::string& key, const std::string& value)
{
    if (SameText(key, "welcometext"))
        welcomeText = value;
    else if (SameText(key, "welcomehash"))
        welcomeHash = value;
    else if (SameText(key, "validuntil"))
        validUntil = DayNumber(value);
    else if (SameText(key, "accepttext"))
        acceptText = WithLineBreaks(value);
    else if (SameText(key, "windowwidth"))
        windowWidth = WholeNumber(value);
    else if (SameText(key, "windowheight"))
        windowHeight = WholeNumber(value);
    else if (SameText(key, "default"))
        defaultItem = WholeNumber(value);
    else
        return TakeNumbered(key, value);
    return true;
}

bool CAssistConfig::TakeNumbered(const std::string& key, const std::string& value)
{
    static const struct {
        const char* name;
        std::string CProgramEntry::*field;
    } kNumbered[] = {
        {"downloadfile", &CProgramEntry::downloadPath},
        {"windowname", &CProgramEntry::windowName},
        {"filename", &CProgramEntry::listText},
        {"programhash", &CProgramEntry::programHash},
    };
    // At most one name is taken per key; a key that begins with none of them falls through and is
    // ignored.
    for (const auto& numbered : kNumbered) {
        std::string prefix;
        int n = 0;
        if (!ParseNumberedKey(key, numbered.name, prefix, n))
            continue;
        // Slots run from 1 to 10; a number outside, or a missing one, skips the line without
        // rejecting the file.
        if (n < 1 || n > kProgramSlots)
            return true;
        std::string& field = m_slots[n - 1].*numbered.field;
        // Two values for the same field of a slot make the file ambiguous, so it is rejected.
        if (!field.empty())
            return false;
        field = value;
        programCount = std::max(programCount, n);
        return true;
    }
    return true;
}

bool CAssistConfig::Complete() const
{
    if (welcomeText.empty() || !IsSha256Hex(welcomeHash) || validUntil == 0 ||
        m_slots[0].downloadPath.empty())
        return false;
    for (const CProgramEntry& slot : m_slots) {
        // A slot without a file needs no hash, because FindPrograms never offers it.
        if (slot.downloadPath.empty())
            continue;
        // The last part of the path becomes the local file name in CDownloadTarget::Create, so it
        // is checked here, before anything is offered.
        if (!IsSha256Hex(slot.programHash) || !IsPlainName(LastPart(slot.downloadPath)))
            return false;
    }
    return true;
}

}  // namespace ilvanter
