#include "duzazore/core/Formatting.h"

#include <algorithm>

#include "duzazore/core/DayNumber.h"
#include "gralm32/Int64.h"
#include "kestrom/TextFunctions.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips blanks and a '+' that start a number; true when a '-' follows them
// (skipped as well).
bool SkipBlanksAndSign(const char*& p)
{
    while (*p == ' ')
        ++p;
    if (*p == '+')
        ++p;
    if (*p != '-')
        return false;
    ++p;
    return true;
}

const CValueFormat& FormatOrDefault(const CValueFormat* format)
{
    static const CValueFormat defaults = [] {
        CValueFormat f;
        InitValueFormat(f);
        return f;
    }();
    return format != nullptr ? *format : defaults;
}

// Decimal count (a top nibble of 0 reads as 2) and the 60-bit mantissa.
void Decode(const Fract64& v, int& decimals, int64_t& mantissa)
{
    const uint64_t bits = (static_cast<uint64_t>(v.High()) << 32) | v.Low();
    const int nibble = static_cast<int>(bits >> 60);
    decimals = nibble == 0 ? 2 : nibble - 1;
    mantissa = static_cast<int64_t>(bits << 4) >> 4;
}

// Marks a decimal place that disappears with the zero fraction.
constexpr char kRemoved = '\x01';

}  // namespace

void WriteIntDigits(char*& cursor, int n, int digits)
{
    WriteDigits(&cursor, n, digits);
}

std::string IntToString(int n, int digits)
{
    std::string s;
    AppendNumber(s, n, digits);
    return s;
}

void AppendInt(std::string& text, int n, int digits)
{
    AppendNumber(text, n, digits);
}

bool ParseIntAt(const char*& cursor, int& value)
{
    const char* p = cursor;
    if (*p == '*')
        ++p;
    const bool negative = SkipBlanksAndSign(p);
    uint32_t v = 0;  // wraps on overflow instead of being undefined
    bool any = false;
    while (IsDigit(*p) || (*p == '\'' && any && IsDigit(p[1]))) {
        if (*p != '\'') {
            v = v * 10u + static_cast<uint32_t>(*p - '0');
            any = true;
        }
        ++p;
    }
    value = static_cast<int>(negative ? 0u - v : v);
    cursor = p;
    return any;
}

int StringToInt(const char* text)
{
    int value = 0;
    ParseIntAt(text, value);
    return value;
}

int HoursTextToMinutes(const char* text)
{
    const char* p = text;
    const bool negative = SkipBlanksAndSign(p);
    uint32_t hours = 0;
    while (IsDigit(*p))
        hours = hours * 10u + static_cast<uint32_t>(*p++ - '0');
    uint32_t minutes = hours * 60u;
    if (*p == ':') {
        ++p;
        if (IsDigit(*p))
            minutes += static_cast<uint32_t>(*p++ - '0') * 10u;
        if (IsDigit(*p))
            minutes += static_cast<uint32_t>(*p++ - '0');
    }
    if (*p == '.') {
        ++p;
        uint64_t fraction = 0;
        uint64_t divisor = 1;
        // Digits beyond the ninth cannot change the minutes.
        for (; IsDigit(*p); ++p) {
            if (divisor < 1000000000u) {
                fraction = fraction * 10 + static_cast<uint64_t>(*p - '0');
                divisor *= 10;
            }
        }
        minutes += static_cast<uint32_t>((fraction * 60 + divisor / 2) / divisor);
    }
    return static_cast<int>(negative ? 0u - minutes : minutes);
}

void FormatQuarters(std::string& text, int q)
{
    static const char* const kParts[] = {"00", "25", "50", "75"};
    int64_t v = q;
    if (v < 0) {
        text += '-';
        v = -v;
    }
    text += std::to_string(v / 4);
    text += '.';
    text += kParts[v % 4];
}

int ParseQuarters(const char* text)
{
    const char* p = text;
    int whole = 0;
    ParseIntAt(p, whole);
    uint32_t q = static_cast<uint32_t>(whole) * 4u;  // wraps, as the integer reading does
    if ((*p == '.' || *p == ',') && IsDigit(p[1])) {
        const char d = p[1];
        q += d >= '7' ? 3u : d >= '5' ? 2u : d >= '2' ? 1u : 0u;
    }
    return static_cast<int>(q);
}

