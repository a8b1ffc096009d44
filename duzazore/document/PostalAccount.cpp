/*
 * Checks a Swiss postal account number by splitting it at its first two dashes and running the
 * modulo-10 recursive check over the prefix and the padded number.
 */
#include "duzazore/document/PostalAccount.h"

#include <cctype>

namespace {

bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

}  // namespace

int ParseCompteCCP(const std::string& text)
{
    const size_t first = text.find('-');
    const size_t second = first == std::string::npos ? first : text.find('-', first + 1);
    if (second == std::string::npos)
        return kPostalAccountInvalid;
    const std::string prefix = text.substr(0, first);
    const std::string number = text.substr(first + 1, second - first - 1);
    const std::string check = text.substr(second + 1);
    // A third dash lands in check, makes it longer than one character and so the text invalid.
    if (!AllDigits(prefix) || !AllDigits(number) || check.size() != 1 || !AllDigits(check) ||
        prefix.size() != 2 || number.size() > 6)
        return kPostalAccountInvalid;
    static constexpr int kTable[10] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    // The zeros change the carry, so they can't be left out: 01-12345 becomes 01012345, ends with
    // carry 7 and needs check digit 3.
    const std::string digits = prefix + std::string(6 - number.size(), '0') + number;
    int carry = 0;
    for (const char c : digits)
        carry = kTable[(carry + (c - '0')) % 10];
    return (10 - carry) % 10 == check[0] - '0' ? 0 : kPostalAccountBadCheck;
}
