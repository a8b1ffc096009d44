// The calculation of a period for one value set, the recalculation of a
// group when an employee joins it, and the reopening of a list for a new
// year.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/MonthToMonth.h"
#include "duzazore/core/Prefetch.h"
#include "duzazore/core/SpecialFields.h"

using namespace rub;

namespace {

// Calculate keeps only these four kind bits and kCalcSkipSourced of its flags when it starts the
// passes; other bits are dropped there.
constexpr int kKindMask = kDonnee | kIndemnite | kDeduction | kBase;

// Calculations whose inputs are computed by later passes are retried; after
// this many passes the calculation gives up.
constexpr int kMaxPasses = 100;

}  // namespace

int CValueSet::Calculate(int period, int flags, CalcMode mode, FinalPass finalPass)
{
    // After a model update only what it reaches is computed, unless the
    // whole calculation is asked for: the other items are not visited, get
    // no value object and no value block for it, and the objects made for
    // the items reached go again when the computation left nothing in them.
    const bool partial = mode != CalcMode::Everything && m_table != nullptr && m_table->GetChangeCount() != 0;
    // A null reach stands for every item in all the steps below; CalculateObjects tells a partial
    // calculation from a whole one by this pointer alone.
    const Reach reach = partial ? &m_table->GetUpdateReach() : nullptr;
    std::vector<size_t> made;
    // The objects have to exist first, because taking over from the parents and the passes both
    // step over an item without one.
    if (!CreateValueObjects(reach, made))
        return 0;
    const int result = CalculateObjects(period, flags, mode, finalPass, reach);
    DropEmptyValueObjects(made);
    return result;
}

int CValueSet::CalculateObjects(int period, int flags, CalcMode mode, FinalPass finalPass, Reach reach)
{
    const bool partial = reach != nullptr;
    // Read once, before anything is taken over or computed, so every pass runs for the same sex
    // even if a pass changes that field.
    const int sex = OwnSex(period);
    // A locked period keeps its salary as it is.
    if (mode == CalcMode::RespectLock && IsLocked(period))
        return 1;
    if (!partial)
        TakeOverParents(period, nullptr);
    bool markedNow = false;
    // A stale marker (2) is above 0 and counts as a salary already made, so nothing is carried in
    // again. The yearly values (period -1) never get a marker.
    if (period >= 0 && period < kPeriods && m_salary[size_t(period)] <= 0 && (flags & kIndemnite) != 0) {
        // Carried amounts are written as entries, which invalidates the period's calculations, so
        // they go in before the passes compute anything from them.
        CarryMonthToMonth(period);
        MarkSalary(period);
        // Once the period is marked, the marker no longer tells a new salary from an earlier one;
        // FixCarriedItem needs that difference.
        markedNow = true;
    }
    // Set only around the passes: IsUpdateOnly makes unreached fields count as current, which must
    // not outlast this calculation.
    m_updateOnly = partial;
    const bool succeeded = RunPasses(period, flags & (kKindMask | kCalcSkipSourced), sex, reach);
    m_updateOnly = false;
    // Runs even when the passes did not succeed; the answer depends on the passes alone.
    if (finalPass == FinalPass::Fix && period >= 0)
        FixCarriedData(period, markedNow, reach);
    return succeeded ? 1 : 0;
}

bool CValueSet::CreateValueObjects(Reach reach, std::vector<size_t>& made)
{
    if (reach != nullptr) {
        for (CRubrique* item : *reach) {
            const FieldId id(item->GetNumero());
            // The const overload looks up without creating. Only objects created here enter the
            // list, so an object that was there before is never dropped, even when empty.
            if (std::as_const(*this).GetRubValue(id) != nullptr)
                continue;
            made.push_back(item->GetNumero());
            if (GetRubValue(id, true, item) == nullptr)
                return false;
        }
        return true;
    }
    for (CRubrique* item = CRubriqueTable::GetFirst(m_table); item != nullptr; item = item->GetNext()) {
        if (GetRubValue(FieldId(item->GetNumero()), true, item) == nullptr)
            return false;
    }
    return true;
}

// Resets the slot but leaves the array's size, so item numbers keep their places. If objects 12
// and 40 were made and only 12 received a value, slot 40 becomes null again.
void CValueSet::DropEmptyValueObjects(const std::vector<size_t>& numbers)
{
    for (const size_t number : numbers) {
        if (number < m_values.size() && m_values[number] && !m_values[number]->HoldsData())
            m_values[number].reset();
    }
}

// Two kinds of nothing are kept apart: no value at all when the table lacks the field, and the
// empty number when the field exists but the set has no object or value for it.
std::optional<Fract64> CValueSet::OwnValue(int special, int period) const
{
    const FieldId id = m_table != nullptr ? m_table->GetSpecialField(special) : FieldId(-1);
    if (id == -1)
        return std::nullopt;
    Fract64 value = Fract64::NaN();
    // Asks the value object itself, since the set's GetValue could fall back to the group or the
    // company.
    const CRubValue* object = GetRubValue(id);
    if (object != nullptr)
        object->GetValue(value, id, period, CDataBlock::kCarryForward, false);
    return value;
}