void FormatFract64(const CValueFormat* format, const Fract64& value, char* out, bool showPlus)
{
    const CValueFormat& f = FormatOrDefault(format);
    out[0] = '\0';
    if (f.blankWhenZero != 0 && value == Fract64())
        return;

    // The format may come from a file: keep the counts within what a value holds.
    const int maxDecimals = std::clamp<int>(f.maxDecimals, 0, 14);
    const int minDecimals = std::clamp<int>(f.minDecimals, 0, maxDecimals);

    int decimals = 0;
    int64_t mantissa = 0;
    Decode(value, decimals, mantissa);
    const bool negative = mantissa < 0;
    // 33 digits at most: wide enough for any mantissa scaled to 14 decimals.
    unsigned __int128 m = negative ? static_cast<unsigned __int128>(-static_cast<__int128>(mantissa))
                                   : static_cast<unsigned __int128>(mantissa);
    for (; decimals < maxDecimals; ++decimals)
        m *= 10;
    for (; decimals > maxDecimals; --decimals) {
        if (decimals == maxDecimals + 1)
            m += 5;
        m /= 10;
    }

    // Built backwards, last character first.
    char buf[kFormatBufferSize];
    int n = 0;
    const char suffix = negative ? f.negativeSuffix : f.positiveSuffix;
    if (suffix != 0)
        buf[n++] = suffix;
    int unitsAt = -1;
    int separatorAt = -1;  // where the decimal separator was written, if it was
    int firstDecimalAt = n;
    bool integerZero = true;
    bool fractionZero = true;
    for (int i = 0; m != 0 || i <= maxDecimals; ++i) {
        if (f.thousandsSeparator != 0 && i > maxDecimals && (i - maxDecimals) % 3 == 0 && maxDecimals != 0) {
            buf[n++] = f.thousandsSeparator;
        }
        if (i == maxDecimals && maxDecimals != 0 && static_cast<signed char>(f.decimalSeparator) > 0) {
            separatorAt = n;
            buf[n++] = f.decimalSeparator;
        }
        const int digit = static_cast<int>(m % 10);
        m /= 10;
        if (i == maxDecimals)
            unitsAt = n;
        if (i < maxDecimals) {
            fractionZero = fractionZero && digit == 0;
        } else {
            integerZero = integerZero && digit == 0;
        }
        buf[n++] = static_cast<char>('0' + digit);
    }
    bool removed = false;
    if (integerZero) {
        // A zero-integer character of 0 leaves the units place out.
        if (f.zeroInteger != 0) {
            buf[unitsAt] = f.zeroInteger;
        } else {
            buf[unitsAt] = kRemoved;
            removed = true;
        }
    }
    bool fractionRemoved = false;
    if (fractionZero && maxDecimals > 0) {
        char fill = f.zeroFraction;
        if (fill == 0) {
            fill = minDecimals != 0 ? '0' : kRemoved;
            fractionRemoved = fill == kRemoved;
        }
        for (int k = 0; k < maxDecimals; ++k)
            buf[firstDecimalAt + k] = fill;
    }
    if (negative) {
        if (f.negativePrefix != 0)
            buf[n++] = f.negativePrefix;
    } else {
        const bool plus = showPlus && value != Fract64();
        if (f.positivePrefix != 0 && f.positivePrefix != '+') {
            buf[n++] = f.positivePrefix;
        } else if (f.positivePrefix == '+' && plus) {
            buf[n++] = '+';
        } else if (f.positivePrefix == 0 && f.positiveSuffix == 0 && plus) {
            buf[n++] = '+';
        }
    }
    std::reverse(buf, buf + n);
    // The separator's own position: a suffix, prefix or thousands separator
    // may hold the same byte.
    if (separatorAt >= 0)
        separatorAt = n - 1 - separatorAt;

    // Trim zero decimals down to the minimum; a suffix stops the trimming.
    const char fillChar = f.zeroFraction;
    int shown = maxDecimals;
    while (shown > minDecimals && n > 0 && (buf[n - 1] == '0' || (fillChar != 0 && buf[n - 1] == fillChar))) {
        --n;
        --shown;
    }
    if (shown == 0 && separatorAt == n - 1)
        --n;
    // The zero fraction disappears with its separator; a suffix stays.
    if (fractionRemoved && separatorAt >= 0 && separatorAt < n)
        buf[separatorAt] = kRemoved;
    int w = 0;
    for (int r = 0; r < n; ++r) {
        if (!(removed || fractionRemoved) || buf[r] != kRemoved)
            out[w++] = buf[r];
    }
    out[w] = '\0';
}

