#include "duzazore/document/LeftAsMade.h"

#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"

bool IsLeftAsMade(const CValueSet& employee, int period)
{
    if (!employee.HasSalary(period))
        return false;
    for (const int special : {rub::kSpecialSalaryLock, rub::kSpecialPosted, rub::kSpecialPaid}) {
        Fract64 value;
        employee.GetValue(value, rub::SpecialFieldId(special), period, 0);
        if (!value.IsNaN() && value != Fract64(0))
            return true;
    }
    return false;
}
