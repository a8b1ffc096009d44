/*
 * Folds single characters and strings through four 256-entry tables built at compile time, and
 * matches texts against wildcard patterns. The public character and copy functions pick a table
 * and hand it to Apply or CopyThrough. wildcardmatch first folds the pattern list and the text
 * with FoldCopy, then splits the list at "|" and gives the pieces to Match. Match walks pattern
 * and text side by side and passes the rest to MatchAfterStar at a star, which calls Match again
 * from later places in the text. The tables are constant, so calls share no changing state.
 */
#include "gralm32/TextFold.h"

#include <array>
#include <cstring>
#include <string>

namespace {

using Table = std::array<unsigned char, 256>;

enum class Fold { Upper, Lower, NoAccent, UpperNoAccent };

// Base letter of an accented Latin-1 letter (192 to 255), or 0 for the
// characters that have none (Æ × Þ ß æ ÷ ø þ).
constexpr unsigned char BaseLetter(int c)
{
    if (c >= 0xC0 && c <= 0xC5)
        return 'A';
    if (c == 0xC7)
        return 'C';
    if (c >= 0xC8 && c <= 0xCB)
        return 'E';
    if (c >= 0xCC && c <= 0xCF)
        return 'I';
    if (c == 0xD0)
        return 'D';
    if (c == 0xD1)
        return 'N';
    if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8)
        return 'O';
    if (c >= 0xD9 && c <= 0xDC)
        return 'U';
    if (c == 0xDD)
        return 'Y';
    if (c >= 0xE0 && c <= 0xE5)
        return 'a';
    if (c == 0xE7)
        return 'c';
    if (c >= 0xE8 && c <= 0xEB)
        return 'e';
    if (c >= 0xEC && c <= 0xEF)
        return 'i';
    if (c == 0xF0)
        return 'd';
    if (c == 0xF1)
        return 'n';
    if (c >= 0xF2 && c <= 0xF6)
        return 'o';
    if (c >= 0xF9 && c <= 0xFC)
        return 'u';
    if (c == 0xFD || c == 0xFF)
        return 'y';
    return 0;
}

// Each code starts as itself and a branch changes it where the fold asks for it, so codes 123 to
// 191 come out unchanged in all four tables. é (0xE9) becomes 0xC9 under Upper, e under NoAccent
// and E under UpperNoAccent.
constexpr Table MakeTable(Fold fold)
{
    Table t{};
    for (int c = 0; c < 256; ++c) {
        int r = c;
        if (c < 32) {
            r = (c == 10 || c == 13) ? c : 0;
        } else if (c >= 'a' && c <= 'z') {
            if (fold == Fold::Upper || fold == Fold::UpperNoAccent)
                r = c - 32;
        } else if (c >= 'A' && c <= 'Z') {
            if (fold == Fold::Lower)
                r = c + 32;
        } else if (c >= 192) {
            switch (fold) {
            case Fold::NoAccent:
                // Characters without a base letter must keep their own code: storing the 0 would
                // make CopyThrough end the text at a ß or æ.
                if (BaseLetter(c) != 0)
                    r = BaseLetter(c);
                break;
            case Fold::UpperNoAccent:
                if (c == 0xF8) {
                    r = 'O';
                } else if (BaseLetter(c) != 0) {
                    r = BaseLetter(c);
                    if (r >= 'a')
                        r -= 32;
                }
                break;
            case Fold::Upper:
                // The gaps leave æ, ÷ and þ alone; without the gap at 0xF7, ÷ would turn into ×,
                // 32 codes lower.
                if ((c >= 0xE0 && c <= 0xE5) || (c >= 0xE7 && c <= 0xF6) || (c >= 0xF8 && c <= 0xFD)) {
                    r = c - 32;
                } else if (c == 0xFF) {
                    r = 'Y';
                }
                break;
            case Fold::Lower:
                // As the stored sort keys have it: ð and ø become Ð and Ø.
                if ((c >= 0xC0 && c <= 0xCF) || (c >= 0xD1 && c <= 0xD6) || (c >= 0xD9 && c <= 0xDD)) {
                    r = c + 32;
                } else if (c == 0xF0 || c == 0xF8) {
                    r = c - 32;
                } else if (c == 0xFF) {
                    r = 'y';
                }
                break;
            }
        }
        t[static_cast<size_t>(c)] = static_cast<unsigned char>(r);
    }
    return t;
}