std::string FormatFract64(const CValueFormat* format, const Fract64& value, bool showPlus)
{
    char buf[kFormatBufferSize];
    FormatFract64(format, value, buf, showPlus);
    return buf;
}

int ParseFract64(const CValueFormat* format, const char* text, Fract64& out)
{
    const CValueFormat& f = FormatOrDefault(format);
    const char* p = text;
    while (*p == ' ' || *p == '*')
        ++p;
    bool negative = false;
    if (f.positivePrefix != 0 && *p == f.positivePrefix)
        ++p;
    if (f.negativePrefix != 0 && *p == f.negativePrefix) {
        negative = true;
        ++p;
    }
    int64_t mantissa = 0;
    int decimals = 0;
    bool inDecimals = false;
    bool anyDigit = false;
    for (;; ++p) {
        const char c = *p;
        if (IsDigit(c)) {
            anyDigit = true;
            // An over-long number keeps its leading digits.
            if ((static_cast<uint64_t>(mantissa) >> 32) <= 0x0C000000u && (!inDecimals || decimals < 14)) {
                mantissa = mantissa * 10 + (c - '0');
                if (inDecimals)
                    ++decimals;
            }
        } else if (c != 0 && c == f.decimalSeparator && !inDecimals) {
            inDecimals = true;
        } else if (c != 0 &&
                   (c == f.zeroInteger || c == f.zeroFraction || c == '\'' || c == f.thousandsSeparator)) {
            continue;
        } else {
            break;
        }
    }
    if (f.positiveSuffix != 0 && *p == f.positiveSuffix)
        ++p;
    if (f.negativeSuffix != 0 && *p == f.negativeSuffix)
        ++p;
    out = Fract64(Int64(negative ? -mantissa : mantissa), decimals);
    if (!anyDigit)
        return 2;
    return *p != '\0' ? 1 : 0;
}

void FormatDayNumber(const CValueFormat* format, int32_t dayNumber, char* out)
{
    const CValueFormat& f = FormatOrDefault(format);
    out[0] = '\0';
    if (dayNumber == 0)
        return;
    int year, month, day;
    DayNumberToDate(dayNumber, year, month, day);
    char* p = out;
    WriteIntDigits(p, day, f.dayDigits >= 2 ? 2 : 0);
    if (f.dateSeparator != 0)
        *p++ = f.dateSeparator;
    WriteIntDigits(p, month, f.monthDigits >= 2 ? 2 : 0);
    if (f.dateSeparator != 0)
        *p++ = f.dateSeparator;
    WriteIntDigits(p, year, std::clamp<int>(f.yearDigits, 0, 9));
}

std::string FormatDayNumber(const CValueFormat* format, int32_t day)
{
    char buf[kFormatBufferSize];
    FormatDayNumber(format, day, buf);
    return buf;
}

int ParseDateText(CDateContext* context, const char* text, int32_t& out, int pivotYear)
{
    int32_t reference = context != nullptr ? context->lastDate : 0;
    if (reference == 0)
        GetTodayDayNumber(reference);
    int parts[3];
    DayNumberToDate(reference, parts[2], parts[1], parts[0]);
    const char* p = text;
    bool yearTyped = false;
    for (int i = 0; i < 3 && *p != '\0'; ++i) {
        if (i > 0) {
            while (*p != '\0' && !IsDigit(*p))
                ++p;
            if (*p == '\0')
                break;
        }
        int v = 0;
        if (ParseIntAt(p, v)) {
            parts[i] = v;
            yearTyped = i == 2;
        }
    }
    int64_t year = parts[2];
    if (yearTyped && year < 200) {
        year += 1900;
        if (year < pivotYear)
            year += (pivotYear - year + 99) / 100 * 100;
    }
    int32_t date = 0;
    if (year < 1900 || year > 2099 ||
        DateToDayNumber(static_cast<int>(year), parts[1], parts[0], date) != 0) {
        return kDateImpossible;
    }
    if (context != nullptr) {
        if ((context->lowerLimit != 0 && context->lowerLimit > date) ||
            (context->upperLimit != 0 && context->upperLimit < date)) {
            return kDateOutOfLimits;
        }
        context->lastDate = date;
    }
    out = date;
    return 0;
}
