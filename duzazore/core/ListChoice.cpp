#include "duzazore/core/ListChoice.h"

#include "duzazore/core/Formatting.h"
#include "duzazore/core/TextUtil.h"

std::string ListLabelOfValue(const std::string& list, const Fract64& value)
{
    std::string key(1, kListBar);
    if (value.Fast_IsNaN() == 0)
        key += std::to_string(int32_t(value.Int()));
    key += kListBar;
    const size_t at = list.find(key);
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + key.size();
    const size_t end = list.find(kListBar, start);
    return list.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool ListValueOfLabel(const std::string& list, const std::string& input, Fract64& value)
{
    const std::string text = list + kListBar;
    const std::string key = std::string(1, kListBar) + input + kListBar;
    size_t at = text.find(key);
    if (at == std::string::npos) {
        std::string upperText = text;
        std::string upperKey = key;
        StringToUpper(upperText);
        StringToUpper(upperKey);
        at = upperText.find(upperKey);
        if (at == std::string::npos) {
            StringToUpperNoAccent(upperText);
            StringToUpperNoAccent(upperKey);
            at = upperText.find(upperKey);
        }
    }
    if (at == std::string::npos)
        return false;
    // The code stands between the bar before the key and the key.
    const size_t bar = at == 0 ? std::string::npos : text.rfind(kListBar, at - 1);
    const size_t from = bar == std::string::npos ? 0 : bar + 1;
    const std::string code = text.substr(from, at - from);
    value = code.empty() ? Fract64::NaN() : Fract64(int64_t(StringToInt(code.c_str())));
    return true;
}
