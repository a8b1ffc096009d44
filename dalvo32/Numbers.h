#pragma once
// Integers and amounts as the posting library reads and writes them. An
// amount counts units of 0.00001 in a signed 64-bit integer. A number beyond
// its type is unreadable rather than wrapped.
#include <cstdint>
#include <optional>
#include <string>

namespace dalvo {

using Amount = int64_t;
constexpr Amount kAmountUnit = 100000;  // units of one franc

// Skips blanks, reads an optional "-" and decimal digits; the cursor stops at
// the first other character. False when the number does not fit 32 bits
// (value is then 0 and the cursor after the digits).
bool ReadInt(const char*& cursor, const char* end, int32_t& value);
// The same over a whole text: 0 when there is no number or it does not fit.
int32_t ReadInt(const std::string& text);

// "-" for a negative value, then the digits; zero-padded to minDigits.
std::string WriteInt(int64_t value, int minDigits = 0);

struct ReadAmountResult {
    Amount value = 0;
    bool digit = false;     // a digit was seen
    bool overflow = false;  // more than a signed 64-bit amount holds
};

// Skips blanks, reads an optional "-", digits and "'" (ignored) of the
// integer part, then after "." up to five decimals (further digits are
// ignored); any other character ends the number.
ReadAmountResult ReadAmount(const std::string& text);

// At least "0.00", "'" between groups of three integer digits, two to five
// decimals: 1'234.50, 0.00001, -0.50.
std::string WriteAmount(Amount amount);

// a + b, nothing when the sum does not fit.
std::optional<Amount> AddAmounts(Amount a, Amount b);

}  // namespace dalvo
