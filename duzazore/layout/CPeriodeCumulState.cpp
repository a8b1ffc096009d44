// The period cumul of a field.
#include "duzazore/layout/CPeriodeCumulState.h"

namespace {

constexpr int32_t kWholeYear = -1;
constexpr int32_t kCurrentQuarter = -2;
constexpr int32_t kUpToCurrent = -3;
// Fourteen low bits set, (1 << 14) - 1 = 16383, one for each month box.
constexpr int32_t kAllMonths = (1 << CPeriodeCumulState::kMonthCount) - 1;

}  // namespace

CPeriodeCumulState::CPeriodeCumulState(int32_t value)
{
    switch (value) {
    case 0:
        m_button = kCurrentMonth;
        break;
    case kWholeYear:
        m_button = kYear;
        break;
    case kCurrentQuarter:
        m_button = kQuarter;
        break;
    case kUpToCurrent:
        m_button = kUpToMonth;
        break;
    default:
        m_button = kMonths;
        // Bits above 13 are dropped, so a value with no button of its own, such as -4, gives
        // 16380: months 2 to 13 ticked.
        m_mask = value & kAllMonths;
        break;
    }
}

void CPeriodeCumulState::SetMonth(int month, bool on)
{
    if (month < 0 || month >= kMonthCount)
        return;
    m_mask = on ? m_mask | (1 << month) : m_mask & ~(1 << month);
    // Clearing a box also selects the month list. An index out of range has returned earlier and
    // changes neither mask nor button.
    m_button = kMonths;
}

int32_t CPeriodeCumulState::Value() const
{
    switch (m_button) {
    case kYear:
        return kWholeYear;
    case kQuarter:
        return kCurrentQuarter;
    case kUpToMonth:
        return kUpToCurrent;
    case kMonths:
        // The mask counts only under this button; SetButton leaves it in place, so the ticks come
        // back when the list is chosen again.
        return m_mask;
    default:
        return 0;
    }
}
