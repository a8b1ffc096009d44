#include "duzazore/calc/CalcCompiler.h"

#include "duzazore/calc/CalcKeywords.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"

namespace {

bool IsSourceBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Bytes that open a token (or end the string) must not reach the token string
// as source characters: they would be read back as tokens.
bool IsTokenByte(char c)
{
    return c == '\0' || c == kCalcOldRefByte || c == kCalcKeywordByte || c == kCalcRefByte;
}

void AppendKeyword(std::string& tokens, int code)
{
    tokens += kCalcKeywordByte;
    // The code takes one byte, so it must lie in 1 to 255; a 0 would read as the end of the token
    // string.
    tokens += static_cast<char>(code);
}

void CopyBlanks(const std::string& from, size_t& pos, std::string& to)
{
    while (pos < from.size() && IsSourceBlank(from[pos]))
        to += from[pos++];
}

}  // namespace

int CompileCalc(const CalcReasonList* reasons, const CRubriqueTable* table, std::string source,
                std::string& tokens, int& errorPos)
{
    errorPos = -1;
    tokens.clear();
    bool inString = false;
    bool inComment = false;
    size_t pos = 0;
    while (pos < source.size()) {
        const char c = source[pos];
        // Tested before the comment and string states, so these bytes are refused there too.
        if (IsTokenByte(c)) {
            errorPos = static_cast<int>(pos);
            return 0;
        }
        if (inComment) {
            tokens += c;
            ++pos;
            if (c == '\n')
                inComment = false;
            continue;
        }
        if (c == '"') {
            // A doubled quote closes the string and reopens it at once, so "a""b" needs no case of
            // its own.
            inString = !inString;
            tokens += c;
            ++pos;
            continue;
        }
        if (inString) {
            tokens += c;
            if (c == '\n') {
                errorPos = static_cast<int>(pos);
                return 0;
            }
            ++pos;
            continue;
        }
        if (c == '@') {
            int at = static_cast<int>(pos);
            rub::FieldId fieldId = 0;
            const CRubrique* item = table ? table->MatchNameAt(source.c_str(), at, fieldId) : nullptr;
            // A match must also move past the "@"; otherwise pos would stay put and the loop would
            // never end.
            if (!item || at <= static_cast<int>(pos)) {
                errorPos = static_cast<int>(pos);
                return 0;
            }
            tokens += kCalcRefByte;
            tokens += item->GetIdent(fieldId);
            pos = static_cast<size_t>(at);
            continue;
        }
        // On a match this moves pos past the keyword; with 0, pos still points at c, which is
        // copied as it stands.
        const int code = FindKeywordAt(source, pos);
        if (code == 0) {
            tokens += c;
            ++pos;
            continue;
        }
        AppendKeyword(tokens, code);
        if (code == kKwComment)
            inComment = true;
        if (!IsCalcFilterKeyword(code))
            continue;
        CopyBlanks(source, pos, tokens);
        // Looks ahead on a copy, so pos moves only once the "(" is found.
        size_t open = pos;
        if (FindKeywordAt(source, open) != kKwOpen)
            return 0;
        pos = open;
        AppendKeyword(tokens, kKwOpen);
        CopyBlanks(source, pos, tokens);
        size_t close = pos;
        if (code == kKwCumul && FindKeywordAt(source, close) == kKwClose) {
            tokens += "\"=0\"";  // CUMUL() sums the deductions
            // pos still stands at the ")", which the next pass compiles as an ordinary keyword.
            continue;
        }
        std::string filter;
        if (!CompileCalcFilter(reasons, table, source, pos, filter, errorPos))
            return 0;
        tokens += filter;
    }
    return 1;
}

void DecompileCalc(const CalcReasonList* reasons, const CRubriqueTable* table, std::string tokens,
                   std::string& text, int& pos)
{
    text.clear();
    const size_t wanted = pos < 0 ? 0 : static_cast<size_t>(pos);
    bool mapped = false;
    pos = 0;
    // The last keyword was one of the filter keywords: its "(" opens a filter.
    bool filterNext = false;
    size_t i = 0;
    const std::string& t = tokens;
    for (;;) {
        const int size = CalcTokenSize(t.c_str() + i);
        if (size <= 0)
            break;  // the end, or a token cut short by it
        const char c = t[i];
        if (c == kCalcOldRefByte) {
            // Both numbers are stored with 2 added, so a byte of 5 prints as 3; the unsigned cast
            // keeps bytes above 127 from turning negative.
            text += CalcKeywordText(kKwRubriqueSupprimee) + "( " +
                    std::to_string(static_cast<unsigned char>(t[i + 1]) - 2) + " , " +
                    std::to_string(static_cast<unsigned char>(t[i + 2]) - 2) + ")";
            i += size;
        } else if (c == kCalcRefByte) {
            const std::string ref = t.substr(i + 1, kCalcRefTokenSize - 1);
            const CRubrique* item = table ? table->FindById(ref.substr(0, kCalcIdentLength)) : nullptr;
            if (item) {
                // The character after the identifier is a digit choosing the item's field: '3'
                // gives 3.
                const int k = ref[kCalcIdentLength] - '0';
                text += item->GetName(rub::MakeFieldId(item->GetNumero(), k) | rub::kNameWithPrefix);
            } else {
                text += CalcKeywordText(kKwRubriqueSupprimee) + "( \"" + ref + "\" )";
            }
            i += size;
        } else if (c == kCalcKeywordByte) {
            const int code = static_cast<unsigned char>(t[i + 1]);
            text += CalcKeywordText(code);
            i += size;
            // Blanks between the keyword and its "(" leave filterNext set; another keyword clears
            // it, so a later "(" is not taken for the start of a filter.
            if (IsCalcFilterKeyword(code)) {
                filterNext = true;
            } else if (code == kKwOpen && filterNext) {
                filterNext = false;
                while (i < t.size() && IsSourceBlank(t[i]))
                    text += t[i++];
                if (i < t.size() && t[i] == '"')
                    DecompileCalcFilter(reasons, table, t, i, text);
            } else if (code != kKwOpen) {
                filterNext = false;
            }
        } else {
            text += c;
            ++i;
        }
        // Tested after a whole token, so a position inside one maps to the end of its text: with a
        // two-byte keyword first, 1 gives the length of the keyword's text.
        if (!mapped && i >= wanted) {
            pos = static_cast<int>(text.size());
            mapped = true;
        }
    }
}

void DecompileCalcText(const CalcReasonList* reasons, const CRubriqueTable* table, const std::string& tokens,
                       std::string& text)
{
    int pos = 0;
    DecompileCalc(reasons, table, tokens, text, pos);
}
