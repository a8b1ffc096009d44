/*
 * Tells from a bit field kept among the salary's values whether payments marked it paid, and adds
 * up what those payments amount to. IsSalaryPaid is content with one set bit, while PaidAmount
 * matches the bits against the document's definitions, so a paid salary can still have no amount.
 */
#include "duzazore/document/SalaryPaid.h"

#include <cstdint>

#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/document/CDuzazoreDoc.h"

namespace {

// The paid markers: one bit for each payment definition's marker.
uint32_t PaidMarkers(const CValueSet& employee, int period)
{
    Fract64 markers;
    employee.GetValue(markers, rub::SpecialFieldId(rub::kSpecialPaid), period, 0);
    return markers.IsNaN() ? 0u : uint32_t(int32_t(markers));
}

}  // namespace

bool IsSalaryPaid(const CValueSet& employee, int period)
{
    return employee.HasSalary(period) && PaidMarkers(employee, period) != 0;
}

std::optional<Fract64> PaidAmount(const CDuzazoreDoc& document, CValueSet& employee, int period)
{
    const uint32_t markers = PaidMarkers(employee, period);
    std::optional<Fract64> paid;
    for (CDTADef* def = document.GetPaymentDefs(); def != nullptr && markers != 0; def = def->GetNext()) {
        if (!def->GetSalaryPayment() || (markers & def->GetMarkerBit(&employee, period)) == 0 ||
            !def->IsSelected(&employee, period))
            continue;
        const Fract64 amount = def->GetAmount(&employee, period);
        // An empty amount is left out of the sum; the result stays none until a first amount is
        // found, which differs from a sum of 0.
        if (!amount.IsNaN())
            paid = paid.value_or(Fract64(0)) + amount;
    }
    return paid;
}
