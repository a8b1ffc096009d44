#include "duzazore/core/AccountCodeExpansion.h"

#include "duzazore/core/CValueSet.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/SpecialFields.h"

namespace {

// Bounds of one expansion: a code word that contains its own placeholder
// would otherwise be replaced for ever, or grow the text without end.
constexpr int kMaxSteps = 64;
constexpr size_t kMaxLength = 4096;

// Word n (from 1) of a code; words are separated by single blanks.
std::string WordOf(const std::string& code, int n)
{
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
        const size_t blank = code.find(' ', start);
        if (blank == std::string::npos)
            return std::string();
        start = blank + 1;
    }
    const size_t end = code.find(' ', start);
    return code.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool ExpandLevels(std::string& text, const std::string* codes, int count, bool expandFirst);

// One step: the first placeholder is replaced by word n of the first code
// that has a non-empty one (the last code's word is taken even when empty).
bool ExpandStep(std::string& text, const std::string* codes, int count, bool expandFirst)
{
    const size_t open = text.find('<');
    if (open == std::string::npos)
        return false;
    const size_t close = text.find('>');
    if (close == std::string::npos || close < open)
        return false;
    const int n = StringToInt(text.c_str() + open + 1);
    if (n <= 0)
        return false;
    std::string word;
    for (int level = 0; level < count; ++level) {
        std::string code = codes[level];
        if (level == 0 && expandFirst)
            ExpandLevels(code, codes + 1, count - 1, false);
        word = WordOf(code, n);
        if (!word.empty())
            break;
    }
    text.replace(open, close - open + 1, word);
    return true;
}

bool ExpandLevels(std::string& text, const std::string* codes, int count, bool expandFirst)
{
    bool replaced = false;
    for (int step = 0; step < kMaxSteps && text.size() <= kMaxLength; ++step) {
        if (!ExpandStep(text, codes, count, expandFirst))
            break;
        replaced = true;
    }
    return replaced;
}

}  // namespace

bool ExpandAccountPlaceholders(std::string& text, const std::string& employeeCode,
                               const std::string& groupCode, const std::string& companyCode)
{
    const std::string codes[3] = {employeeCode, groupCode, companyCode};
    return ExpandLevels(text, codes, 3, true);
}

namespace {

constexpr rub::FieldId kAccountCodes = rub::SpecialFieldId(rub::kSpecialGroupAccounts);
constexpr rub::FieldId kAnalyticCodes = rub::SpecialFieldId(rub::kSpecialGroupAnalytic);

bool ExpandWithCodesOf(const CValueSet& employee, std::string& text, int period, rub::FieldId codes)
{
    if (text.find('<') == std::string::npos)
        return false;
    std::string own, group, company;
    employee.GetText(own, codes, period, 0);
    if (const CValueSet* set = employee.GetGroupSet())
        set->GetText(group, codes, -1, 0);
    if (const CValueSet* set = employee.GetCompanySet())
        set->GetText(company, codes, -1, 0);
    return ExpandAccountPlaceholders(text, own, group, company);
}

}  // namespace

bool ExpandAccountCode(const CValueSet& employee, std::string& text, int period)
{
    return ExpandWithCodesOf(employee, text, period, kAccountCodes);
}

bool ExpandAnalyticCode(const CValueSet& employee, std::string& text, int period)
{
    return ExpandWithCodesOf(employee, text, period, kAnalyticCodes);
}
