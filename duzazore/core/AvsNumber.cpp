/*
 * Reads and edits AVS numbers as text, the old one by fixed positions of its dotted form: dots at
 * 3, 6 and 10, the year at 4, the quarter at 7, the day at 8. The setters overwrite characters in
 * place and keep the length, so these positions hold from one call to the next. EncodeOldAvsBirth
 * and DecodeOldAvs mirror each other in quarter and day: a woman's 14 May is written as 645 and
 * read back from it.
 */
#include "duzazore/core/AvsNumber.h"

#include "duzazore/core/AvsNameCode.h"
#include "duzazore/core/PayrollHelpers.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string TwoDigits(int n)
{
    return std::string{char('0' + (n / 10) % 10), char('0' + n % 10)};
}

}  // namespace

std::string AvsSurnameCode(const std::string& surname)
{
    int code = kAvsNameCodeDefault;
    ComputeAvsNameCode(surname.c_str(), &code);
    return std::to_string(code);
}

bool IsWholeOldAvs(const std::string& avs)
{
    if (avs.size() != kOldAvsLength)
        return false;
    for (size_t i = 0; i < avs.size(); ++i) {
        const bool dot = i == 3 || i == 6 || i == 10;
        if (dot ? avs[i] != '.' : !IsDigit(avs[i]))
            return false;
    }
    return true;
}

void SetOldAvsSurname(std::string& avs, const std::string& surname)
{
    if (IsWholeOldAvs(avs) && !surname.empty())
        avs.replace(0, 3, AvsSurnameCode(surname));
}

void SetOldAvsSex(std::string& avs, bool woman)
{
    if (avs.size() != kOldAvsLength || !IsDigit(avs[7]))
        return;
    // Only a digit of the other range moves, so a repeated call changes nothing: 2 becomes 6 for a
    // woman and then stays 6.
    if (woman) {
        if (avs[7] < '5')
            avs[7] = char(avs[7] + 4);
    } else if (avs[7] > '4') {
        avs[7] = char(avs[7] - 4);
    }
}

bool DecodeOldAvs(const std::string& avs, int processedYear, OldAvsBirth& birth)
{
    std::string digits;
    if (avs.size() >= 3) {
        std::string tail = avs.substr(avs.size() - 3);
        for (char& c : tail) {
            if (c == 'x')
                c = '0';
        }
        digits = avs.substr(0, avs.size() - 3) + tail;
        KeepDigits(digits);
    }
    // The lengths are tested first, since the indexing after them needs all 14 characters.
    if (digits.size() != 11 || avs.size() != kOldAvsLength || avs[3] != '.' || avs[6] != '.' ||
        avs[10] != '.' || avs[9] == 'x') {
        return false;
    }
    birth.year = processedYear / 100 * 100 + (avs[4] - '0') * 10 + (avs[5] - '0');
    // With 2024 as the processed year, 14 becomes 1914 while 13 stays 2013.
    while (birth.year >= processedYear - 10)
        birth.year -= 100;
    int q = avs[7] - '0';
    birth.woman = q >= 5;
    if (birth.woman)
        q -= 4;
    birth.month = q * 3 - 2;
    birth.day = (avs[8] - '0') * 10 + (avs[9] - '0');
    // Each month takes 31 places whatever its length, so 45 in quarter 2 is 14 May.
    while (birth.day > 31) {
        birth.day -= 31;
        ++birth.month;
    }
    return true;
}

std::string DottedOldAvs(const std::string& avs)
{
    std::string plain;
    for (char c : avs) {
        if (c != '.' && c != ' ')
            plain.push_back(c);
    }
    std::string dotted;
    for (size_t i = 0; i < plain.size(); ++i) {
        // A dot is written only before a further character, so a partial number does not end in
        // one.
        if (i == 3 || i == 5 || i == 8)
            dotted.push_back('.');
        dotted.push_back(plain[i]);
    }
    return dotted;
}

bool EncodeOldAvsBirth(std::string& avs, int year, int month, int day, bool woman)
{
    if (year < 1900 || year > 2099)
        return false;
    const int quarter = (month - 1) / 3 + 1;
    const int inQuarter = (month - 1) % 3 + 1;
    const int qdd = quarter * 100 + (inQuarter - 1) * 31 + day + (woman ? 400 : 0);
    // Seven characters replace seven, provided that month is 1 to 12 and day 1 to 31, which the
    // caller must ensure.
    avs.replace(3, 7, "." + TwoDigits(year % 100) + "." + std::to_string(qdd));
    return true;
}

NewAvsCheck FormatNewAvs(const std::string& typed, std::string& formatted)
{
    std::string number = typed;
    KeepDigits(number);
    // formatted is written only when the result is Valid.
    if (number.size() != 13 || CheckAvsDigit(number) == 0)
        return NewAvsCheck::Bad;
    if (number.compare(0, 3, "756") != 0)
        return NewAvsCheck::NotSwiss;
    formatted = number.substr(0, 3) + "." + number.substr(3, 4) + "." + number.substr(7, 4) + "." +
                number.substr(11, 2);
    return NewAvsCheck::Valid;
}
