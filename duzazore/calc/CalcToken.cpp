/*
 * Scans compiled token strings: skips blanks and comments, reads references, finds the end of a
 * call and answers which keywords or references a calculation holds. The scanners advance by
 * CalcTokenSize, whose result of 0 or less ends a walk at the terminator or at a token cut short.
 * The keyword queries share ForEachKeyword, while CalcUsedRefs has its own loop because it must
 * step over quoted filter text. The functions keep no state between calls.
 */
#include "duzazore/calc/CalcToken.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Must stay in ascending order for the binary search. 46, 47 and 135 are gaps, so a range test
// would not do, and a new code has to be added here as well as to the enum.
constexpr int kCodes[] = {2,   10,  11,  20,  21,  22,  23,  30,  40,  41,  42,  43,  44,  45,  48,  49,
                          50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  65,
                          66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,
                          82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,
                          98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113,
                          114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129,
                          130, 131, 132, 133, 134, 136, 137, 138, 139, 140, 141, 142, 143};

// Takes an unsigned char because 0xA0 would be negative in a signed char and never match.
// SkipCalcBlanks tests the same set inline, so the two must change together.
bool IsCalcBlank(unsigned char c)
{
    return c == ' ' || c == 0xA0 || c == '\n' || c == '\t' || c == '\r';
}

// Walks the tokens of a string, stopping at the terminator or at a token that
// is cut short. f(code) is called for each keyword token and returns false to
// stop the walk.
template <typename F> void ForEachKeyword(const std::string& tokens, F f)
{
    const char* p = tokens.c_str();
    for (;;) {
        const int size = CalcTokenSize(p);
        if (size <= 0)
            return;
        // p[1] can be read here because a positive size means the token is complete.
        if (*p == kCalcKeywordByte && !f(static_cast<unsigned char>(p[1])))
            return;
        p += size;
    }
}

}  // namespace

bool IsCalcKeywordCode(int code)
{
    return std::binary_search(std::begin(kCodes), std::end(kCodes), code);
}

bool IsCalcFilterKeyword(int code)
{
    return code == kKwCumul || code == kKwSiSoumis || code == kKwSiNonSoumis || code == kKwSiRubSoumise;
}

void SkipCalcBlanksAndComments(const char*& p)
{
    for (;;) {
        if (IsCalcBlank(static_cast<unsigned char>(*p))) {
            ++p;
        } else if (p[0] == kCalcKeywordByte && static_cast<unsigned char>(p[1]) == kKwComment) {
            p += 2;
            // Stops on the line feed, which the next round skips as a blank.
            while (*p != '\0' && *p != '\n')
                ++p;
        } else {
            return;
        }
    }
}

int CalcUsesTotEmployes(const std::string& tokens)
{
    if (tokens.empty() || tokens[0] == '\0')
        return 0;
    return CalcHasKeyword(tokens, kKwTotEmployes) ? 1 : -1;
}

int CalcPeriodTotalKind(const std::string& tokens)
{
    int kind = 0;
    ForEachKeyword(tokens, [&](int code) {
        // The walk ends as soon as kind is set, so the first of the two keywords decides.
        if (code == kKwTotAnnee)
            kind = 1;
        if (code == kKwTotTrimestre)
            kind = 2;
        return kind == 0;
    });
    return kind;
}

bool CalcHasKeyword(const std::string& tokens, int code)
{
    bool found = false;
    ForEachKeyword(tokens, [&](int c) {
        found = c == code;
        return !found;
    });
    return found;
}

bool ReadCalcRefToken(const char*& p, std::string& ref)
{
    // Works on a copy so that p stays put, blanks included, when no complete reference follows.
    const char* q = p;
    SkipCalcBlanks(q);
    if (*q != kCalcRefByte || CalcTokenSize(q) != kCalcRefTokenSize)
        return false;
    ref.assign(q + 1, size_t(kCalcRefTokenSize - 1));
    p = q + kCalcRefTokenSize;
    return true;
}

void SkipCalcCallRest(const char*& p)
{
    int depth = 0;
    for (int size = CalcTokenSize(p); size > 0; size = CalcTokenSize(p)) {
        const bool keyword = *p == kCalcKeywordByte;
        const int code = keyword ? static_cast<unsigned char>(p[1]) : 0;
        // p moves on before the code is tested, so it already stands after the ")" on return. For
        // the rest "a(b)c)" depth goes to 1, the first ")" brings it back to 0, and the second
        // ends the call.
        p += size;
        if (code == kKwOpen)
            ++depth;
        else if (code == kKwClose && depth-- == 0)
            return;
    }
    // A token cut short ends the loop before the terminator, so p is moved there.
    if (CalcTokenSize(p) < 0)
        p += std::char_traits<char>::length(p);
}

std::vector<std::string> CalcUsedRefs(const std::string& tokens)
{
    std::vector<std::string> refs;
    const char* p = tokens.c_str();
    bool filterNext = false;
    for (int size = CalcTokenSize(p); size > 0; size = CalcTokenSize(p)) {
        const int code = *p == kCalcKeywordByte ? static_cast<unsigned char>(p[1]) : 0;
        if (*p == kCalcRefByte)
            refs.emplace_back(p + 1, size_t(kCalcRefTokenSize - 1));
        p += size;
        if (code == kKwOpen && filterNext) {
            // A compiled filter's quoted text holds codes, not tokens.
            while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
                ++p;
            if (*p == '"') {
                ++p;
                while (*p != '\0' && *p != '"')
                    ++p;
            }
        }
        // Only a keyword token changes the flag, so blanks between a filter keyword and its "("
        // don't clear it, and the "(" itself does.
        if (code != 0)
            filterNext = IsCalcFilterKeyword(code);
    }
    return refs;
}