constexpr Table kUpper = MakeTable(Fold::Upper);
constexpr Table kLower = MakeTable(Fold::Lower);
constexpr Table kNoAccent = MakeTable(Fold::NoAccent);
constexpr Table kUpperNoAccent = MakeTable(Fold::UpperNoAccent);

char Apply(const Table& t, char c)
{
    // The cast keeps the index in 0 to 255: where char is signed, é is -23 and would fall outside
    // the table.
    return static_cast<char>(t[static_cast<unsigned char>(c)]);
}

char* CopyThrough(const Table& t, char* dest, const char* src, int n)
{
    char* d = dest;
    // The count is tested before the source is read, so a source with n characters needs no
    // terminator. With n 0 just the terminator is written.
    for (int i = 0; (n < 0 || i < n) && *src != '\0'; ++i) {
        const char c = Apply(t, *src++);
        if (c == '\0')
            break;
        *d++ = c;
    }
    *d = '\0';
    return dest;
}

std::string FoldCopy(const char* src, uint32_t flags)
{
    constexpr int kMax = 31999;
    std::string out(std::min<size_t>(std::strlen(src), kMax) + 1, '\0');
    if ((flags & kMatchUpperCase) != 0) {
        CopyThrough((flags & kMatchNoAccent) != 0 ? kUpperNoAccent : kUpper, out.data(), src, kMax);
    } else if ((flags & kMatchNoAccent) != 0) {
        CopyThrough(kNoAccent, out.data(), src, kMax);
    } else {
        strcopy(out.data(), src, kMax);
    }
    // A fold may stop early at a control code; this drops the zeros left behind, so that size() is
    // the true end when wildcardmatch searches the list.
    out.resize(std::strlen(out.c_str()));
    return out;
}

int MatchAfterStar(const char* p, const char* t);

// Set members compare as signed 8-bit codes.
signed char S(char c)
{
    return static_cast<signed char>(c);
}

int Match(const char* p, const char* t)
{
    for (; *p != '\0'; ++p, ++t) {
        // The text is used up while pattern remains: a single star at the very end may still stand
        // for nothing, whatever else is left fails with kMatchAbort.
        if (*t == '\0')
            return (p[0] == '*' && p[1] == '\0') ? kMatchValid : kMatchAbort;
        switch (*p) {
        case '*':
            return MatchAfterStar(p, t);
        case '?':
            break;
        case '[': {
            ++p;
            bool invert = false;
            if (*p == '!' || *p == '^') {
                invert = true;
                ++p;
            }
            if (*p == ']')
                return kMatchPattern;
            bool member = false;
            for (;;) {
                if (*p == ']')
                    break;
                if (*p == '\\')
                    ++p;
                if (*p == '\0')
                    return kMatchPattern;
                char first = *p;
                char last = first;
                if (*++p == '-') {
                    last = *++p;
                    if (last == '\0' || last == ']')
                        return kMatchPattern;
                    if (last == '\\') {
                        last = *++p;
                        if (last == '\0')
                            return kMatchPattern;
                    }
                    ++p;
                }
                const signed char lo = S(first) < S(last) ? S(first) : S(last);
                const signed char hi = S(first) < S(last) ? S(last) : S(first);
                if (S(*t) >= lo && S(*t) <= hi) {
                    member = true;
                    break;
                }
            }
            // Fails for a character missing from a plain set or present in a negated one: "[!0-9]"
            // on 5 has both flags true. A negated set that passes has been read to its "]"
            // already.
            if (member == invert)
                return kMatchRange;
            if (member) {
                // Skip the rest of the set.
                while (*p != ']') {
                    if (*p == '\0')
                        return kMatchPattern;
                    if (*p == '\\') {
                        ++p;
                        if (*p == '\0')
                            return kMatchPattern;
                    }
                    ++p;
                }
            }
            break;
        }
        default:
            if (*p != *t)
                return kMatchLiteral;
            break;
        }
    }
    return *t != '\0' ? kMatchEnd : kMatchValid;
}

