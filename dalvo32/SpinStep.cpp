#include "dalvo32/SpinStep.h"

#include <algorithm>

#include "dalvo32/DayNumbers.h"
#include "dalvo32/Numbers.h"

namespace dalvo {

std::optional<std::string> SpinStep(const std::string& text, int change, int mode, int minimum, int maximum)
{
    if (mode > 0)
        return std::nullopt;
    int64_t value = 0;
    if (mode == kSpinDate) {
        Day day = 0;
        if (ReadDate(text, day) == kDateOk)
            value = day;
    } else {
        value = ReadInt(text);
    }
    const int64_t stepped = std::clamp<int64_t>(value + change, minimum, maximum);
    if (stepped == value)
        return std::nullopt;
    return mode == kSpinDate ? DateText(Day(stepped)) : std::to_string(stepped);
}

}  // namespace dalvo
