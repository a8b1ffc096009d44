#include "dalvo32/WrittenLines.h"

#include <array>
#include <string>

#include "dalvo32/CPostingEntry.h"
#include "dalvo32/DayNumbers.h"
#include "dalvo32/Numbers.h"

namespace dalvo {

namespace {

    constexpr size_t kSourceFields = 14;
    constexpr size_t kAccountingFields = 18;

    // The line's fields at its tabs, up to the size of the array; count
    // receives how many there are (past the size too).
    template <size_t N>
    void SplitAtTabs(std::string_view line, std::array<std::string_view, N>& fields, size_t& count)
    {
        count = 0;
        for (size_t start = 0;;) {
            const size_t tab = line.find('\t', start);
            if (count < N)
                fields[count] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
            ++count;
            if (tab == std::string_view::npos)
                return;
            start = tab + 1;
        }
    }

    // "-" for a negative number, then digits without a leading zero; within
    // low..high.
    bool IsWrittenInt(std::string_view text, int64_t low, int64_t high)
    {
        const bool negative = !text.empty() && text[0] == '-';
        const std::string_view digits = text.substr(negative ? 1 : 0);
        if (digits.empty() || digits.size() > 10 || (digits[0] == '0' && (digits.size() > 1 || negative)))
            return false;
        int64_t value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        value = negative ? -value : value;
        return value >= low && value <= high;
    }

    // As WriteAmount writes: "-" for a negative amount, "'" between groups
    // of three integer digits, two to five decimals, the third to fifth not
    // ending in zero. Read on every kept line, so no text is made for it.
    bool IsWrittenAmount(std::string_view text)
    {
        const bool negative = !text.empty() && text[0] == '-';
        const size_t dot = text.find('.');
        if (dot == std::string_view::npos || dot <= size_t(negative))
            return false;
        const std::string_view whole = text.substr(negative ? 1 : 0, dot - (negative ? 1 : 0));
        const std::string_view decimals = text.substr(dot + 1);
        size_t digits = 0;
        for (size_t fromRight = 0; fromRight < whole.size(); ++fromRight) {
            const char c = whole[whole.size() - 1 - fromRight];
            if (fromRight % 4 == 3 ? c != '\'' : c < '0' || c > '9')
                return false;
            digits += fromRight % 4 == 3 ? 0 : 1;
        }
        if (whole.front() == '\'' || (whole.front() == '0' && digits > 1) || decimals.size() < 2 ||
            decimals.size() > 5 || (decimals.size() > 2 && decimals.back() == '0') ||
            decimals.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        if (negative && whole == "0" && decimals.find_first_not_of('0') == std::string_view::npos)
            return false;
        // Thirteen integer digits always fit; a longer amount is read to know.
        if (digits <= 13)
            return true;
        const ReadAmountResult amount = ReadAmount(std::string(text));
        return !amount.overflow && WriteAmount(amount.value) == text;
    }

    // A counterpart computed from its lines stands in parentheses.
    bool IsWrittenEntryAmount(std::string_view text)
    {
        if (text.size() > 2 && text.front() == '(' && text.back() == ')')
            text = text.substr(1, text.size() - 2);
        return IsWrittenAmount(text);
    }

    // "code|rate|amount" carries its VAT amount; any other code is read
    // whole, and one ending in "|" would be written with an amount.
    bool IsWrittenVat(std::string_view text)
    {
        const size_t last = text.rfind('|');
        if (last != std::string_view::npos && last + 1 < text.size() &&
            text.substr(0, last).find('|') != std::string_view::npos)
            return IsWrittenAmount(text.substr(last + 1));
        return text.size() < 2 || text.back() != '|';
    }

    // "code|amount" with an amount above zero, or a code alone.
    bool IsWrittenCurrency(std::string_view text)
    {
        const size_t bar = text.rfind('|');
        return bar == std::string_view::npos ||
               (IsWrittenAmount(text.substr(bar + 1)) && text[bar + 1] != '-' &&
                ReadAmount(std::string(text.substr(bar + 1))).value > 0);
    }

    // The date field of a source line after its mark.
    bool IsWrittenMark(std::string_view field, int32_t lastSeries)
    {
        if (field.empty())
            return false;
        if (field[0] == 'a')
            return IsWrittenDate(field.substr(1));
        if (field[0] != 'v')
            return IsWrittenDate(field);
        const size_t blank = field.find(' ');
        return field.size() > 2 && field[1] == '-' && blank != std::string_view::npos &&
               IsWrittenInt(field.substr(2, blank - 2), 1, lastSeries) &&
               IsWrittenDate(field.substr(blank + 1));
    }

}  // namespace

bool IsWrittenDate(std::string_view text)
{
    if (text.size() != 10 || text[2] != '.' || text[5] != '.')
        return false;
    int parts[3] = {0, 0, 0};
    const size_t starts[3] = {0, 3, 6};
    const size_t sizes[3] = {2, 2, 4};
    for (int i = 0; i < 3; ++i) {
        for (const char c : text.substr(starts[i], sizes[i])) {
            if (c < '0' || c > '9')
                return false;
            parts[i] = parts[i] * 10 + (c - '0');
        }
    }
    Day day = 0;
    return DayFromDate(parts[2], parts[1], parts[0], day) == kDateOk && day != 0;
}

bool IsWrittenSourceLine(std::string_view line, int32_t lastSeries)
{
    std::array<std::string_view, kSourceFields + kMaxCodes> f;
    size_t count = 0;
    SplitAtTabs(line, f, count);
    if (count < kSourceFields || count > f.size())
        return false;
    std::string_view group = f[10];
    if (!group.empty() && group.back() == 'F')
        group.remove_suffix(1);
    if (!IsWrittenMark(f[0], lastSeries) || !IsWrittenEntryAmount(f[5]) || !IsWrittenVat(f[6]) ||
        !IsWrittenCurrency(f[7]) || f[8].find('\'') != std::string_view::npos ||
        !IsWrittenInt(group, INT32_MIN, INT32_MAX) || !IsWrittenInt(f[11], INT32_MIN, INT32_MAX) ||
        !IsWrittenInt(f[12], 0, UINT32_MAX) || !IsWrittenInt(f[13], 0, UINT16_MAX))
        return false;
    for (size_t i = kSourceFields; i < count; ++i) {
        if (!IsWrittenInt(f[i], INT16_MIN, INT16_MAX))
            return false;
    }
    return true;
}

bool IsWrittenAccountingLine(std::string_view line)
{
    std::array<std::string_view, kAccountingFields> f;
    size_t count = 0;
    SplitAtTabs(line, f, count);
    return count == kAccountingFields && IsWrittenDate(f[0]) && IsWrittenAmount(f[5]) &&
           IsWrittenAmount(f[7]) && (f[8].empty() || IsWrittenInt(f[8], INT32_MIN, INT32_MAX)) &&
           f[9] == "0" && f[10] == "0" && f[11] == "0" && f[12].empty() &&
           IsWrittenInt(f[13], INT32_MIN, INT32_MAX) && IsWrittenVat(f[14]) &&
           f[15].find('\'') == std::string_view::npos && f[16].empty();
}

}  // namespace dalvo
