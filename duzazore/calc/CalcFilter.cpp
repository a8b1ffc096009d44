#include "duzazore/calc/CalcFilter.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "duzazore/calc/CalcKeywords.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/TextUtil.h"
#include "gralm32/TextFold.h"

namespace {

constexpr int kStrDeductionPrefix = 254;          // "@Déd:"
constexpr int kStrEmployerDeductionPrefix = 218;  // "@E.Déd:"
constexpr int kStrNotDeclared = 717;              // "non déclaré"
// The box labels take consecutive string numbers, so box 0 is 300 and box 29 is 329.
constexpr int kStrCertificatBox = 300;            // + box index
constexpr int kCertificatBoxes = 30;
// Has the length of a real reason code, so it is compiled, parsed and printed along the same path.
constexpr const char* kNoReason = "00000000";
constexpr const char* kRaruraWord = "RARURA:";
constexpr size_t kCodeLength = 8;
// Index 8, between the code and the description, belongs to neither.
constexpr size_t kReasonTextStart = 9;

constexpr int kGenreBase = 8;

std::string Upper(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = mminmaj(c);
    return out;
}

std::string UpperNoAccent(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = minmajnoaccent(c);
    return out;
}

std::string ReasonText(const std::string& entry)
{
    // substr throws when its start lies beyond the end, so an entry too short to have a
    // description gives an empty text.
    return entry.size() > kReasonTextStart ? entry.substr(kReasonTextStart) : std::string();
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0';
}

bool IsWordChar(char ch)
{
    // Where char is signed, accented letters are negative and would fail the 0xC0 test without
    // this cast. The two codes left out of that range are the multiplication and division signs of
    // Latin-1.
    const unsigned char c = static_cast<unsigned char>(ch);
    return c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

// The accumulation codes of a base item, one per language, '|'-separated.
std::vector<std::string> BaseCodes(const CRubrique* base)
{
    return SplitAt(base->GetDeterminantFor(-1), '|');
}

// The first base item that lists the word among its accumulation codes.
const CRubrique* FindBaseByCode(const CRubriqueTable* table, const std::string& word)
{
    // The comparison is exact, so the caller must already have brought the word to the case in
    // which the codes are stored. When two bases share a code, the earlier one in the table wins.
    for (const CRubrique* r = CRubriqueTable::GetFirst(table); r; r = r->GetNext()) {
        if (r->GetGenre() != kGenreBase)
            continue;
        for (const std::string& code : BaseCodes(r))
            if (code == word)
                return r;
    }
    return nullptr;
}

// The base's code in the current language; a language without a code of its
// own shows the first code the base has, so that the term is not lost.
std::string BaseCodeText(const CRubrique* base)
{
    std::string code = base->GetDeterminantFor(LangGetCurrent());
    if (!code.empty())
        return code;
    for (const std::string& c : BaseCodes(base))
        if (!c.empty())
            return c;
    return code;
}

int FindCertificatBox(const std::string& word)
{
    for (int n = 0; n < kCertificatBoxes; ++n) {
        const std::string code = TrimBlanks(LangString(kStrCertificatBox + n));
        // A box without a label is passed over, so its index can never be returned.
        if (!code.empty() && code == word)
            return n;
    }
    return -1;
}

// "@..." filters name the deductions by their prefix in any language.
int CompileDeductionFilter(const std::string& source, size_t& pos, std::string& out, int& errorPos)
{
    // Here pos is on the '@', which stays part of the text searched for. On failure nothing is
    // changed and the caller reports the position.
    const size_t quote = source.find('"', pos);
    const std::string text = Upper(source.substr(pos, quote - pos));
    int which = -1;
    // A hit ends the loop through its condition, not by a return, so that LangPop below runs in
    // every case.
    for (int lang = 0; lang < CLangState::kSlots && which < 0; ++lang) {
        if (!LangSelectInLoop(lang))
            continue;
        // The user's text is looked for inside the label, so a shortened prefix is enough. A lone
        // '@' fits both labels and counts as a deduction, which is tested first.
        if (Upper(LangString(kStrDeductionPrefix)).find(text) != std::string::npos)
            which = 0;
        else if (Upper(LangString(kStrEmployerDeductionPrefix)).find(text) != std::string::npos)
            which = 1;
    }
    LangPop(-1);
    if (which < 0)
        return 0;
    out += which == 0 ? "=0\"" : "=1\"";
    pos = quote == std::string::npos ? source.size() : quote + 1;
    errorPos = -1;
    return 1;
}

bool ReasonHolds(const std::string& term, int raison, const CalcReasonList* reasons)
{
    // An item without a reason satisfies only the "not declared" term, never a real code.
    if (raison == 0)
        return term == std::string("#") + kNoReason;
    if (raison < 0 || !reasons || static_cast<size_t>(raison) > reasons->size())
        return false;
    // raison counts from 1, so 2 reads reasons[1]. The test for an empty code matters because find
    // would report an empty string as present in every term.
    const std::string code = (*reasons)[raison - 1].substr(0, kCodeLength);
    return !code.empty() && term.find(code) != std::string::npos;
}

}  // namespace

// The lists are added to, never cleared, so the caller must pass them empty. After a return of 1
// they may hold the terms read so far, and p has moved.
int ParseCalcFilter(const CRubriqueTable* table, const char*& p, std::string& inclusions,
                    std::string& exclusions, int& mode)
{
    SkipCalcBlanks(p);
    if (*p == '\0')
        return 1;
    if (*p++ != '"')
        return 1;
    // The tests run left to right and stop at a terminator, so p[2] is never read beyond the end
    // of the string. The quote in third place tells this form from an identifier that starts with
    // the same character.
    if (p[0] == '=' && p[1] != '\0' && p[2] == '"') {
        mode = p[1] == '1' ? kCalcFilterEmployerDeductions : kCalcFilterDeductions;
        p += 3;
        return 0;
    }
    // A filter with a single term has no joiner and keeps this mode.
    mode = kCalcFilterAll;
    for (;;) {
        bool negated = false;
        // Joiners and '!' are taken in any order before a term. One '|' switches the whole filter
        // to "any", while the negation lasts for this term only.
        for (;; ++p) {
            if (*p == '&')
                continue;
            if (*p == '|') {
                mode = kCalcFilterAny;
                continue;
            }
            if (*p == '!') {
                negated = true;
                continue;
            }
            break;
        }
        const char kind = *p;
        if (kind != '=' && kind != '-' && kind != '#')
            return 1;  // an empty filter included
        const char* start = ++p;
        while (*p != '\0' && *p != '"' && *p != '!' && *p != '|' && *p != '&' && *p != '=' && *p != '-')
            ++p;
        if (*p == '\0')
            return 1;
        const std::string text(start, p);
        std::string entry;
        if (kind == '=') {
            // The item is looked up on each parse, so a filter naming an item that no longer
            // exists, or one read without a table, is malformed.
            const CRubrique* item = table ? table->FindById(text) : nullptr;
            if (!item || item->GetGenre() != kGenreBase)
                return 1;
            entry = text;
        } else {
            // Only '=' is dropped from the entry; '-' and '#' stay so that matching can tell the
            // kinds apart. With ABCDEFGH a base item, "=ABCDEFGH&!-12" gives the inclusions
            // "ABCDEFGH|" and the exclusions "-12|".
            entry = kind + text;
        }
        (negated ? exclusions : inclusions) += entry + "|";
        if (*p == '"') {
            ++p;
            SkipCalcBlanks(p);
            return 0;
        }
    }
}

int MatchCalcFilter(const std::string& determinantFor, int certificatPoint, int raison,
                    const CalcReasonList* reasons, const std::string& inclusions,
                    const std::string& exclusions, int mode)
{
    const bool all = mode != kCalcFilterAny;
    bool boxTermSeen = false;
    // Whether one term holds for the item.
    auto holds = [&](const std::string& term) {
        if (!term.empty() && term[0] == '#')
            return ReasonHolds(term, raison, reasons);
        // The bars make the search match a whole entry, not part of a longer one. The item's list
        // therefore needs a bar before its first entry and after its last.
        const std::string itemText = "|" + term + "|";
        int n = 999;
        // An eight-character identifier makes 10 characters with its bars, a box term at most 5:
        // "|-12|" is read from its third character and gives 12. For identifiers n stays 999, so
        // that the point does not match.
        if (itemText.size() < 8) {
            n = std::atoi(itemText.c_str() + 2);
            boxTermSeen = true;
        }
        int point = certificatPoint;
        // Points 22 and 23 count as boxes 9 and 10, so "-9" holds for an item whose point is 22.
        if (boxTermSeen && point == 22)
            point = 9;
        if (boxTermSeen && point == 23)
            point = 10;
        return determinantFor.find(itemText) != std::string::npos || point == n;
    };
    // Calls f on each non-empty term. A result of 0 or more ends the walk and is returned; -1
    // means that no term settled the matter.
    auto forEachTerm = [](const std::string& list, auto f) {
        size_t start = 0;
        while (start < list.size()) {
            size_t end = list.find('|', start);
            if (end == std::string::npos)
                end = list.size();
            if (end > start) {
                const int r = f(list.substr(start, end - start));
                if (r >= 0)
                    return r;
            }
            start = end + 1;
        }
        return -1;
    };

    // Stays 0 when both lists are empty, so a filter without terms lets nothing through.
    int result = 0;
    int decided = forEachTerm(inclusions, [&](const std::string& term) {
        const bool h = holds(term);
        if (all && !h)
            return 0;
        if (!all && h)
            return 1;
        if (all)
            result = 1;
        return -1;
    });
    if (decided >= 0)
        return decided;
    // A negated term counts as satisfied when it does not hold. In "any" mode with "=A|!=B", an
    // item that has neither A nor B fails the inclusion but passes here with 1.
    decided = forEachTerm(exclusions, [&](const std::string& term) {
        const bool h = holds(term);
        if (all) {
            if (h)
                return 0;
            result = 1;
        } else {
            if (!h)
                return 1;
            result = 0;
        }
        return -1;
    });
    return decided >= 0 ? decided : result;
}

int CompileCalcFilter(const CalcReasonList* reasons, const CRubriqueTable* table, const std::string& source,
                      size_t& pos, std::string& out, int& errorPos)
{
    errorPos = static_cast<int>(pos);
    if (pos >= source.size() || source[pos] != '"')
        return 0;
    // Output is written as the source is read, so after a return of 0 out holds a partial filter
    // that the caller must not use.
    out += '"';
    ++pos;
    if (pos < source.size() && source[pos] == '@') {
        if (CompileDeductionFilter(source, pos, out, errorPos))
            return 1;
        errorPos = static_cast<int>(pos);
        return 0;
    }
    char joiner = 0;
    for (;;) {
        if (pos < source.size() && source[pos] == '!') {
            out += '!';
            ++pos;
        }
        const size_t termStart = pos;
        // Without a list of reasons the prefix is not recognised and is read as an ordinary word,
        // which stops at the colon.
        if (reasons && UpperNoAccent(source.substr(pos, 7)) == kRaruraWord) {
            pos += 7;
            // The description runs to the next operator or quote, blanks included, so it cannot
            // itself contain one of these characters.
            const size_t end = std::min(source.find_first_of("!&|\"", pos), source.size());
            const std::string text = UpperNoAccent(source.substr(pos, end - pos));
            std::string code;
            // Tested before the list, so these words win over an entry with the same description.
            // Among equal descriptions the first entry is taken.
            if (text == UpperNoAccent(LangString(kStrNotDeclared))) {
                code = kNoReason;
            } else {
                for (const std::string& entry : *reasons) {
                    if (entry.size() >= kCodeLength && UpperNoAccent(ReasonText(entry)) == text) {
                        code = entry.substr(0, kCodeLength);
                        break;
                    }
                }
            }
            if (code.empty()) {
                // Points back to the start of the term, since pos has already moved past the
                // prefix.
                errorPos = static_cast<int>(termStart);
                return 0;
            }
            out += "#" + code;
            pos = end;
        } else {
            std::string word;
            // A blank is not a word character, so one before or after a word stops the
            // compilation.
            while (pos < source.size() && IsWordChar(source[pos]))
                word += mminmaj(source[pos++]);
            errorPos = static_cast<int>(pos);
            if (word.empty())
                return 0;
            // Bases are tried before boxes, so a word that names both becomes the base.
            if (const CRubrique* base = FindBaseByCode(table, word)) {
                out += "=" + base->GetIdent();
            } else {
                const int box = FindCertificatBox(word);
                if (box < 0)
                    return 0;
                out += "-" + std::to_string(box);
            }
        }
        errorPos = static_cast<int>(pos);
        if (pos >= source.size())
            return 0;
        const char c = source[pos];
        if (c == '"') {
            out += '"';
            ++pos;
            errorPos = -1;
            return 1;
        }
        if (c != '&' && c != '|')
            return 0;
        // The first joiner fixes the kind for the whole filter: "A&B|C" stops with errorPos on the
        // '|'.
        if (joiner != 0 && joiner != c)
            return 0;  // '&' and '|' are never mixed
        joiner = c;
        out += c;
        ++pos;
    }
}

void DecompileCalcFilter(const CalcReasonList* reasons, const CRubriqueTable* table,
                         const std::string& tokens, size_t& pos, std::string& out)
{
    while (pos < tokens.size() && IsBlank(tokens[pos]))
        ++pos;
    // Both quotes are written whatever the tokens contain, so the output is always a quoted text.
    out += '"';
    if (pos < tokens.size() && tokens[pos] == '"')
        ++pos;
    const auto at = [&](size_t i) { return i < tokens.size() ? tokens[i] : '\0'; };
    // Up to 8 characters of a code or identifier, never past the closing quote.
    const auto codeAt = [&](size_t i) {
        std::string code;
        while (code.size() < kCodeLength && at(i) != '\0' && at(i) != '"')
            code += tokens[i++];
        return code;
    };
    while (at(pos) != '\0' && at(pos) != '"') {
        const char c = tokens[pos];
        if (c == '!' || c == '&' || c == '|') {
            out += c;
            ++pos;
        } else if (c == '#') {
            const std::string code = codeAt(pos + 1);
            pos += 1 + code.size();
            std::string text;
            bool found = false;
            if (reasons && code.size() == kCodeLength) {
                // The code 00000000 normally has no entry, so it falls to the "not declared"
                // words, as does a code missing from the list.
                for (const std::string& entry : *reasons) {
                    if (entry.compare(0, kCodeLength, code) == 0) {
                        text = ReasonText(entry);
                        found = true;
                        break;
                    }
                }
            }
            out += kRaruraWord;
            out += found ? text : LangString(kStrNotDeclared);
        } else if (c == '-') {
            size_t end = ++pos;
            while (at(end) >= '0' && at(end) <= '9')
                ++end;
            const std::string digits = tokens.substr(pos, end - pos);
            pos = end;
            // The length is checked before the conversion, so a long run of digits cannot
            // overflow. An index of 30 or more prints nothing.
            if (!digits.empty() && digits.size() <= 2 && std::atoi(digits.c_str()) < kCertificatBoxes)
                out += TrimBlanks(LangString(kStrCertificatBox + std::atoi(digits.c_str())));
        } else if (c == '=' && (at(pos + 1) == '0' || at(pos + 1) == '1') &&
                   (at(pos + 2) == '"' || at(pos + 2) == '\0')) {
            // This form is recognised before the general '=' because an identifier may also begin
            // with 0 or 1; the quote or end right after the digit settles it.
            out += LangString(at(pos + 1) == '0' ? kStrDeductionPrefix : kStrEmployerDeductionPrefix);
            pos += 2;
        } else if (c == '=') {
            // Reads eight characters without looking for a joiner, so it depends on identifiers
            // having exactly that length.
            const std::string ident = codeAt(pos + 1);
            pos += 1 + ident.size();
            const CRubrique* item = table ? table->FindById(ident) : nullptr;
            if (item && item->GetGenre() == kGenreBase)
                out += BaseCodeText(item);
        } else {
            // Skipping an unknown character keeps the loop advancing.
            ++pos;
        }
    }
    if (at(pos) == '"')
        ++pos;
    out += '"';
}