int CValueSet::OwnSex(int period) const
{
    const std::optional<Fract64> sex = OwnValue(kSpecialSex, period);
    if (!sex)
        return 0;
    return CDataBlock::IsEmpty(*sex) ? 1 : int32_t(*sex);
}

// No lock field, an empty lock and a lock of 0 all leave the period open; any number above 0 locks
// it.
bool CValueSet::IsLocked(int period) const
{
    const std::optional<Fract64> lock = OwnValue(kSpecialSalaryLock, period);
    return lock && !CDataBlock::IsEmpty(*lock) && *lock > Fract64(0);
}

// The company comes first and the group second, so the group's part is applied last. A group set
// has no group link and takes from the company only; the company set takes nothing.
void CValueSet::TakeOverParents(int period, Reach items)
{
    const auto takeOver = [&](CRubValue* value) {
        if (value == nullptr)
            return;
        if (m_company != nullptr)
            value->TakeOver(*m_company, period);
        if (m_group != nullptr)
            value->TakeOver(*m_group, period);
    };
    if (items != nullptr) {
        for (const CRubrique* item : *items)
            takeOver(ValueObjectOf(*item));
        return;
    }
    for (auto& value : m_values)
        takeOver(value.get());
}

void CValueSet::CarryMonthToMonth(int period)
{
    // Period 0 has no earlier period in the year to carry from.
    if (period <= 0)
        return;
    for (size_t number = 0; number < m_values.size(); ++number) {
        CRubValue* value = m_values[number].get();
        const CRubrique* item = value != nullptr ? value->GetRubrique() : nullptr;
        if (item == nullptr || !IsMonthToMonth(*item))
            continue;
        for (int k = kValeur; k <= kEValeur; ++k) {
            const CValueSeries& series = value->Series(CRubValue::SeriesOfSubField(k));
            Fract64 current;
            // Reads this month's entry alone, without carrying forward, so that an amount entered
            // for the month is never replaced.
            series.GetValue(current, period, CDataBlock::kEnteredOnly);
            if (!CDataBlock::IsEmpty(current))
                continue;
            // For period 5 the search starts at 4. If 4 has no salary and no entry, and 3 has a
            // salary and an entry of 100, then 100 is entered in 5. If 3 has a salary but no
            // entry, the result is empty and nothing is written.
            const Fract64 carried = CarriedEntry(series, period - 1);
            if (!CDataBlock::IsEmpty(carried))
                SetValue(carried, MakeFieldId(item->GetNumero(), k), period, CDataBlock::kEntered);
        }
    }
}

// Item order need not follow dependencies. If item 10 reads item 20, which is not computed yet, 10
// may fail in the first pass while 20 is evaluated; the second pass then finds its input.
bool CValueSet::RunPasses(int period, int kinds, int sex, Reach items)
{
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        bool failed = false;
        bool evaluated = false;
        const auto calculate = [&](size_t number) {
            CRubValue* value = number < m_values.size() ? m_values[number].get() : nullptr;
            if (value == nullptr)
                return;
            const int result = value->Calculate(period, kinds, this, sex, m_updateOnly);
            if (CRubValue::OutcomeFailed(result))
                failed = true;
            if (CRubValue::OutcomeEvaluated(result))
                evaluated = true;
        };
        // By index: an evaluation may add value objects.
        if (items != nullptr) {
            for (const CRubrique* item : *items)
                calculate(item->GetNumero());
        } else {
            for (size_t number = 0; number < m_values.size(); ++number)
                calculate(number);
        }
        if (!failed)
            return true;
        // With failures left and nothing evaluated, another pass would meet the same values and
        // fail the same way.
        if (!evaluated)
            return false;
    }
    return false;
}

void CValueSet::FixCarriedData(int period, bool markedNow, Reach reach)
{
    if (reach != nullptr) {
        for (CRubrique* item : *reach)
            FixCarriedItem(*item, period, markedNow, true);
        return;
    }
    for (CRubrique* item = CRubriqueTable::GetFirst(m_table); item != nullptr; item = item->GetNext())
        FixCarriedItem(*item, period, markedNow, false);
}

