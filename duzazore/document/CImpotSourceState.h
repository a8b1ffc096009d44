#pragma once
// The rules of dialog 146, which shows the withholding-tax tables ("Table
// d'imposition à la source"): the tables by name, the selected one, and the
// hours and options, which belong to a canton: a change is stored into every
// table of the selected table's canton. The dialog edits the document's
// tables directly and only shows what this class decides; it remembers
// whether anything changed, so that the document is marked modified.
#include <functional>
#include <string>
#include <vector>

#include "duzazore/document/CImpotImport.h"
#include "gralm32/Fract64.h"
#include "platform/DialogState.h"

class CImpotTableSlots;

class CImpotSourceState : public platform::DialogState {
public:
    static constexpr int kTemplate = 146;
    static constexpr int kList = 1003;
    static constexpr int kHours = 260;
    static constexpr int kCantonFrame = 1215;  // "Pour le canton de %1"
    static constexpr int kMonthly = 400;
    static constexpr int kAnnual = 401;
    static constexpr int kRetroactive = 901;
    static constexpr int kAtYearEnd = 903;
    static constexpr int kWholeYearOnly = 904;
    static constexpr int kLastMonthCode = 905;
    static constexpr int kAdd = 1025;
    static constexpr int kRemove = 1026;

    // acceptsChanges: whether an import may replace tables.
    explicit CImpotSourceState(CImpotTableSlots& tables, bool acceptsChanges = true);

    const CImpotTableSlots& Tables() const { return m_tables; }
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
    CImpotImport::Result Import();
    // Deletes the selected table and selects the one now at its place in
    // the list, or none; false without a selection.
    bool Delete();
    // Whether hours, options or tables changed.
    bool IsChanged() const { return m_changed; }

private:
    void ForEachTableOfCanton(const std::function<void(CImpotTable&)>& apply);
    void StoreOptions(int32_t options);

    CImpotTableSlots& m_tables;
    bool m_acceptsChanges;
    int m_selected = -1;
    bool m_changed = false;
};
