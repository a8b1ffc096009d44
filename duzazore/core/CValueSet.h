#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "duzazore/core/CArenaArray.h"
#include "duzazore/core/CListReading.h"
#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CRubValuePool.h"
#include "duzazore/core/RubriqueDefs.h"
#include "gralm32/Fract64.h"

class CChunkArchive;
class CValueSetHost;
class CRubrique;
class CRubriqueTable;
class CStringPoolSaveScope;
struct CDateAspect;
struct CValueFormat;
struct DateDisplayRange;

// All stored values of one owner: the company, a group of employees or an
// employee. One value object (CRubValue) per salary item that has values,
// indexed by item number.
//
// Links: the following set of the same list (employees or groups), the
// company's set (none in the company set itself), the employee's group (set
// by AttachToGroup), and an owned backup copy made before a recalculation.
// The owner kind follows from the links: a group link makes an employee set,
// a company link alone a group set, neither the company set.
//
// Ownership: a set owns its value objects, its backup and every set after it
// in its list, so deleting the head of a list deletes the whole list.
class CValueSet {
public:
    static constexpr int kPeriods = 54;
    // Owner-kind scope bits of the items' modes word.
    static constexpr uint32_t kScopeEmployee = rub::kModeEmployes;
    static constexpr uint32_t kScopeGroup = rub::kModeGroupes;
    static constexpr uint32_t kScopeCompany = rub::kModeEntreprise;
    // Group reference of the default group "(non groupé)".
    static constexpr int kUngroupedReference = 300;
    // Flag of Calculate beside the kind mask: fields taken over from an older
    // document are not computed again.
    static constexpr int kCalcSkipSourced = 0x80;
    // Read mode of GetValue and GetText: the set's own value carried forward,
    // without the fall-backs to the group and the company.
    static constexpr int kOwnCarryForward = -2;

    CValueSet(CRubriqueTable* table, CValueSetHost* document, CValueSet* company);
    // An unlinked copy (CopyFrom with computed values).
    CValueSet(const CValueSet& source);
    CValueSet& operator=(const CValueSet&) = delete;
    // Deletes the value objects, the backup and the rest of the list.
    ~CValueSet();

    // Links, values and markers of the source; the next link is not copied.
    // The backup is replaced by a copy of the source's when it has one.
    void CopyFrom(const CValueSet& source, bool inputsOnly);
    // Deletes every value object; with a table the array is sized for it.
    void Clear(CRubriqueTable* table);
    // The value object of the field id's item number; created (for the given
    // item, else the table's item of that number) only when create is set.
    CRubValue* GetRubValue(rub::FieldId fieldId, bool create, CRubrique* item = nullptr);
    const CRubValue* GetRubValue(rub::FieldId fieldId) const;
    // Entered values of the value objects present in both sets.
    void CopyInputsFrom(const CValueSet& source);

    // ---- lists
    // Inserts this set (in no list) at the head, or at the end when asked and
    // the list is not empty; answers the former head or the former last set.
    // The list then owns it: the head holder owns the head, each set the
    // set after it.
    CValueSet* LinkInto(CValueSet*& head, bool atEnd);
    // Takes this set out of the list; it then has no next set, and the caller
    // owns it.
    void UnlinkFrom(CValueSet*& head);
    // Takes the sets the test chooses out of the list and deletes them, in one
    // pass; the others keep their order. Answers how many went.
    static int RemoveFromList(CValueSet*& head, const std::function<bool(const CValueSet&)>& chosen);
    static CValueSet* GetNext(const CValueSet* set) { return set ? set->m_next.get() : nullptr; }
    CValueSet* GetNext() const { return m_next.get(); }
    CValueSet* GetGroupSet() const { return m_group; }
    CValueSet* GetCompanySet() const { return m_company; }
    CValueSet* GetBackup() const { return m_backup.get(); }
    CRubriqueTable* GetTable() const { return m_table; }
    CValueSetHost* GetDocument() const { return m_document; }
    // The n-th set after the head (the head for n <= 0), null past the end.
    static CValueSet* GetAt(CValueSet* head, int n);
    static int GetListCount(const CValueSet* head);
    // Orders the list by the texts of three keys (key3 only when above 0),
    // then by entry date; answers the current set's new position or -1.
    static int SortList(CValueSet*& head, const CValueSet* current, rub::FieldId key1, rub::FieldId key2,
                        rub::FieldId key3);
    // Links an employee to the group whose reference equals its own, else to
    // the last group of the default reference, else to the first group. The
    // backup gets the same link.
    void AttachToGroup(CValueSet* groupList);
    // Every set of the list, as just read, each by AttachToGroup.
    static void AttachListToGroups(CValueSet* list, CValueSet* groupList);
    // The same; with recalculate, the chosen group's global values are then
    // computed and the result of that calculation answered (TRUE otherwise).
    int AttachToGroup(CValueSet* groupList, bool recalculate);
    // Carries every set of the list into a new year: the set's values move
    // to a backup copy, the set is emptied, its global values are computed
    // and the item table takes over from the backup what the owners of the
    // scope mask keep from one year to the next. Unless keepBackup, the
    // backup then goes.
    // lastPeriod is the closing year's last period, whose values are in
    // force when it ends. The new year has no salary yet.
    static void ReopenList(CValueSet* head, uint32_t scopeMask, bool keepBackup, int lastPeriod);
    // Rebinds the value objects of this set, the sets after it and all their
    // backups to the items of the same numbers in the table; values of items
    // that no longer exist are deleted.
    void RebindToTable(CRubriqueTable* table);

