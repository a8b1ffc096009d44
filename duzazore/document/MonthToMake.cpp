#include "duzazore/document/MonthToMake.h"

#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"

bool ShowsSalary(const CValueSet& employee, int period)
{
    Fract64 shown;
    employee.GetValue(shown, rub::SpecialFieldId(rub::kSpecialSalaryShown), period, 0);
    return !shown.IsNaN();
}

MonthToMake FindMonthToMake(const CDuzazoreDoc& doc, int period, int groupFilter)
{
    bool inGroup = false;
    bool employed = false;
    for (const CValueSet* employee = doc.GetEmployees(); employee != nullptr;
         employee = employee->GetNext()) {
        if (!doc.MatchesGroupFilter(employee, groupFilter))
            continue;
        inGroup = true;
        if (!doc.IsEmployedInPeriod(employee, period))
            continue;
        employed = true;
        if (!ShowsSalary(*employee, period))
            return MonthToMake::kSomeone;
    }
    if (!inGroup)
        return groupFilter < 0 ? MonthToMake::kNoEmployee : MonthToMake::kNoneInGroup;
    return employed ? MonthToMake::kAllMade : MonthToMake::kNoneEmployed;
}
