#include "duzazore/core/AccountChecks.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Number of digits of the middle part of a postal account.
constexpr int kMiddleDigits = 6;
// Digits reduced modulo 97 at a time: the running number stays within 32 bits.
constexpr size_t kModChunk = 9;

}  // namespace

char ModTenRecursive(const std::string& digits)
{
    static const int table[10] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    int carry = 0;
    for (char c : digits) {
        if (IsDigit(c))
            carry = table[(carry + (c - '0')) % 10];
    }
    return char('0' + (10 - carry) % 10);
}

int ParseCompteCCP(std::string& out, const std::string& text)
{
    if (text.size() <= 3 || !IsDigit(text[0]) || !IsDigit(text[1]) || text[2] != '-')
        return kMsgNotCcp;
    size_t pos = 3;
    int count = 0;
    for (; pos < text.size() && text[pos] != '-'; ++pos) {
        if (IsDigit(text[pos]))
            ++count;
        else if (text[pos] != ' ')
            return kMsgNotCcp;
    }
    // pos is on the second "-"; exactly one check character follows it.
    if (count < 1 || count > kMiddleDigits || pos + 2 != text.size())
        return kMsgNotCcp;
    std::string form(9, '0');
    form[0] = text[0];
    form[1] = text[1];
    size_t place = 2 + kMiddleDigits;
    for (size_t i = pos; i-- > 3;) {
        if (IsDigit(text[i]))
            form[--place] = text[i];
    }
    form[8] = ModTenRecursive(form.substr(0, 8));
    out = form;
    return form[8] == text[pos + 1] ? 0 : kMsgWrongCcp;
}

bool CheckIban(std::string& text)
{
    std::string iban;
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (IsDigit(c) || IsUpper(c))
            iban += c;
    }
    if (iban.size() < 2 || !IsUpper(iban[0]) || !IsUpper(iban[1]))
        return false;
    const std::string moved = iban.size() > 4 ? iban.substr(4) + iban.substr(0, 4) : iban;
    std::string digits;
    for (char c : moved) {
        if (IsUpper(c))
            digits += std::to_string(c - 'A' + 10);
        else
            digits += c;
    }
    // Piecewise remainder: the remainder so far goes in front of the next
    // digits, up to nine digits at a time.
    uint32_t remainder = 0;
    size_t pos = 0;
    while (pos < digits.size()) {
        std::string chunk = remainder > 0 ? std::to_string(remainder) : std::string();
        const size_t take = std::min(kModChunk - chunk.size(), digits.size() - pos);
        chunk += digits.substr(pos, take);
        pos += take;
        remainder = uint32_t(std::stoul(chunk) % 97);
    }
    if (remainder != 1)
        return false;
    text = iban;
    return true;
}

std::string IbanClearing(const std::string& account)
{
    std::string iban = account;
    if (!CheckIban(iban) || iban.size() < 9 || !(iban.starts_with("CH") || iban.starts_with("LI")))
        return std::string();
    const size_t first = iban.find_first_not_of('0', 4);
    return first < 9 ? iban.substr(first, 9 - first) : std::string();
}
