#include "duzazore/core/DisplayText.h"

#include <algorithm>

#include "duzazore/calc/CalcKeywords.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/TextUtil.h"

namespace {

constexpr int kMonthNamesString = 50300;  // + language: the 12 month names, tab-separated

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string Fract64ToText(const Fract64& value, int mode, int decimals, bool percent, bool showPlus)
{
    if (value.IsNaN())
        return std::string();
    int minimum = decimals;
    char fill = ' ';
    bool separator = decimals != 0;
    switch (mode) {
    case 1:
        minimum = 2;
        fill = '0';
        separator = true;
        break;
    case 2:
        fill = '0';
        break;
    case 3:
        minimum = 3;
        fill = '0';
        separator = true;
        break;
    case 4:
        minimum = 2;
        fill = '0';
        separator = false;
        break;
    default:
        break;
    }
    if (percent) {
        minimum = 0;
        fill = '0';
    }
    CValueFormat format;
    InitValueFormat(format);
    format.decimalSeparator = '.';
    format.maxDecimals = 6;
    format.minDecimals = int16_t(minimum < 0 ? 0 : minimum > 6 ? 6 : minimum);
    format.zeroInteger = '0';
    format.zeroFraction = fill;
    format.thousandsSeparator = separator ? '\'' : 0;
    format.positivePrefix = '+';
    format.positiveSuffix = 0;
    format.negativePrefix = '-';
    format.negativeSuffix = 0;
    std::string text = FormatFract64(&format, value, showPlus);
    if (percent)
        text += " %";
    return text;
}

std::string WithZeroDecimals(const std::string& text)
{
    const size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos || end == 0 || text[end] != '.' || !IsDigit(text[end - 1]))
        return text;
    const size_t decimals = std::max<size_t>(2, text.size() - end - 1);
    return text.substr(0, end + 1) + std::string(decimals, '0');
}

void StripMnemonics(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == ' ') {
            out += '&';
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            out += '&';
            ++i;
        }
    }
    text.swap(out);
}

void AppendDatePart(std::string& text, int part, int year, int month, int day, int language)
{
    switch (part) {
    case CDateAspect::kDay:
        AppendInt(text, day, 0);
        break;
    case CDateAspect::kDay2:
        AppendInt(text, day, 2);
        break;
    case CDateAspect::kMonth:
        AppendInt(text, month, 0);
        break;
    case CDateAspect::kMonth2:
        AppendInt(text, month, 2);
        break;
    case CDateAspect::kMonthName:
    case CDateAspect::kMonthShort: {
        std::string name;
        LoadTabbedName(kMonthNamesString, month - 1, 0, 11, language, name);
        if (part == CDateAspect::kMonthShort) {
            StringToUpper(name);
            name = name.substr(0, 3);
        }
        text += name;
        break;
    }
    case CDateAspect::kYear2:
        AppendInt(text, year % 100, 2);
        break;
    case CDateAspect::kYear4:
        AppendInt(text, year, 4);
        break;
    default:
        break;
    }
}

std::string FormatDateByAspect(int32_t dayNumber, const CDateAspect& aspect, int language)
{
    std::string text;
    if (dayNumber == 0)
        return text;
    int year = 0, month = 0, day = 0;
    DayNumberToDate(dayNumber, year, month, day);
    AppendDatePart(text, aspect.part1, year, month, day, language);
    if (aspect.separator1 > 0 && aspect.separator1 < 256)
        text += char(aspect.separator1);
    AppendDatePart(text, aspect.part2, year, month, day, language);
    if (aspect.separator2 > 0 && aspect.separator2 < 256)
        text += char(aspect.separator2);
    AppendDatePart(text, aspect.part3, year, month, day, language);
    return text;
}
