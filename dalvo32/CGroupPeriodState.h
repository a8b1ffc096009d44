#pragma once
// Dialog 182: the grouping period of one rule, a number of days from a
// start date. In and out: the days and the start.
#include <string>

#include "dalvo32/DalvoHelp.h"
#include "dalvo32/DayNumbers.h"
#include "platform/DialogState.h"

namespace dalvo {

class CGroupPeriodState : public platform::DialogState {
public:
    static constexpr int kTemplate = kDialogHelp + 182;
    static constexpr int kDays = 260;
    static constexpr int kStart = 261;
    static constexpr int kWeekday = 1072;
    static constexpr int kMonthNote = 1073;
    static constexpr int kMaxDays = 360;

    // Days typed: held between 1 and 360 (not a number gives 1).
    int ReadDays(const std::string& text);
    // A start date typed; an unreadable one keeps the start.
    Day ReadStart(const std::string& text);
    // Periods of 8 days or more run on 30-day months.
    bool MonthNote() const { return days >= 8; }
    std::string WeekdayText() const;

    int days = 1;
    Day start = 0;
};

}  // namespace dalvo
