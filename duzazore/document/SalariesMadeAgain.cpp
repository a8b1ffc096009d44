#include "duzazore/document/SalariesMadeAgain.h"

#include <algorithm>
#include <utility>

#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/MonthToMonth.h"

using namespace rub;

namespace {

// The entry of the sub-field's series for the period, and what the month
// before carries to it; both empty where the set has no value object.
struct Carry {
    Fract64 entry = Fract64::NaN();
    Fract64 carried = Fract64::NaN();
};
Carry CarryOf(const CValueSet& set, const CRubValue* value, int k, int period)
{
    Carry carry;
    if (value == nullptr)
        return carry;
    const CValueSeries& series = value->Series(CRubValue::SeriesOfSubField(k));
    series.GetValue(carry.entry, period, CDataBlock::kEnteredOnly);
    carry.carried = set.CarriedEntry(series, period - 1);
    return carry;
}

// The salary's month-to-month entries that held what the month before
// carried take what it carries now; those typed in the month and now
// differing from it are added to own.
void TakeCarriedChanges(const CValueSet& before, CValueSet& employee, int period, std::vector<OwnEntry>& own)
{
    for (const CRubrique* item = CRubriqueTable::GetFirst(employee.GetTable()); item != nullptr;
         item = item->GetNext()) {
        if (!IsMonthToMonth(*item))
            continue;
        const FieldId number(item->GetNumero());
        for (int k = kValeur; k <= kEValeur; ++k) {
            const Carry was = CarryOf(before, before.GetRubValue(number), k, period);
            const Carry now = CarryOf(employee, std::as_const(employee).GetRubValue(number), k, period);
            // An entry typed now, or nothing carried otherwise than before.
            if (!CDataBlock::Same(now.entry, was.entry) || CDataBlock::Same(now.carried, was.carried))
                continue;
            // An entry equal to what was carried is taken for carried: the
            // clerk's typing the same again is not told apart, nor did the
            // salary differ.
            const FieldId id = MakeFieldId(item->GetNumero(), k);
            if (CDataBlock::Same(now.entry, was.carried))
                employee.SetValue(now.carried, id, period, CDataBlock::kEntered);
            else if (!CDataBlock::Same(now.entry, now.carried))
                own.push_back({period, id});
        }
    }
}

}  // namespace

std::vector<OwnEntry> CarryIntoSalaries(const CValueSet& before, CValueSet& employee, int first)
{
    std::vector<OwnEntry> own;
    for (int period = std::max(first, 1); period < CValueSet::kPeriods; ++period) {
        if (employee.HasSalary(period) && !IsLeftAsMade(employee, period))
            TakeCarriedChanges(before, employee, period, own);
    }
    return own;
}
