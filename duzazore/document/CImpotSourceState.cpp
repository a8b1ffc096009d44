/*
 * Keeps a selected slot and a changed flag over the document's table slots. Hours and options are
 * read from the selected table but written to every table whose name gives the same canton, so one
 * edit reaches a whole group. Import and Delete can change which slots are filled, so both list
 * the slots again afterwards and choose a new selection from that list.
 */
#include "duzazore/document/CImpotSourceState.h"

#include <algorithm>

#include "duzazore/core/Fract64Text.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "duzazore/document/ImpotTableNames.h"
#include "duzazore/core/TextUtil.h"

namespace {

// The bits SetMonthlyBase clears together; kRetroactive is left out, so it survives a change of
// base.
constexpr int32_t kAnnualOnly =
    CImpotTable::kAtYearEnd | CImpotTable::kWholeYearOnly | CImpotTable::kLastMonthCode;

}  // namespace

CImpotSourceState::CImpotSourceState(CImpotTableSlots& tables, bool acceptsChanges)
    : m_tables(tables)
    , m_acceptsChanges(acceptsChanges)
{
    const std::vector<int> slots = SortedSlots();
    m_selected = slots.empty() ? -1 : slots.front();
}

std::vector<int> CImpotSourceState::SortedSlots() const
{
    std::vector<int> slots;
    for (int slot = 0; slot < CImpotTableSlots::kSlots; ++slot) {
        if (m_tables.GetTable(slot))
            slots.push_back(slot);
    }
    // Slots enter in ascending order and the sort is stable, so names that differ only in case
    // keep their slot order and the list does not shuffle between calls.
    std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
        return UpperCopy(m_tables.GetTable(a)->GetName()) < UpperCopy(m_tables.GetTable(b)->GetName());
    });
    return slots;
}

std::string CImpotSourceState::GetCanton() const
{
    const CImpotTable* table = m_tables.GetTable(m_selected);
    return table ? CantonOf(table->GetName()) : std::string();
}

Fract64 CImpotSourceState::GetHours() const
{
    const CImpotTable* table = m_tables.GetTable(m_selected);
    return table ? table->GetHours() : Fract64();
}

void CImpotSourceState::ForEachTableOfCanton(const std::function<void(CImpotTable&)>& apply)
{
    if (!m_tables.GetTable(m_selected))
        return;
    const std::string canton = GetCanton();
    for (int slot : SortedSlots()) {
        CImpotTable* table = m_tables.GetTable(slot);
        if (CantonOf(table->GetName()) == canton)
            apply(*table);
    }
}

void CImpotSourceState::SetHours(const std::string& text)
{
    const Fract64 hours = TextToFract64(text);
    ForEachTableOfCanton([&](CImpotTable& table) { table.SetHours(hours); });
    m_changed = true;
}

int32_t CImpotSourceState::GetOptions() const
{
    const CImpotTable* table = m_tables.GetTable(m_selected);
    return table ? table->GetOptions() : CImpotTableSlots::kMissingOptions;
}

void CImpotSourceState::StoreOptions(int32_t options)
{
    ForEachTableOfCanton([&](CImpotTable& table) { table.SetOptions(options); });
    m_changed = true;
}

void CImpotSourceState::SetMonthlyBase(bool monthly)
{
    // With kAtYearEnd and kRetroactive set, going monthly leaves kMonthlyBase and kRetroactive.
    // Going back to annual clears only kMonthlyBase: kAtYearEnd is not restored.
    const int32_t options = GetOptions();
    StoreOptions(monthly ? (options | CImpotTable::kMonthlyBase) & ~kAnnualOnly
                         : options & ~CImpotTable::kMonthlyBase);
}

void CImpotSourceState::SetOption(int32_t bit, bool on)
{
    int32_t options = on ? GetOptions() | bit : GetOptions() & ~bit;
    // Tested on the new value, so setting kWholeYearOnly while kAtYearEnd is off has no effect
    // either.
    if (!(options & CImpotTable::kAtYearEnd))
        options &= ~CImpotTable::kWholeYearOnly;
    StoreOptions(options);
}

bool CImpotSourceState::OptionEnabled(int32_t bit) const
{
    const int32_t options = GetOptions();
    // Comes before the monthly test because this option applies to both bases.
    if (bit == CImpotTable::kRetroactive)
        return true;
    if (options & CImpotTable::kMonthlyBase)
        return false;
    return bit != CImpotTable::kWholeYearOnly || (options & CImpotTable::kAtYearEnd);
}

CImpotImport::Result CImpotSourceState::Import()
{
    CImpotImport import(m_tables);
    const CImpotImport::Result result = import.ImportImpotTables(m_acceptsChanges);
    m_changed = m_changed || result == CImpotImport::kImported;
    // The selection returns to the first name whatever the result, even after a cancelled import.
    const std::vector<int> slots = SortedSlots();
    m_selected = slots.empty() ? -1 : slots.front();
    return result;
}

bool CImpotSourceState::Delete()
{
    std::vector<int> slots = SortedSlots();
    const auto at = std::find(slots.begin(), slots.end(), m_selected);
    if (at == slots.end())
        return false;
    // The place must be taken before the deletion. With slots 4, 7, 2 in name order and 7
    // selected, the place is 1; the new list 4, 2 then selects 2. Deleting the last entry leaves
    // no selection.
    const size_t position = size_t(at - slots.begin());
    m_tables.DeleteImpotTable(m_selected);
    m_changed = true;
    slots = SortedSlots();
    m_selected = position < slots.size() ? slots[position] : -1;
    return true;
}
