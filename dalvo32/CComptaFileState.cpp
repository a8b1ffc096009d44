#include "dalvo32/CComptaFileState.h"

#include "dalvo32/CAccountPlan.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/Paths.h"
#include "platform/UiService.h"

namespace dalvo {

namespace {

    constexpr int kOtherPeriod = 2012;
    constexpr int kNoPeriod = 2032;

}  // namespace

std::string CComptaFileState::Text() const
{
    if (!message.empty())
        return message;
    const int own = (kTemplate - int(kDialogHelp)) * 100000 + kText;
    return platform::FillArguments(CDalvoContext::Get().String(own), {DateText(entryDate)});
}

bool CComptaFileState::Confirm()
{
    Day planFrom = 0;
    Day planTo = 0;
    if (!CAccountPlan::ReadPeriod(SetExtension(file, ".crp"), planFrom, planTo)) {
        // Without a plan the period given is the file's: an empty or
        // reversed one would hold no entry. A remote file's period comes
        // with its package.
        if (remote || (from != 0 && to != 0 && from <= to))
            return true;
        CDalvoContext::Get().Message(kNoPeriod, {DateText(EntryDay())}, platform::Buttons::Ok,
                                     platform::Icon::Warning);
        ProposeYear();
        return false;
    }
    from = planFrom;
    to = planTo;
    if (entryDate >= from && entryDate <= to)
        return true;
    CDalvoContext::Get().Message(kOtherPeriod, {DateText(entryDate)}, platform::Buttons::Ok,
                                 platform::Icon::Warning);
    ProposeYear();
    return false;
}

Day CComptaFileState::EntryDay() const
{
    return entryDate != 0 ? entryDate : Today();
}

void CComptaFileState::ProposeYear()
{
    int year = 0, month = 0, day = 0;
    DateFromDay(EntryDay(), year, month, day);
    DayFromDate(year, 1, 1, from);
    DayFromDate(year, 12, 31, to);
}

}  // namespace dalvo
