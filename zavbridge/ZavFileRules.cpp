/*
 * Reads the kind, date and state that files carry in their names, and derives send flags and note
 * paths from them. MarkOld alone touches the disk; the rest works on text. Comparisons without
 * regard to case go through FindNoCase, byte by byte.
 */
#include "zavbridge/ZavFileRules.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cctype>

namespace zav {

namespace {

    char Lower(char c)
    {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }

}  // namespace

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    // Starting there leaves room for a match at the very end alone; the size test keeps the
    // subtraction from wrapping.
    return text.size() >= suffix.size() &&
           FindNoCase(text, suffix, text.size() - suffix.size()) != std::string::npos;
}

size_t FindNoCase(const std::string& text, const std::string& part, size_t from)
{
    if (from > text.size())
        return std::string::npos;
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), part.begin(),
                                   part.end(), [](char a, char b) { return Lower(a) == Lower(b); });
    // An empty part is found at from, even when that is the end of the text.
    return found == text.end() && !part.empty() ? std::string::npos
                                                : static_cast<size_t>(found - text.begin());
}

bool IsOldFile(const std::string& name)
{
    return EndsWithNoCase(name, ".old");
}

std::string TextBetween(const std::string& text, char open, char close)
{
    const size_t start = text.find(open);
    if (start == std::string::npos)
        return std::string();
    const size_t end = text.find(close, start + 1);
    return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

PaymentRowTexts PaymentRow(const std::string& name)
{
    PaymentRowTexts row;
    std::string rest = name;
    // The kind is cut out first so that a '(' inside it is not taken for the date's:
    // "rent[x(1)](D).dta" gives kind "x(1)", then "rent(D).dta" gives date "D" and account "rent".
    // Without a ']' everything from '[' on is cut.
    const size_t open = rest.find('[');
    if (open != std::string::npos) {
        const size_t close = rest.find(']', open + 1);
        row.kind = TextBetween(rest, '[', ']');
        rest.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    row.date = TextBetween(rest, '(', ')');
    row.account = rest.substr(0, rest.find('('));
    return row;
}

uint32_t PaymentSendFlags(const std::string& name, uint32_t priority)
{
    const bool payroll = FindNoCase(name, "[salaires]", 1) != std::string::npos ||
                         FindNoCase(name, "[duzazore]", 1) != std::string::npos;
    // "a[Salaires](D).dta" at priority 1 gives 3; with ").dat" it stays 1.
    return priority + (payroll && FindNoCase(name, ").dat") == std::string::npos ? 2 : 0);
}

bool TestOffered(const std::vector<std::string>& tickedNames)
{
    // True for an empty list too.
    return std::all_of(tickedNames.begin(), tickedNames.end(), [](const std::string& name) {
        return FindNoCase(name, ").dta") != std::string::npos;
    });
}

std::string NotePath(const std::string& path)
{
    // "a.dta" and "a.dta.old" both give "a.dta.info", so a note is still found after MarkOld.
    return (IsOldFile(path) ? path.substr(0, path.size() - 4) : path) + ".info";
}

std::string NotePaneText(const std::string& bytes)
{
    std::string text;
    for (char c : bytes.substr(0, 1999)) {
        if (c != '\r')
            text += c;
    }
    const size_t line = text.find('\n');
    return line == std::string::npos ? std::string() : text.substr(line + 1);
}

std::string MarkOld(const std::string& path)
{
    const std::string target = path + ".old";
    // RENAME_NOREPLACE makes the check and the rename one step, so a target appearing in between
    // is not overwritten.
    return renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0 ? target
                                                                                              : std::string();
}

}  // namespace zav
