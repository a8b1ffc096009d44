// The calculation of a period for one value set, the recalculation of a
// group when an employee joins it, and the reopening of a list for a new
// year.
#include <memory>
#include <string>

#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"

using namespace rub;

namespace {

constexpr int kKindMask = kDonnee | kIndemnite | kDeduction | kBase;

// Calculations whose inputs are computed by later passes are retried; after
// this many passes the calculation gives up.
constexpr int kMaxPasses = 100;

}  // namespace

int CValueSet::Calculate(int period, int flags, int mode, bool noFinalPass)
{
    // 1. Every item gets its value object.
    for (CRubrique* item = CRubriqueTable::GetFirst(m_table); item != nullptr; item = item->GetNext()) {
        if (GetRubValue(FieldId(item->GetNumero()), true, item) == nullptr)
            return 0;
    }
    // The sex and the lock are this set's own (no group or company value).
    auto ownValue = [&](int special) {
        Fract64 value = Fract64::NaN();
        const FieldId id = m_table != nullptr ? m_table->GetSpecialField(special) : FieldId(-1);
        if (id == -1)
            return std::make_pair(false, value);
        const CRubValue* object = GetRubValue(id);
        if (object != nullptr)
            object->GetValue(value, id, period, -1, false);
        return std::make_pair(true, value);
    };
    int sex = 0;
    if (const auto [known, value] = ownValue(kSpecialSex); known) {
        sex = CDataBlock::IsEmpty(value) ? 1 : int32_t(value);
    }
    if (mode == 0) {
        const auto [known, lock] = ownValue(kSpecialSalaryLock);
        // 2. A locked period keeps its salary as it is.
        if (known && !CDataBlock::IsEmpty(lock) && lock > Fract64(0))
            return 1;
    }

    // 3. After a model update only what it changed is computed, unless the
    // whole calculation is asked for.
    const bool partial = mode != 2 && m_table != nullptr && m_table->GetChangeCount() != 0;
    if (!partial) {
        for (auto& value : m_values) {
            if (!value)
                continue;
            if (m_company != nullptr)
                value->TakeOver(*m_company, period);
            if (m_group != nullptr)
                value->TakeOver(*m_group, period);
        }
    }

    // 4. A period getting its salary receives the month-to-month entries of
    // the month before.
    bool markedNow = false;
    if (period >= 0 && period < kPeriods && m_salary[size_t(period)] <= 0 && (flags & kIndemnite) != 0) {
        if (period > 0) {
            for (size_t number = 0; number < m_values.size(); ++number) {
                CRubValue* value = m_values[number].get();
                const CRubrique* item = value != nullptr ? value->GetRubrique() : nullptr;
                if (item == nullptr || (item->GetGenre() != kIndemnite && item->GetGenre() != kDeduction) ||
                    (item->GetModes() & kModeReporte) == 0) {
                    continue;
                }
                for (int k = kValeur; k <= kEValeur; ++k) {
                    const CValueSeries& series = value->Series(CRubValue::SeriesOfSubField(k));
                    Fract64 current;
                    Fract64 previous;
                    series.GetValue(current, period, CDataBlock::kEnteredOnly);
                    if (!CDataBlock::IsEmpty(current))
                        continue;
                    series.GetValue(previous, period - 1, CDataBlock::kEnteredOnly);
                    if (!CDataBlock::IsEmpty(previous)) {
                        SetValue(previous, MakeFieldId(item->GetNumero(), k), period, CDataBlock::kEntered);
                    }
                }
            }
        }
        MarkSalary(period);
        markedNow = true;
    }

    // 5. Passes until nothing fails, or nothing more can be computed.
    bool succeeded = false;
    const int kinds = flags & (kKindMask | kCalcSkipSourced);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        bool failed = false;
        bool evaluated = false;
        // By index: an evaluation may add value objects.
        for (size_t number = 0; number < m_values.size(); ++number) {
            CRubValue* value = m_values[number].get();
            if (value == nullptr)
                continue;
            const int result = value->Calculate(period, kinds, this, sex, partial);
            if (CRubValue::OutcomeFailed(result))
                failed = true;
            if (CRubValue::OutcomeEvaluated(result))
                evaluated = true;
        }
        if (!failed) {
            succeeded = true;
            break;
        }
        if (!evaluated)
            break;
    }

    // 6. The data values the period used (carried forward or global) are
    // fixed into it.
    if (!noFinalPass && period >= 0) {
        for (CRubrique* item = CRubriqueTable::GetFirst(m_table); item != nullptr; item = item->GetNext()) {
            const uint32_t modes = item->GetModes();
            if (item->GetGenre() != kDonnee || (modes & kModeEmployes) == 0 || item->IsSeparator())
                continue;
            if (markedNow && (modes & kModeFixee) != 0)
                continue;
            CRubValue* value = GetRubValue(FieldId(item->GetNumero()), false);
            if (value == nullptr)
                continue;
            const int special = item->GetSpecialNumber();
            const bool text =
                (modes & kModeAlpha) != 0 && special != kSpecialTaxTable && special != kSpecialEmployeeClass;
            for (const int k : {kValeur, kEValeur}) {
                if (!item->IsUsed(k))
                    continue;
                const FieldId id = MakeFieldId(item->GetNumero(), k);
                if (text) {
                    std::string carried;
                    if (value->GetText(carried, id, period, -1) > 0)
                        value->SetText(carried, id, period, -2);
                } else {
                    Fract64 carried;
                    if (value->GetValue(carried, id, period, -1, false) > 0)
                        value->SetValue(carried, id, period, -2);
                }
            }
        }
    }
    return succeeded ? 1 : 0;
}

int CValueSet::AttachToGroup(CValueSet* groupList, bool recalculate)
{
    AttachToGroup(groupList);
    if (!recalculate || m_group == nullptr)
        return 1;
    return m_group->Calculate(-1, kDonnee, 1, true);
}

void CValueSet::ReopenList(CValueSet* head, uint32_t scopeMask, bool keepBackup)
{
    for (CValueSet* set = head; set != nullptr; set = set->m_next) {
        set->m_backup = std::make_unique<CValueSet>(*set);
        set->Clear(set->m_table);
        set->Calculate(-1, kDonnee, 1, true);
        if (set->m_table != nullptr)
            set->m_table->CarryOverValues(scopeMask, *set, *set->m_backup);
        if (!keepBackup)
            set->m_backup.reset();
    }
}