    // ---- salary markers (periods 0 to 53)
    void MarkSalary(int period);
    // A salary made before a company or group value it reads changed, and
    // not made again since: every value of the period made stale while the
    // salary is not blocked (InvalidatePeriod of any field) takes the mark
    // away, since the salary is then computed anew.
    void MarkSalaryStale(int period);
    bool IsSalaryStale(int period) const
    {
        return HasSalary(period) && m_salary[size_t(period)] == kStaleSalary;
    }
    // TRUE only for an employee set whose marker of the period is set.
    bool HasSalary(int period) const
    {
        return m_company != nullptr && m_group != nullptr && period >= 0 && period < kPeriods &&
               m_salary[size_t(period)] > 0;
    }
    // With kind mask bit 2: the marker goes and the salary lock (special field
    // 34) is set to 0; then the value objects clear the period for the kinds
    // of the mask.
    void ClearSalary(int period, int kindMask);
    // The period after the last one with a salary (below 54); without any, the
    // last period with an entry of the field; -1 otherwise.
    int GetNextSalaryPeriod(rub::FieldId fieldId) const;
    // The period whose entry of the set's own field a read for the period
    // takes (CRubValue::EnteredPeriodRead); -1 for the year's value.
    int GetEnteredPeriodRead(rub::FieldId fieldId, int period) const;
    // The entry of a month-to-month series that a salary made after the
    // period takes on: the latest one back from the period over the months
    // without a salary, down to the last month with one, whose lack of an
    // entry means the value was taken out of that salary. Empty for none.
    Fract64 CarriedEntry(const CValueSeries& series, int period) const;

    // ---- period calculation
    // Whether the salary lock holds, and whether a model update limits the
    // calculation to what it changed.
    enum class CalcMode { RespectLock = 0, IgnoreLock = 1, Everything = 2 };
    // Whether the data values a period used are fixed into it at the end.
    enum class FinalPass { Fix, Skip };
    // Computes the period: flags holds the kind mask (1, 2, 4, 8) and
    // kCalcSkipSourced. The company's and the group's values are taken over
    // (not after a model update unless the mode is Everything), month-to-month
    // allowances and deductions carried into a period getting its salary,
    // calculations repeated until nothing more can be computed, and the
    // carried and global data values fixed into the period when asked. TRUE
    // when every calculation succeeded or the period is locked.
    int Calculate(int period, int flags, CalcMode mode, FinalPass finalPass);
    // The global values (period -1) invalidated and computed again, the lock
    // ignored: of every item, or of these items (sorted by number, closed
    // under what their calculations read: CRubriqueTable::FindYearlyInputs),
    // which end as computing every item leaves them. While a model update
    // is pending the whole calculation runs.
    int RecalculateGlobals(const std::vector<CRubrique*>* items = nullptr);

