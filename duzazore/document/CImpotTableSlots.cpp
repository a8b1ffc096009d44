#include "duzazore/document/CImpotTableSlots.h"

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/document/ImpotTableNames.h"

CImpotTable* CImpotTableSlots::GetTable(int slot) const
{
    return slot >= 0 && slot < kSlots ? m_tables[size_t(slot)].get() : nullptr;
}

int CImpotTableSlots::GetTableCount() const
{
    int count = 0;
    for (const auto& table : m_tables)
        count += table ? 1 : 0;
    return count;
}

int CImpotTableSlots::LookupImpotTariff(const Fract64& amount, int slot, Fract64& rate, Fract64& third,
                                        bool women) const
{
    rate = Fract64();
    third = Fract64();
    const CImpotTable* table = GetTable(slot);
    return table ? table->Lookup(amount, rate, third, women) : 0;
}

Fract64 CImpotTableSlots::GetImpotTableAmount(int n) const
{
    const CImpotTable* table = GetTable(n - 1);
    return table ? table->GetHours() : Fract64();
}

void CImpotTableSlots::SetImpotTableHours(const Fract64& hours, int n)
{
    if (CImpotTable* table = GetTable(n - 1))
        table->SetHours(hours);
}

int32_t CImpotTableSlots::GetImpotTableKind(int n) const
{
    const CImpotTable* table = GetTable(n - 1);
    return table ? table->GetOptions() : kMissingOptions;
}

void CImpotTableSlots::SetImpotTableKind(int n, int32_t options)
{
    if (CImpotTable* table = GetTable(n - 1))
        table->SetOptions(options);
}

bool CImpotTableSlots::GetImpotTableName(int slot, std::string& name) const
{
    const CImpotTable* table = GetTable(slot);
    name = table ? table->GetName() : std::string();
    return table != nullptr;
}

void CImpotTableSlots::DeleteImpotTable(int slot)
{
    if (slot >= 0 && slot < kSlots)
        m_tables[size_t(slot)].reset();
}

bool CImpotTableSlots::IsOldGenevaDefault(const Fract64& hours, const std::string& name)
{
    return name.starts_with("GE") && hours == Fract64(195);
}

Fract64 CImpotTableSlots::ImportedHours(const Fract64& hours, const std::string& name)
{
    const bool none = hours.IsNaN() || hours == Fract64(0);
    if (none || IsOldGenevaDefault(hours, name))
        return Fract64(180);
    return hours;
}

std::vector<std::string> CImpotTableSlots::BringOldGenevaHoursTo180()
{
    std::vector<std::string> changed;
    for (const auto& table : m_tables) {
        if (table && IsOldGenevaDefault(table->GetHours(), table->GetName())) {
            table->SetHours(Fract64(180));
            changed.push_back(table->GetName());
        }
    }
    return changed;
}

int CImpotTableSlots::FindOrCreateImpotTable(const std::string& name)
{
    for (int slot = 0; slot < kSlots; ++slot) {
        CImpotTable* table = m_tables[size_t(slot)].get();
        if (table && SameTableName(table->GetName(), name)) {
            table->SetHours(ImportedHours(table->GetHours(), name));
            return slot;
        }
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!m_tables[size_t(slot)]) {
            m_tables[size_t(slot)] = std::make_unique<CImpotTable>();
            m_tables[size_t(slot)]->SetHours(ImportedHours(Fract64(), name));
            return slot;
        }
    }
    return -1;
}

void CImpotTableSlots::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("SIMP", 1);
    int32_t count = kSlots;
    ar.XferIntAsShortValue(count, kSlots);
    // More slots than a document has is damage: the tables are not read.
    if (ar.Check(count >= 0 && count <= kSlots)) {
        for (int slot = 0; slot < count; ++slot) {
            std::unique_ptr<CImpotTable>& table = m_tables[size_t(slot)];
            uint16_t present = 0;
            ar.XferWordValue(present, ar.IsStoring() && table ? 1 : 0);
            if (!ar.IsStoring())
                table.reset(present == 1 ? new CImpotTable : nullptr);
            if (table)
                table->Serialize(ar);
        }
    }
    ar.EndChunk();
}

void CImpotTableSlots::ReadOldSlots(COldArchive& ar)
{
    const uint16_t count = ar.ReadWord();
    if (count > kSlots) {
        ar.Fail();
        return;
    }
    for (int slot = 0; slot < count && !ar.HasError(); ++slot) {
        const bool present = ar.ReadWord() != 0;
        std::unique_ptr<CImpotTable>& table = m_tables[size_t(slot)];
        table.reset(present ? new CImpotTable : nullptr);
        if (table && !table->ReadOldImpotTable(ar))
            table.reset();
    }
}
