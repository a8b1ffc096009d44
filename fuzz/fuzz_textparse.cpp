// Typed and stored texts through the parsers of numbers, dates, hours and
// quarters, the wildcard matcher (a pattern list and a text separated by a
// zero byte) and the name and escape helpers.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/TextUtil.h"
#include "gralm32/TextFold.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t selector = data[0];
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* text = input.c_str();  // cut at the first zero byte, as C texts are

    const size_t split = input.find('\0');
    const std::string patterns = input.substr(0, split);
    const std::string subject = split == std::string::npos ? std::string() : input.substr(split + 1);
    const uint32_t flags = (selector & 1u ? kMatchUpperCase : 0u) | (selector & 2u ? kMatchNoAccent : 0u);
    wildcardmatch(patterns.c_str(), subject.c_str(), flags);
    const int result = wildcardmatche(patterns.c_str(), subject.c_str());
    if (result < 1 || result > 6)
        std::abort();
    int error = 0;
    if (is_valid_pattern(patterns.c_str(), error) == 0 && (error < -4 || error > -1))
        std::abort();
    is_pattern(text);

    CValueFormat format;
    InitValueFormat(format);
    if (selector & 4u) {
        format.decimalSeparator = ',';
        format.negativePrefix = '(';
        format.negativeSuffix = ')';
        format.zeroInteger = '-';
        format.zeroFraction = 0;
        format.minDecimals = 0;
    }
    format.maxDecimals = static_cast<int16_t>(selector >> 4);
    Fract64 value;
    const int parsed = ParseFract64(&format, text, value);
    if (parsed < 0 || parsed > 2)
        std::abort();
    char out[kFormatBufferSize];
    FormatFract64(&format, value, out, (selector & 8u) != 0);
    if (std::strlen(out) >= kFormatBufferSize)
        std::abort();

    CDateContext context{};
    InitValueFormat(context);
    context.lastDate = 45000;
    int32_t day = 0;
    if (ParseDateText(&context, text, day, 1950) == 0) {
        FormatDayNumber(&context, day, out);
        DayNumberToDays360(day);
    }
    if (input.size() >= 4) {
        int32_t stored = 0;
        std::memcpy(&stored, input.data(), 4);  // a day number as a damaged file may hold it
        FormatDayNumber(&context, stored, out);
        Days360ToDayNumber(DayNumberToDays360(stored));
        Days360ToDayNumber(stored);
    }
    HoursTextToMinutes(text);
    ParseQuarters(text);
    StringToInt(text);
    IncrementTrailingNumber(input, static_cast<int8_t>(selector));
    IncrementFileName(input);
    UnescapeText(input);
    std::string lines;
    InsertSortedLine(lines, input, patterns);
    const char* cursor = text;
    std::string line;
    while (ReadTextLine(cursor, line)) { }
    return 0;
}
