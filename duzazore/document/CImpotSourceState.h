#pragma once
// The rules of the dialog that shows the withholding-tax tables ("Table
// d'imposition à la source"): the tables by name, the selected one, and the
// hours and options, which belong to a canton: a change is stored into every
// table of the selected table's canton. The dialog edits the document's
// tables directly and only shows what this class decides.
#include <functional>
#include <string>
#include <vector>

#include "duzazore/document/CImpotImport.h"
#include "gralm32/Fract64.h"

class CImpotTableSlots;

class CImpotSourceState {
public:
    explicit CImpotSourceState(CImpotTableSlots& tables);

    // The slots of all tables, by name (ignoring case).
    std::vector<int> SortedSlots() const;
    // The selected slot, -1 for none.
    int GetSelected() const { return m_selected; }
    void Select(int slot) { m_selected = slot; }
    // The first two characters of the selected table's name, trimmed.
    std::string GetCanton() const;

    Fract64 GetHours() const;
    // The typed hours (a text without digits gives the empty value), stored
    // into every table of the canton.
    void SetHours(const std::string& text);

    int32_t GetOptions() const;
    // Monthly base clears the options that only the annual base has.
    void SetMonthlyBase(bool monthly);
    // One of the option bits kAtYearEnd, kWholeYearOnly, kRetroactive,
    // kLastMonthCode; clearing kAtYearEnd clears kWholeYearOnly.
    void SetOption(int32_t bit, bool on);
    // Whether the check box of an option bit can be changed.
    bool OptionEnabled(int32_t bit) const;

    // Runs the import, then selects the first table.
    CImpotImport::Result Import(bool acceptsChanges);
    // Deletes the selected table and selects the one now at its place in
    // the list, or none; false without a selection.
    bool Delete();

private:
    void ForEachTableOfCanton(const std::function<void(CImpotTable&)>& apply);
    void StoreOptions(int32_t options);

    CImpotTableSlots& m_tables;
    int m_selected = -1;
};
