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
// carried take what it carries now, in chain and, for a salary made again,
// in made; those typed in the month and now differing from it are added to
// own.
void TakeCarriedChanges(const CValueSet& before, CValueSet& chain, CValueSet* made, int period,
                        std::vector<OwnEntry>& own)
{
    for (const CRubrique* item = CRubriqueTable::GetFirst(chain.GetTable()); item != nullptr;
         item = item->GetNext()) {
        if (!IsMonthToMonth(*item))
            continue;
        const FieldId number(item->GetNumero());
        for (int k = kValeur; k <= kEValeur; ++k) {
            const Carry was = CarryOf(before, before.GetRubValue(number), k, period);
            const Carry now = CarryOf(chain, std::as_const(chain).GetRubValue(number), k, period);
            // An entry typed now, or nothing carried otherwise than before.
            if (!CDataBlock::Same(now.entry, was.entry) || CDataBlock::Same(now.carried, was.carried))
                continue;
            // An entry equal to what was carried is taken for carried: the
            // clerk's typing the same again is not told apart, nor did the
            // salary differ.
            const FieldId id = MakeFieldId(item->GetNumero(), k);
            if (CDataBlock::Same(now.entry, was.carried)) {
                chain.SetValue(now.carried, id, period, CDataBlock::kEntered);
                if (made != nullptr)
                    made->SetValue(now.carried, id, period, CDataBlock::kEntered);
            } else if (made != nullptr && !CDataBlock::Same(now.entry, now.carried)) {
                own.push_back({period, id});
            }
        }
    }
}

}  // namespace

std::vector<OwnEntry> CarryIntoSalaries(const CValueSet& before, CValueSet& employee, int first)
{
    // A salary left as made keeps what it holds, yet the carry goes on past
    // it: the later salaries that held only what it carried take what it
    // would carry now. The chain is followed on a copy in which the salaries
    // left as made take the carry too.
    CValueSet chain(employee);
    std::vector<OwnEntry> own;
    for (int period = std::max(first, 1); period < CValueSet::kPeriods; ++period) {
        if (employee.HasSalary(period))
            TakeCarriedChanges(before, chain, IsLeftAsMade(employee, period) ? nullptr : &employee, period,
                               own);
    }
    return own;
}
