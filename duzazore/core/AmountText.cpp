#include "duzazore/core/AmountText.h"

#include <cstdint>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Thousands separators: the apostrophe (also typed as a right single quote
// by word processors) and blanks (the non-breaking one included).
bool IsGroupMark(char c)
{
    return c == '\'' || c == '\x92' || c == ' ' || c == '\xA0';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\xA0';
}

// The digits of the integer part without their marks; false when a mark is
// not between two groups of digits or a group after the first is not three
// digits long.
bool ReadIntegerPart(const std::string& part, std::string& digits)
{
    size_t group = 0;
    bool marked = false;
    for (size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (IsDigit(c)) {
            digits += c;
            ++group;
            continue;
        }
        if (!IsGroupMark(c) || group == 0 || (marked && group != 3) || (!marked && group > 3))
            return false;
        marked = true;
        group = 0;
    }
    return !marked || group == 3;
}

}  // namespace

int ParseAmountText(const std::string& text, int maxDecimals, Fract64& out)
{
    size_t begin = 0;
    while (begin < text.size() && (IsBlank(text[begin]) || text[begin] == '*'))
        ++begin;
    size_t end = text.size();
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    if (end > begin && text[end - 1] == '%') {
        --end;
        while (end > begin && IsBlank(text[end - 1]))
            --end;
    }
    std::string body = text.substr(begin, end - begin);
    bool negative = false;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
        negative = body[0] == '-';
        body.erase(0, 1);
    }
    if (body.find_first_of("0123456789") == std::string::npos) {
        if (!body.empty())
            return kMsgAmountNotNumber;
        out = Fract64::NaN();
        return 0;
    }
    // One decimal separator at most, of one kind: "1.234,50" or "12.345.6"
    // could be read more than one way.
    const size_t separator = body.find_first_of(".,");
    if (separator != std::string::npos && body.find_first_of(".,", separator + 1) != std::string::npos)
        return kMsgAmountNotNumber;
    std::string digits;
    if (!ReadIntegerPart(body.substr(0, separator), digits))
        return kMsgAmountNotNumber;
    std::string decimals = separator == std::string::npos ? std::string() : body.substr(separator + 1);
    for (char c : decimals) {
        if (!IsDigit(c))
            return kMsgAmountNotNumber;
    }
    if (digits.empty() && decimals.empty())
        return kMsgAmountNotNumber;
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    if (int(decimals.size()) > maxDecimals)
        return kMsgAmountTooPrecise;
    // Fract64 holds 60-bit mantissas: 17 significant digits are safe.
    digits += decimals;
    const size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos && digits.size() - first > 17)
        return kMsgAmountNotNumber;
    int64_t mantissa = 0;
    for (char c : digits)
        mantissa = mantissa * 10 + (c - '0');
    out = Fract64(Int64(negative ? -mantissa : mantissa), int(decimals.size()));
    return 0;
}

bool IsHoursAndMinutesText(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string minutes = text.substr(colon + 1);
    if (minutes.empty() || minutes.size() > 2 ||
        minutes.find_first_not_of("0123456789") != std::string::npos || std::stoi(minutes) >= 60)
        return false;
    Fract64 hours;
    return ParseAmountText(text.substr(0, colon), 0, hours) == 0;
}
