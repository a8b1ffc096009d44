/*
 * Recognises keywords in calculation source and looks up their written forms in the active string
 * table. FindKeywordAt uses an index of folded forms that is rebuilt when the active table
 * changes, whereas MatchKeywordText and MatchKeywordAt compare the source directly with a form
 * given by the caller. All three compare through the same Fold, so they agree on which characters
 * are equal. The tab-separated name lists are read from the string table by a separate helper.
 */
#include "duzazore/calc/CalcKeywords.h"

#include <array>
#include <memory>
#include <vector>

#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CLangState.h"
#include "gralm32/TextFold.h"
#include "platform/StringTable.h"

namespace {

// The result is unsigned because it also indexes the 256 lists; a plain char above 127 could be
// negative.
unsigned char Fold(char c)
{
    return static_cast<unsigned char>(minmajnoaccent(c));
}

// The keyword forms of one string table, folded and grouped by their first
// folded character, so that a position is compared with the few keywords
// that can start there. Rebuilt when another table becomes active; the table
// is held so that a new table can never be mistaken for it.
struct KeywordIndex {
    struct Entry {
        std::string folded;
        int code;
    };
    CLangState::Module module;
    std::array<std::vector<Entry>, 256> byFirst;
};

// One index is shared by all callers and refilled in place, so a returned reference shows the new
// entries after a change of table. Without an active table the lists are empty and nothing is
// found.
const KeywordIndex& CurrentIndex()
{
    static KeywordIndex index;
    const CLangState::Module& active = CLangState::Instance().Active();
    if (index.module != active || !active) {
        index.module = active;
        for (auto& list : index.byFirst)
            list.clear();
        if (active) {
            // Codes are added in ascending order, which puts the lower code first in each list;
            // the tie rule in FindKeywordAt depends on it.
            for (int code = 1; code <= kCalcMaxKeywordCode; ++code) {
                const std::string form = active->Get(kCalcKeywordStringBase + code);
                if (form.empty())
                    continue;
                std::string folded;
                for (char c : form)
                    folded += static_cast<char>(Fold(c));
                index.byFirst[static_cast<unsigned char>(folded[0])].push_back({folded, code});
            }
        }
    }
    return index;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

std::string CalcKeywordText(int code)
{
    if (code < 1 || code > kCalcMaxKeywordCode)
        return std::string();
    return LangString(kCalcKeywordStringBase + code);
}

int FindKeywordAt(const std::string& text, size_t& pos)
{
    if (pos >= text.size())
        return 0;
    const KeywordIndex& index = CurrentIndex();
    const size_t rest = text.size() - pos;
    int best = 0;
    size_t bestLength = 0;
    for (const KeywordIndex::Entry& entry : index.byFirst[Fold(text[pos])]) {
        const size_t n = entry.folded.size();
        // Forms longer than the remaining text are passed over, which keeps the comparison below
        // inside the text.
        if (n > rest || n <= bestLength)
            continue;  // equal length: the lower code stays
        // The choice of list has already matched the first character. If the table holds both <
        // and <=, the text <=5 first matches length 1, then length 2, and the longer one wins.
        size_t i = 1;
        while (i < n && Fold(text[pos + i]) == static_cast<unsigned char>(entry.folded[i]))
            ++i;
        if (i == n) {
            best = entry.code;
            bestLength = n;
        }
    }
    // With no match the length is still 0, so pos stays where it was.
    pos += bestLength;
    return best;
}

bool MatchKeywordText(const std::string& text, size_t& pos, const std::string& form)
{
    // The test of pos must come before the subtraction, which would otherwise wrap around for a
    // position beyond the end.
    if (form.empty() || pos > text.size() || form.size() > text.size() - pos)
        return false;
    for (size_t i = 0; i < form.size(); ++i)
        if (Fold(text[pos + i]) != Fold(form[i]))
            return false;
    pos += form.size();
    return true;
}

bool IsCalcDelimiter(char ch)
{
    switch (ch) {
    case '\n':
    case '\r':
    case ' ':
    case '!':
    case '$':
    case '%':
    case '&':
    case '[':
    case ']':
    case '{':
    case '}':
        return true;
    default:
        // The two ranges cover ( ) * + , - . / and : ; < = > ? @. Letters, digits and the
        // underscore are no delimiters, so a keyword that runs on into a longer word does not
        // match.
        return (ch >= '(' && ch <= '/') || (ch >= ':' && ch <= '@');
    }
}

bool MatchKeywordAt(const std::string& text, size_t& pos, const std::string& keyword)
{
    size_t k = 0;
    while (k < keyword.size() && IsBlank(keyword[k]))
        ++k;
    // A keyword that is empty or made only of blanks never matches.
    if (k == keyword.size())
        return false;
    size_t t = pos;
    while (k < keyword.size()) {
        // Blanks are skipped before every character, not only at the start, so the text "O U"
        // matches the keyword "OU".
        while (t < text.size() && IsBlank(text[t]))
            ++t;
        if (t >= text.size() || Fold(text[t]) != Fold(keyword[k]))
            return false;
        ++t;
        ++k;
        while (k < keyword.size() && IsBlank(keyword[k]))
            ++k;
    }
    if (t < text.size() && !IsCalcDelimiter(text[t]))
        return false;
    pos = t;
    // What follows the keyword after blanks must be a delimiter too (or the end).
    if (t + 1 >= text.size())
        return true;
    // For the keyword OU, "OU (" is accepted because the next character after the blank is a
    // delimiter, while "OU A" is refused.
    while (t < text.size() && IsBlank(text[t]))
        ++t;
    return t >= text.size() || IsCalcDelimiter(text[t]);
}

void LoadTabbedName(int baseId, int n, int first, int last, int language, std::string& out)
{
    out.clear();
    if (n < first || n > last)
        return;
    if (language < 0 || language > 3)
        language = LangGetCurrent();
    const std::string list = LangString(baseId + language);
    size_t start = 0;
    // One tab is passed for each element before the wanted one. With n = 3, first = 1 and the
    // elements a, b, c, start goes from 0 to 2 to 4 and the result is c; a list that is too short
    // leaves out empty.
    for (int skip = n - first; skip > 0; --skip) {
        start = list.find('\t', start);
        if (start == std::string::npos)
            return;
        ++start;
    }
    // The last element has no tab after it; the length is then far too large and substr cuts it at
    // the end of the list.
    out = list.substr(start, list.find('\t', start) - start);
}
