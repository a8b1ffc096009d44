// Rewriting of token strings: plain replacements, and the upgrades of token
// strings stored by older versions.
#include <string>
#include <vector>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcFilter.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/core/TextUtil.h"

namespace {

CRubriqueTable* g_upgradeTable = nullptr;

std::string Kw(int code)
{
    return std::string{kCalcKeywordByte, static_cast<char>(code)};
}

// The 9 bytes of the reference token at i (identifier and sub-field digit).
std::string RefAt(const std::string& tokens, size_t i)
{
    return tokens.substr(i + 1, size_t(kCalcRefTokenSize - 1));
}

std::string RefToken(const std::string& ref)
{
    return std::string(1, kCalcRefByte) + ref;
}

// The size of the token at i (below the end); a token cut short by the end
// counts as the rest of the string, a stray zero byte as one character.
size_t TokenSizeAt(const std::string& tokens, size_t i)
{
    const int size = CalcTokenSize(tokens.c_str() + i);
    if (size < 0)
        return tokens.size() - i;
    return size == 0 ? 1 : size_t(size);
}

bool IsKeywordAt(const std::string& tokens, size_t i, int code)
{
    return i + 1 < tokens.size() && tokens[i] == kCalcKeywordByte &&
           static_cast<unsigned char>(tokens[i + 1]) == code;
}

// The "(" token after i, blanks skipped: the index after it, or npos.
size_t AfterOpen(const std::string& tokens, size_t i)
{
    while (i < tokens.size() && (tokens[i] == ' ' || tokens[i] == '\t' || tokens[i] == '\r' ||
                                 tokens[i] == '\n' || tokens[i] == '\xA0'))
        ++i;
    return IsKeywordAt(tokens, i, kKwOpen) ? i + kCalcKeywordTokenSize : std::string::npos;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The built-in base items that the numbered filters of older versions named.
const char* const kNumberedFilters[] = {"\"=QQ2AXE6I\"", "\"=SAKDKSIW\"", "\"=QQ2AXE6I=SAKDKSIW\""};

// The first argument of a submission call starting at i (blanks skipped):
// a numbered or worded filter is replaced by the compiled one.
void UpgradeSubmitArgument(std::string& tokens, size_t i)
{
    while (i < tokens.size() && (tokens[i] == ' ' || tokens[i] == '\t'))
        ++i;
    if (i >= tokens.size())
        return;
    const char c = tokens[i];
    if (c >= '1' && c <= '3' &&
        (i + 1 >= tokens.size() || (!IsDigit(tokens[i + 1]) && tokens[i + 1] != '.'))) {
        tokens.replace(i, 1, kNumberedFilters[c - '1']);
        return;
    }
    if (c != '"' || i + 1 >= tokens.size() || tokens[i + 1] == '=')
        return;
    size_t pos = i;
    std::string compiled;
    int errorPos = -1;
    if (CompileCalcFilter(nullptr, g_upgradeTable, tokens, pos, compiled, errorPos) == 1)
        tokens.replace(i, pos - i, compiled);
}

struct Renamed {
    const char* from;
    const char* to;
};

const Renamed kRenamedFields[] = {
    {"6112JSVS1", "CEPI264T1"}, {"52WVBBOP1", "5QHUBM2J1"}, {"52WVBBOP5", "5QHUBM2J5"},
    {"DNSJPTX31", "2VDUCRL61"}, {"OD3WUMS41", "GPCZVJZV1"},
};

// Old numbered references (set and row, as stored: number + 2) and the
// fields that replaced them.
struct RenamedOld {
    char set;
    char row;
    const char* to;
};

const RenamedOld kRenamedOldRefs[] = {{4 + 2, 18 + 2, "EZ1RPIT11"}, {1 + 2, 40 + 2, "NEF1I2XA1"}};

// A reference to the value of an allowance whose values are shown negative.
bool IsNegativeAllowanceValue(const std::string& ref)
{
    if (g_upgradeTable == nullptr)
        return false;
    rub::FieldId fieldId = 0;
    const CRubrique* item = g_upgradeTable->FindByRef(ref, fieldId);
    return item != nullptr && rub::SubFieldOf(fieldId) == rub::kValeur &&
           item->GetGenre() == rub::kIndemnite && (item->GetModes2() & rub::kMode2Negatif) != 0;
}

}  // namespace

void CCalcul::ReplaceText(const std::string& from, const std::string& to)
{
    if (!from.empty())
        StringReplaceAll(m_text, from, to);
}

bool CCalcul::ReferencesField(const std::string& ref) const
{
    for (size_t i = 0; i < m_text.size(); i += TokenSizeAt(m_text, i)) {
        if (m_text[i] == kCalcRefByte && TokenSizeAt(m_text, i) == size_t(kCalcRefTokenSize) &&
            RefAt(m_text, i) == ref)
            return true;
    }
    return false;
}

void CCalcul::SetUpgradeTable(CRubriqueTable* table)
{
    g_upgradeTable = table;
}

CRubriqueTable* CCalcul::GetUpgradeTable()
{
    return g_upgradeTable;
}

void CCalcul::UpgradeSubmitFilters(std::string& tokens)
{
    for (size_t i = 0; i < tokens.size(); i += TokenSizeAt(tokens, i)) {
        if (!IsKeywordAt(tokens, i, kKwSiSoumis) && !IsKeywordAt(tokens, i, kKwSiNonSoumis))
            continue;
        const size_t open = AfterOpen(tokens, i + kCalcKeywordTokenSize);
        if (open == std::string::npos)
            continue;
        UpgradeSubmitArgument(tokens, open);
        i = open - kCalcKeywordTokenSize;  // go on from the "(" token
    }
}

void CCalcul::UpgradePeriodArguments(std::string& tokens)
{
    std::string out;
    out.reserve(tokens.size() + 16);
    int depth = 0;
    bool periodCall = false;          // a period keyword waits for its "("
    std::vector<int> firstArguments;  // depths of period calls still in their first argument
    const std::string plusOne = Kw(kKwPlus) + "1";
    for (size_t i = 0; i < tokens.size();) {
        const size_t size = TokenSizeAt(tokens, i);
        const std::string token = tokens.substr(i, size);
        i += size;
        if (token[0] == kCalcRefByte && size == size_t(kCalcRefTokenSize)) {
            const std::string ref = token.substr(1);
            if (ref == "OZA6NX6H1" || ref == "VW5QECPG1")
                out += Kw(kKwOpen) + token + Kw(kKwMinus) + "1" + Kw(kKwClose);
            else
                out += token;
            periodCall = false;
            continue;
        }
        if (token[0] != kCalcKeywordByte || size != size_t(kCalcKeywordTokenSize)) {
            out += token;
            if (token[0] != ' ' && token[0] != '\t' && token[0] != '\r' && token[0] != '\n')
                periodCall = false;
            continue;
        }
        const int code = static_cast<unsigned char>(token[1]);
        const bool endsArgument = !firstArguments.empty() && firstArguments.back() == depth;
        if (code == kKwOpen) {
            ++depth;
            if (periodCall)
                firstArguments.push_back(depth);
        } else if (code == kKwSeparator && endsArgument) {
            out += plusOne;
            firstArguments.pop_back();
        } else if (code == kKwClose) {
            if (endsArgument) {
                out += plusOne;
                firstArguments.pop_back();
            }
            --depth;
        }
        periodCall = code == kKwDebutPeriode || code == kKwFinPeriode || code == kKwNomPeriode ||
                     code == kKwFanionPeriode;
        out += token;
    }
    tokens = out;
}

void CCalcul::UpgradeRenamedRubriques(std::string& tokens)
{
    std::string out;
    out.reserve(tokens.size());
    for (size_t i = 0; i < tokens.size();) {
        const size_t size = TokenSizeAt(tokens, i);
        std::string token = tokens.substr(i, size);
        i += size;
        if (token[0] == kCalcRefByte && size == size_t(kCalcRefTokenSize)) {
            for (const Renamed& r : kRenamedFields) {
                if (token.compare(1, std::string::npos, r.from) == 0)
                    token = RefToken(r.to);
            }
        } else if (token[0] == kCalcOldRefByte && size == size_t(kCalcOldRefTokenSize)) {
            for (const RenamedOld& r : kRenamedOldRefs) {
                if (token[1] == r.set && token[2] == r.row)
                    token = RefToken(r.to);
            }
        }
        out += token;
    }
    tokens = out;
}

void CCalcul::ToggleDeductionSign()
{
    ToggleDeductionSignRefs(m_text);
}

void ToggleDeductionSignRefs(std::string& tokens)
{
    if (g_upgradeTable == nullptr)
        return;
    // A reference written as (0-reference).
    const std::string wrapStart = Kw(kKwOpen) + "0" + Kw(kKwMinus);
    const std::string wrapEnd = Kw(kKwClose);
    const size_t wrapped = wrapStart.size() + size_t(kCalcRefTokenSize) + wrapEnd.size();
    std::string out;
    out.reserve(tokens.size());
    for (size_t i = 0; i < tokens.size();) {
        if (tokens.compare(i, wrapStart.size(), wrapStart) == 0 && i + wrapped <= tokens.size()) {
            const size_t ref = i + wrapStart.size();
            if (tokens[ref] == kCalcRefByte &&
                tokens.compare(ref + kCalcRefTokenSize, wrapEnd.size(), wrapEnd) == 0 &&
                IsNegativeAllowanceValue(RefAt(tokens, ref))) {
                out += tokens.substr(ref, size_t(kCalcRefTokenSize));
                i += wrapped;
                continue;
            }
        }
        const size_t size = TokenSizeAt(tokens, i);
        if (tokens[i] == kCalcRefByte && size == size_t(kCalcRefTokenSize) &&
            IsNegativeAllowanceValue(RefAt(tokens, i))) {
            out += wrapStart + tokens.substr(i, size) + wrapEnd;
        } else {
            out += tokens.substr(i, size);
        }
        i += size;
    }
    tokens = out;
}