void CValueSet::FixCarriedItem(CRubrique& item, int period, bool markedNow, bool reachedOnly)
{
    constexpr int kRead = CDataBlock::kCarryForward;
    const uint32_t modes = item.GetModes();
    // Only data items that employees can have are fixed; computed kinds and separators hold
    // nothing to fix.
    if (item.GetGenre() != kDonnee || (modes & kModeEmployes) == 0 || item.IsSeparator())
        return;
    // A "Fixée" item is passed over in the calculation that first marks the salary and is fixed
    // from the next one on.
    if (markedNow && (modes & kModeFixee) != 0)
        return;
    CRubValue* value = GetRubValue(FieldId(item.GetNumero()), false);
    if (value == nullptr)
        return;
    const int special = item.GetSpecialNumber();
    // The tax table and the employee class are read and written as numbers here, although their
    // items may carry the alpha mode.
    const bool text =
        (modes & kModeAlpha) != 0 && special != kSpecialTaxTable && special != kSpecialEmployeeClass;
    for (const int k : {kValeur, kEValeur}) {
        if (!item.IsUsed(k) || (reachedOnly && !item.IsReachedByUpdate(k)))
            continue;
        const FieldId id = MakeFieldId(item.GetNumero(), k);
        if (text) {
            std::string carried;
            if (value->GetText(carried, id, period, kRead) > CDataBlock::kResultEntered)
                value->SetText(carried, id, period, CDataBlock::kComputedFixed);
        } else {
            Fract64 carried;
            // A code above kResultEntered means the value was not entered for this period. Writing
            // it as kComputedFixed keeps it distinct from an entry.
            if (value->GetValue(carried, id, period, kRead, false) > CDataBlock::kResultEntered)
                value->SetValue(carried, id, period, CDataBlock::kComputedFixed);
        }
    }
}

void CValueSet::PrefetchValueObjects(const std::vector<CRubrique*>& items)
{
    for (const CRubrique* item : items)
        PrefetchBytes(ValueObjectOf(*item), sizeof(CRubValue));
    // A second loop, because finding the blocks reads the objects themselves; in a single loop
    // each object would be waited for before the next was requested.
    for (const CRubrique* item : items) {
        const CRubValue* value = ValueObjectOf(*item);
        for (int i = 0; value != nullptr && i < CRubValue::kSeriesCount; ++i)
            PrefetchBytes(value->Series(i).GetBlock(), 1);
    }
}

void CValueSet::PrefetchValues(const std::vector<uint16_t>& numbers, bool data) const
{
    for (const uint16_t number : numbers) {
        const CRubValue* value = number < m_values.size() ? m_values[number].get() : nullptr;
        if (!data) {
            PrefetchBytes(value, sizeof(CRubValue));
            continue;
        }
        // The whole block, its slots with it, without reading it first.
        for (int i = 0; value != nullptr && i < CRubValue::kSeriesCount; ++i)
            PrefetchBytes(value->Series(i).GetBlock(), sizeof(CDataBlock));
    }
}

CRubValue* CValueSet::ValueObjectOf(const CRubrique& item)
{
    const size_t number = item.GetNumero();
    return number < m_values.size() ? m_values[number].get() : nullptr;
}

int CValueSet::RecalculateGlobals(Reach items)
{
    if (items == nullptr || (m_table != nullptr && m_table->GetChangeCount() != 0)) {
        // The general route, also taken while a model update is pending, whatever items were
        // given.
        InvalidatePeriod(-1, 0, true);
        return Calculate(-1, kDonnee, CalcMode::IgnoreLock, FinalPass::Skip);
    }
    PrefetchValueObjects(*items);
    // The steps of the whole calculation, item by item for these items
    // only: what they read is among them, so that each ends as it would.
    for (const CRubrique* item : *items) {
        // All the items are invalidated before any is computed, so none is worked out from
        // another's old value.
        if (CRubValue* value = ValueObjectOf(*item))
            value->InvalidatePeriod(-1, 0, this);
    }
    // Kept like those the whole calculation makes.
    std::vector<size_t> made;
    if (!CreateValueObjects(items, made))
        return 0;
    const int sex = OwnSex(-1);
    // Same order as in CalculateObjects. Marking, carrying and fixing have no part here, since
    // they concern periods from 0 on.
    TakeOverParents(-1, items);
    return RunPasses(-1, kDonnee, sex, items) ? 1 : 0;
}

int CValueSet::AttachToGroup(CValueSet* groupList, bool recalculate)
{
    AttachToGroup(groupList);
    if (!recalculate || m_group == nullptr)
        return 1;
    // The group's own set is computed, not the employee's.
    return m_group->Calculate(-1, kDonnee, CalcMode::IgnoreLock, FinalPass::Skip);
}

void CValueSet::ReopenList(CValueSet* head, uint32_t scopeMask, bool keepBackup, int lastPeriod)
{
    for (CValueSet* set = head; set != nullptr; set = set->m_next.get()) {
        // Copied before the set is emptied, computed values included, because CarryOverValues
        // reads the closing year from this copy. It replaces any earlier backup.
        set->m_backup = std::make_unique<CValueSet>(*set);
        set->Clear(set->m_table);
        set->m_salary.fill(0);
        set->Calculate(-1, kDonnee, CalcMode::IgnoreLock, FinalPass::Skip);
        if (set->m_table != nullptr)
            set->m_table->CarryOverValues(scopeMask, *set, *set->m_backup, lastPeriod);
        // Only now can the backup go: the carry-over above was its last reader.
        if (!keepBackup)
            set->m_backup.reset();
    }
}
