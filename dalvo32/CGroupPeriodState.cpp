#include "dalvo32/CGroupPeriodState.h"

#include <algorithm>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/Numbers.h"

namespace dalvo {

namespace {

    constexpr int kMonday = 1200;

}  // namespace

int CGroupPeriodState::ReadDays(const std::string& text)
{
    days = std::clamp(int(ReadInt(text)), 1, kMaxDays);
    return days;
}

Day CGroupPeriodState::ReadStart(const std::string& text)
{
    Day typed = 0;
    if (ReadDate(text, typed) == kDateOk)
        start = typed;
    return start;
}

std::string CGroupPeriodState::WeekdayText() const
{
    return CDalvoContext::Get().String(kMonday + Weekday(start));
}

}  // namespace dalvo