    // ---- stored values
    // Reads a value of the set: special fields resolved, kinds other than
    // Donnée empty (code 1) for periods without salary unless the mode is below
    // -1 or reads the entered value only, the item's scope applied, then the owner's stored value and, for
    // modes >= -1, the fall-backs to the group and the company (code 3 for a
    // value taken from them).
    int GetValue(Fract64& out, rub::FieldId fieldId, int period, int mode, bool negate = false) const;
    // Conditions and lists, and every field of a "Temporaire" item, are
    // computed by their calculation on every read (code 1). For texts the
    // field under computation is context, or the field itself when 0.
    int GetText(std::string& out, rub::FieldId fieldId, int period, int mode, rub::FieldId context = 0) const;
    // Writes a value (creating the value object); an entered change (mode 0)
    // invalidates the period's calculations.
    int SetValue(const Fract64& value, rub::FieldId fieldId, int period, int mode);
    int SetText(std::string_view text, rub::FieldId fieldId, int period, int mode);
    // Unless ignoreLock, nothing when the salary lock of the period reads 1;
    // otherwise every value object invalidates the period.
    void InvalidatePeriod(int period, rub::FieldId changedField, bool ignoreLock);
    // The items a model update reaches make their reached sub-fields stale.
    void InvalidateUpdated(int period);
    int DeleteFieldData(rub::FieldId fieldId);
    int IsValueUpToDate(rub::FieldId fieldId, int period) const;
    // While a model update's computation runs: what it does not reach is up
    // to date (CRubrique::IsKeptByUpdate).
    bool IsUpdateOnly() const { return m_updateOnly; }
    // The series' own read: 3 when the item has no value object, -1 for a
    // sub-field outside 1 to 5.
    int GetValueDirect(Fract64& out, rub::FieldId fieldId, int period, int mode) const;
    // The value object whose identifier is the first 8 characters of the
    // reference; fieldId gets the sub-field of its 9th character.
    CRubValue* FindRubValueByRef(const std::string& ref, rub::FieldId& fieldId) const;
    // Reads and writes by reference (item identifier and sub-field digit):
    // -1 and an empty value when the reference names no value object of the
    // set; a write then does nothing.
    int GetValueByRef(Fract64& out, const std::string& ref, int period, int mode) const;
    int SetValueByRef(const Fract64& value, const std::string& ref, int period, int mode);
    // TRUE for a Déterminant or Quantité not entered itself while the item's
    // Valeur is used and entered for the period without being an input of
    // that sub-field's calculation.
    bool IsAmountEntered(rub::FieldId fieldId, int period) const;
    // The text of a presentation cell for a field reference: texts and lists
    // of data items and the sex and language fields as texts (1 when entered
    // for the period), yes/no items as "X" or " " (1), other values through
    // the item's FormatValue with the cell's date aspect, format and date
    // range (its answer). 0 when the reference names no item.
    int GetDisplayText(std::string& out, const std::string& ref, int period, int mode,
                       const CDateAspect* aspect, const CValueFormat* format, const DateDisplayRange* range,
                       int language) const;

    // ---- value entry
    // The text of an entry field: texts as stored, dates by the default date
    // format, numbers by the sub-field's unit; with markEntered, "* " before
    // the period's entered value (or the global value of period -1). Answers
    // the read's code.
    int GetEditText(std::string& out, rub::FieldId fieldId, int period, int mode, bool markEntered) const;
    // The text of a value in the report of a salary's changes: the entry
    // field's, a number rounded to the decimals its field takes when typed,
    // so that a yearly amount worked out from a month shows its cents.
    int GetReportText(std::string& out, rub::FieldId fieldId, int period, int mode, bool markEntered) const;
    int GetEditTextByRef(std::string& out, const std::string& ref, int period, int mode,
                         bool markEntered) const;
    // Stores typed text: numbers (h:mm read as hours), texts, dates completed
    // with the document's year, the sign of a "Négatif" item; with check, the
    // checks of the identity fields follow; an entered write (mode 0) is also
    // given to the group or the company for items entered there. A number
    // typed by the clerk (typed) is read whole, with a decimal comma, and
    // refused with a message when it makes no single number or has more
    // decimals than the field shows. 1 when a message was shown.
    int SetFromText(const std::string& text, rub::FieldId fieldId, int period, int mode, bool check,
                    bool typed = false);
    int SetFromTextByRef(const std::string& text, const std::string& ref, int period, int mode);
    // True when the date typed for the entry or exit date (special) lies on
    // the wrong side of the other one already stored.
    bool ExitBeforeEntry(int special, int32_t day, int period) const;
    // After an input of an identity field (surname, sex, old AVS number, birth
    // date, 13-digit AVS number): verifies it and derives the dependent
    // fields. 1 when a message was shown.
    int CheckSpecialField(const CRubrique& item, int period);
    int CheckSpecialFieldByNumber(int itemNumber, int period);

    // ---- storage
    // Reports the texts of this set and its backups (saving a document).
    void CollectTexts(CStringPoolSaveScope& scope) const;
    static void CollectListTexts(const CValueSet* head, CStringPoolSaveScope& scope);
    // Chunk "LVAL" version 6 (one set, with its backup).
    void Serialize(CChunkArchive& ar, CRubriqueTable* table, CValueSetHost* document, CValueSet* company);
    // Chunk "LEMP" version 3 (a list); reading appends the sets read.
    static void SerializeList(CChunkArchive& ar, CValueSet*& head, CRubriqueTable* table,
                              CValueSetHost* document, CValueSet* company);

    int16_t GetSalaryMarker(int period) const;

