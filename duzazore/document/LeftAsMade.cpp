#include "duzazore/document/LeftAsMade.h"

#include <utility>

#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"

bool IsLeftAsMade(const CValueSet& employee, int period)
{
    return WhyLeftAsMade(employee, period) != LeftAsMadeCause::kNone;
}

LeftAsMadeCause WhyLeftAsMade(const CValueSet& employee, int period)
{
    if (!employee.HasSalary(period))
        return LeftAsMadeCause::kNone;
    const std::pair<int, LeftAsMadeCause> causes[] = {{rub::kSpecialPosted, LeftAsMadeCause::kPosted},
                                                      {rub::kSpecialSalaryLock, LeftAsMadeCause::kBlocked},
                                                      {rub::kSpecialPaid, LeftAsMadeCause::kPaid}};
    for (const auto& [special, cause] : causes) {
        Fract64 value;
        employee.GetValue(value, rub::SpecialFieldId(special), period, 0);
        if (!value.IsNaN() && value != Fract64(0))
            return cause;
    }
    return LeftAsMadeCause::kNone;
}
