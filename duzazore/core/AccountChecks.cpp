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
// The bounds of an IBAN's length (ISO 13616).
constexpr size_t kShortestIban = 15;
constexpr size_t kLongestIban = 34;

bool IsLetter(char c)
{
    return IsUpper(c) || (c >= 'a' && c <= 'z');
}

// The IBAN's length in each country of the ISO 13616 registry.
struct CountryLengthEntry {
    char code[3];
    int length;
};
constexpr CountryLengthEntry kCountryLengths[] = {
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22},
    {"BH", 22}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22},
    {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FO", 18}, {"FR", 27},
    {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HR", 21}, {"HU", 28},
    {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20},
    {"LB", 28}, {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"LY", 25}, {"MC", 27},
    {"MD", 24}, {"ME", 22}, {"MK", 19}, {"MR", 27}, {"MT", 31}, {"MU", 30}, {"NL", 18}, {"NO", 15},
    {"PK", 24}, {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"SA", 24},
    {"SC", 31}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"ST", 25}, {"SV", 28}, {"TL", 23},
    {"TN", 24}, {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20},
};

// Letters and digits only, upper case.
std::string Compacted(const std::string& text)
{
    std::string iban;
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (IsDigit(c) || IsUpper(c))
            iban += c;
    }
    return iban;
}

int CountryLength(const std::string& iban)
{
    for (const CountryLengthEntry& entry : kCountryLengths) {
        if (iban.size() >= 2 && iban.compare(0, 2, entry.code) == 0)
            return entry.length;
    }
    return 0;
}

// The remainder modulo 97 of the number the text makes, letters read as 10
// to 35: the remainder so far goes in front of the next digits, up to nine
// digits at a time.
uint32_t Mod97(const std::string& text)
{
    std::string digits;
    for (char c : text) {
        if (IsUpper(c))
            digits += std::to_string(c - 'A' + 10);
        else
            digits += c;
    }
    uint32_t remainder = 0;
    size_t pos = 0;
    while (pos < digits.size()) {
        std::string chunk = remainder > 0 ? std::to_string(remainder) : std::string();
        const size_t take = std::min(kModChunk - chunk.size(), digits.size() - pos);
        chunk += digits.substr(pos, take);
        pos += take;
        remainder = uint32_t(std::stoul(chunk) % 97);
    }
    return remainder;
}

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

IbanStatus CheckIbanText(const std::string& text, int* expected)
{
    const std::string iban = Compacted(text);
    const int length = CountryLength(iban);
    if (expected != nullptr)
        *expected = length;
    if (iban.size() < 4 || !IsUpper(iban[0]) || !IsUpper(iban[1]) || !IsDigit(iban[2]) || !IsDigit(iban[3]))
        return IbanStatus::WrongCheckDigits;
    const bool fits = length != 0 ? int(iban.size()) == length
                                  : iban.size() >= kShortestIban && iban.size() <= kLongestIban;
    if (!fits)
        return IbanStatus::WrongLength;
    return Mod97(iban.substr(4) + iban.substr(0, 4)) == 1 ? IbanStatus::Valid : IbanStatus::WrongCheckDigits;
}

bool CheckIban(std::string& text)
{
    if (CheckIbanText(text) != IbanStatus::Valid)
        return false;
    text = Compacted(text);
    return true;
}

bool LooksLikeIban(const std::string& text)
{
    std::string iban;
    for (char c : text) {
        if (c != ' ')
            iban += c;
    }
    if (iban.size() < 4 || !IsLetter(iban[0]) || !IsLetter(iban[1]) || !IsDigit(iban[2]) || !IsDigit(iban[3]))
        return false;
    for (char c : iban) {
        if (!IsDigit(c) && !IsLetter(c))
            return false;
    }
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

int IbanEntryMessage(const std::string& text, const std::string& fieldName, std::vector<std::string>& args)
{
    int expected = 0;
    const IbanStatus status = CheckIbanText(text, &expected);
    if (status == IbanStatus::Valid)
        return 0;
    std::string country = Compacted(text).substr(0, 2);
    if (status == IbanStatus::WrongLength && expected != 0) {
        args = {fieldName, country, std::to_string(expected)};
        return kMsgBadIbanLength;
    }
    args = {fieldName};
    return kMsgBadIban;
}