    // Asks the memory for the value objects of these item numbers, or, once
    // they are there, for all their series' data: a computation that follows
    // finds them there, or finds them sooner.
    void PrefetchValues(const std::vector<uint16_t>& numbers, bool data) const;

private:
    uint32_t OwnerScope() const;
    // GetEditText's text; typedDecimals rounds a number to what its field
    // takes when typed.
    int EditText(std::string& out, rub::FieldId fieldId, int period, int mode, bool markEntered,
                 bool typedDecimals) const;
    // ---- steps of Calculate
    // The items a calculation visits: after a model update (reach), those it
    // reaches (CRubriqueTable::GetUpdateReach), for the yearly values of a
    // reading those it uses, otherwise all.
    using Reach = const std::vector<CRubrique*>*;
    // Every item visited gets its value object; false when one cannot. After
    // a model update made gets the numbers of the objects created.
    bool CreateValueObjects(Reach reach, std::vector<size_t>& made);
    // The objects of these numbers go again when they hold nothing.
    void DropEmptyValueObjects(const std::vector<size_t>& numbers);
    int CalculateObjects(int period, int flags, CalcMode mode, FinalPass finalPass, Reach reach);
    // The set's own value of a special field for the period (no group or
    // company value); nothing when the table has no such field.
    std::optional<Fract64> OwnValue(int special, int period) const;
    // The sex the calculations run for: an empty sex counts as 1, no sex
    // field as 0.
    int OwnSex(int period) const;
    bool IsLocked(int period) const;
    // The item's value object, null when it has none.
    CRubValue* ValueObjectOf(const CRubrique& item);
    // Asks the processor for the items' value objects, then for their value
    // blocks, before they are visited: they lie apart in memory, and their
    // loads overlap instead of following one another (a print job visits
    // its items for every employee).
    void PrefetchValueObjects(const std::vector<CRubrique*>& items);
    void TakeOverParents(int period, Reach items);
    // The month-to-month allowances and deductions not entered for this
    // month are entered as the last month with a salary left them
    // (CarriedEntry).
    void CarryMonthToMonth(int period);
    // Passes over the items visited until nothing fails (true) or a pass
    // evaluates nothing more; after a model update (m_updateOnly) only the
    // sub-fields it reaches.
    bool RunPasses(int period, int kinds, int sex, Reach items);
    // The data values the period used (carried forward or global) are fixed
    // into it; fields "Fixée" only when the salary was marked before.
    void FixCarriedData(int period, bool markedNow, Reach reach);
    // One item's part, with reachedOnly only its sub-fields a model update
    // reaches.
    void FixCarriedItem(CRubrique& item, int period, bool markedNow, bool reachedOnly);
    // Special fields that the document answers: 1 with out set when answered.
    bool AnswerSpecialValue(Fract64& out, int special, int k) const;
    // The texts of special fields given by their number (sex, languages,
    // nationality, class, insurance funds, tax table): 1 with the read's code
    // in code when answered.
    bool AnswerSpecialText(std::string& out, int& code, const CRubValue& value, rub::FieldId id, int special,
                           int period, int mode) const;
    int ProcessedYear() const;
    // True for the fields whose value is computed on every read: every field
    // of a "Temporaire" item; the condition and list fields (text reads: all
    // but "Caché selon calcul").
    static bool IsComputedOnRead(const CRubrique& item, int k, bool forText);
    // Evaluates the field's calculation for this set and the period (forced,
    // with the set's sex); a failure gives the empty number.
    void EvaluateOnRead(const CRubrique& item, rub::FieldId id, int period, rub::FieldId context,
                        Fract64& number, std::string& text) const;
    CValueSet* Parent() const;
    rub::FieldId Resolve(rub::FieldId fieldId) const
    {
        return rub::IsSpecialField(fieldId) ? ResolveSpecial(fieldId) : fieldId;
    }
    rub::FieldId ResolveSpecial(rub::FieldId fieldId) const;
    // The item of a resolved field id, or null when there is none.
    CRubrique* ItemOf(rub::FieldId resolved) const;
    void SizeForTable();
    // The size of the value array that holds every item of the table.
    static size_t SlotsFor(const CRubriqueTable* table);
    // Reading sizes the value array to slots (SlotsFor the table); a list's
    // reading names the items and makes room for the values at once.
    void SerializeSet(CChunkArchive& ar, CRubriqueTable* table, CValueSetHost* document, CValueSet* company,
                      int depth, size_t slots, CListReading* reading = nullptr);

    // Before the value objects, which it holds, so that it goes after them.
    CRubValuePool m_pool;
    std::vector<CRubValuePool::Ptr, CArenaArray<CRubValuePool::Ptr>> m_values;
    // The rest of the list; the head belongs to whoever holds the list.
    std::unique_ptr<CValueSet> m_next;
    std::unique_ptr<CValueSet> m_backup;
    CRubriqueTable* m_table;
    CValueSet* m_company;
    CValueSet* m_group = nullptr;
    // The marker of a salary made (1), or made before a value it reads
    // changed (kStaleSalary).
    static constexpr int16_t kStaleSalary = 2;
    std::array<int16_t, kPeriods> m_salary{};
    CValueSetHost* m_document;
    // While a calculation computes only what a model update reaches, the
    // fields it does not reach count as current.
    bool m_updateOnly = false;
};
