#include "duzazore/shell/SpinStep.h"

#include <algorithm>
#include <cstdint>

#include "duzazore/core/Formatting.h"

namespace {

// Two-digit years are taken from this year on.
constexpr int kPivotYear = 1950;

std::optional<std::string> DateStep(const std::string& text, bool up, int minimum, int maximum,
                                    const CValueFormat* format)
{
    int32_t day = 0;
    // Without a digit the reader would complete today's date: no step.
    if (text.find_first_of("0123456789") == std::string::npos ||
        ParseDateText(nullptr, text.c_str(), day, kPivotYear) != 0)
        return std::nullopt;
    const uint32_t low = uint32_t(minimum);
    const uint32_t high = uint32_t(maximum);
    uint32_t next = uint32_t(day) + (up ? 1u : uint32_t(-1));
    next = std::clamp(next, low, std::max(low, high));
    if (next == uint32_t(day))
        return std::nullopt;
    return FormatDayNumber(format, int32_t(next));
}

}  // namespace

std::optional<std::string> SpinStep(const std::string& text, bool up, int step, int minimum, int maximum,
                                    const CValueFormat* dateFormat)
{
    if (dateFormat)
        return DateStep(text, up, minimum, maximum, dateFormat);
    const long long value = StringToInt(text.c_str());
    const long long next = std::clamp(value + (up ? step : -(long long)step), (long long)minimum,
                                      std::max((long long)minimum, (long long)maximum));
    if (next == value)
        return std::nullopt;
    return std::to_string(next);
}
