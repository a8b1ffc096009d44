#pragma once
// The withholding-tax tariff tables of a document: 200 slots, each empty or
// holding one table. Look-ups and names number the slots 0 to 199; hours
// and options number them 1 to 200, as the calculation keywords do.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "duzazore/document/CImpotTable.h"

class CChunkArchive;
class COldArchive;

class CImpotTableSlots {
public:
    static constexpr int kSlots = 200;
    // Options of a missing table: monthly base.
    static constexpr int32_t kMissingOptions = CImpotTable::kMonthlyBase;

    // The table of a slot, null when the slot is empty or out of range.
    CImpotTable* GetTable(int slot) const;
    int GetTableCount() const;

    // Rate and third amount of the slot's table for the amount; 0 (and both
    // outputs 0) for an empty slot or one out of range.
    int LookupImpotTariff(const Fract64& amount, int slot, Fract64& rate, Fract64& third, bool women) const;
    // Hours of table n (1 to 200); 0 when there is none.
    Fract64 GetImpotTableAmount(int n) const;
    void SetImpotTableHours(const Fract64& hours, int n);
    // Options of table n (1 to 200); kMissingOptions when there is none.
    int32_t GetImpotTableKind(int n) const;
    void SetImpotTableKind(int n, int32_t options);
    // The slot's table name and true; empty and false when there is none.
    bool GetImpotTableName(int slot, std::string& name) const;
    void DeleteImpotTable(int slot);
    // The slot of the table of that name (years aside), else a new table in
    // the first empty slot; -1 when every slot is in use. The table's hours
    // become ImportedHours' figure.
    int FindOrCreateImpotTable(const std::string& name);
    // The determining hours a month that a table a file brings keeps: an
    // hourly wage's rate is read on 180 hours a month in every canton, so
    // none (or 0) and Geneva's 195 of old give 180; any other figure is the
    // clerk's and stays.
    static Fract64 ImportedHours(const Fract64& hours, const std::string& name);
    // A file saved before keeps Geneva's 195 of old where no file was
    // imported since: those tables get 180, as an import gives them; the
    // names of the tables changed.
    std::vector<std::string> BringOldGenevaHoursTo180();

    // Chunk "SIMP": the slot count, then per slot a flag and the table.
    void Serialize(CChunkArchive& ar);
    // The tables of an older document: a slot count (at most 200, else the
    // archive is in error) and per slot a flag; each slot is emptied and a
    // flagged one gets the table read.
    void ReadOldSlots(COldArchive& ar);

private:
    // The 195 hours an older import gave every Geneva table.
    static bool IsOldGenevaDefault(const Fract64& hours, const std::string& name);

    std::array<std::unique_ptr<CImpotTable>, kSlots> m_tables;
};
