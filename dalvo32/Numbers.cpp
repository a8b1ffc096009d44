#include "dalvo32/Numbers.h"

#include <limits>

namespace dalvo {

namespace {

    constexpr int kDecimals = 5;

    // Appends a digit to a magnitude held in 64 bits; false when it overflows.
    bool PushDigit(uint64_t& magnitude, unsigned digit, uint64_t limit)
    {
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
        return true;
    }

}  // namespace

bool ReadInt(const char*& cursor, const char* end, int32_t& value)
{
    while (cursor < end && *cursor == ' ')
        ++cursor;
    bool negative = false;
    if (cursor < end && *cursor == '-') {
        negative = true;
        ++cursor;
    }
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int32_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int32_t>::max());
    uint64_t magnitude = 0;
    bool fits = true;
    for (; cursor < end && *cursor >= '0' && *cursor <= '9'; ++cursor)
        fits = fits && PushDigit(magnitude, unsigned(*cursor - '0'), limit);
    if (!fits) {
        value = 0;
        return false;
    }
    value = negative ? int32_t(-int64_t(magnitude)) : int32_t(magnitude);
    return true;
}

int32_t ReadInt(const std::string& text)
{
    const char* cursor = text.data();
    int32_t value = 0;
    ReadInt(cursor, text.data() + text.size(), value);
    return value;
}

std::string WriteInt(int64_t value, int minDigits)
{
    const bool negative = value < 0;
    uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (digits.size() < size_t(minDigits))
        digits.insert(0, size_t(minDigits) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

ReadAmountResult ReadAmount(const std::string& text)
{
    ReadAmountResult r;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    bool fits = true;
    for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '\''); ++i) {
        if (text[i] == '\'')
            continue;
        r.digit = true;
        fits = fits && PushDigit(magnitude, unsigned(text[i] - '0'), limit);
    }
    int decimals = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            r.digit = true;
            if (decimals < kDecimals) {
                fits = fits && PushDigit(magnitude, unsigned(text[i] - '0'), limit);
                ++decimals;
            }
        }
    }
    for (; decimals < kDecimals; ++decimals)
        fits = fits && PushDigit(magnitude, 0, limit);
    if (!fits) {
        r.overflow = true;
        return r;
    }
    r.value = negative ? Amount(uint64_t(0) - magnitude) : Amount(magnitude);
    return r;
}

std::string WriteAmount(Amount amount)
{
    const bool negative = amount < 0;
    std::string digits = WriteInt(amount, 0);
    if (negative)
        digits.erase(0, 1);
    if (digits.size() < 6)
        digits.insert(0, 6 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - kDecimals);
    std::string decimals = digits.substr(digits.size() - kDecimals);
    for (int n = 0; n < 3 && decimals.back() == '0'; ++n)
        decimals.pop_back();
    std::string out = negative ? "-" : "";
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i != 0 && (whole.size() - i) % 3 == 0)
            out += '\'';
        out += whole[i];
    }
    out += '.';
    out += decimals;
    return out;
}

std::optional<Amount> AddAmounts(Amount a, Amount b)
{
    Amount sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}

}  // namespace dalvo