// Swallows the run of stars and question marks, then tries the rest of the pattern at one text
// place after another. "*b" on "abb" skips a, gets kMatchEnd at the first b and kMatchValid at the
// second.
int MatchAfterStar(const char* p, const char* t)
{
    while (*p == '?' || *p == '*') {
        if (*p == '?' && *t++ == '\0')
            return kMatchAbort;
        ++p;
    }
    if (*p == '\0')
        return kMatchValid;
    const char next = *p;
    int result = 0;
    do {
        // Match is tried just where the first character can fit; a "[" fits several, so it is
        // tried everywhere.
        if (next == *t || next == '[')
            result = Match(p, t);
        // kMatchAbort ends the search, also when it comes from a nested call: the text ran out
        // from here, and a later start would have even less of it.
        if (*t++ == '\0')
            result = kMatchAbort;
    } while (result != kMatchValid && result != kMatchAbort && result != kMatchPattern);
    return result;
}

}  // namespace

char mminmaj(char c)
{
    return Apply(kUpper, c);
}
char mmajmin(char c)
{
    return Apply(kLower, c);
}
char minmajnoaccent(char c)
{
    return Apply(kUpperNoAccent, c);
}
char noaccent(char c)
{
    return Apply(kNoAccent, c);
}

char* strcopy(char* dest, const char* src, int n)
{
    char* d = dest;
    for (int i = 0; (n < 0 || i < n) && *src != '\0'; ++i)
        *d++ = *src++;
    *d = '\0';
    return dest;
}

char* strcpyminmaj(char* dest, const char* src, int n)
{
    return CopyThrough(kUpper, dest, src, n);
}
char* strcpymajmin(char* dest, const char* src, int n)
{
    return CopyThrough(kLower, dest, src, n);
}
char* strcpyminmajnoaccent(char* dest, const char* src, int n)
{
    return CopyThrough(kUpperNoAccent, dest, src, n);
}
char* strcpynoaccent(char* dest, const char* src, int n)
{
    return CopyThrough(kNoAccent, dest, src, n);
}

int is_pattern(const char* text)
{
    return std::strpbrk(text, "*?[") != nullptr ? 1 : 0;
}

int is_valid_pattern(const char* p, int& error)
{
    error = 0;
    for (; *p != '\0'; ++p) {
        if (*p != '[')
            continue;
        ++p;
        if (*p == '!' || *p == '^')
            ++p;
        if (*p == ']') {
            error = kPatternEmpty;
            return 0;
        }
        if (*p == '\0') {
            error = kPatternClose;
            return 0;
        }
        while (*p != ']') {
            if (*p == '\\') {
                ++p;
                if (*p == '\0') {
                    error = kPatternEscape;
                    return 0;
                }
            }
            // p stands on the last character of a member; past it, a "-" opens a range, whose end
            // is then read in the same pass. "[a-]" therefore ends in kPatternRange.
            ++p;
            if (*p == '\0') {
                error = kPatternClose;
                return 0;
            }
            if (*p == '-') {
                ++p;
                if (*p == '\0' || *p == ']') {
                    error = kPatternRange;
                    return 0;
                }
                if (*p == '\\')
                    ++p;
                if (*p == '\0') {
                    error = kPatternEscape;
                    return 0;
                }
                ++p;
                if (*p == '\0') {
                    error = kPatternClose;
                    return 0;
                }
            }
        }
    }
    return 1;
}

int wildcardmatche(const char* pattern, const char* text)
{
    return Match(pattern, text);
}

// Folding comes before splitting, so the length limit and a fold's stop at a control code apply to
// the whole list. With kMatchUpperCase, "A*|B*" accepts "Beta" by its second pattern. A "|"
// separates even inside a set.
int wildcardmatch(const char* patternList, const char* text, uint32_t flags)
{
    const std::string patterns = FoldCopy(patternList, flags);
    const std::string folded = FoldCopy(text, flags);
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find('|', start);
        if (end == std::string::npos)
            end = patterns.size();
        // Empty pieces are skipped, so an empty list matches nothing, not even an empty text.
        if (end > start &&
            Match(patterns.substr(start, end - start).c_str(), folded.c_str()) == kMatchValid) {
            return 1;
        }
        start = end + 1;
    }
    return 0;
}
