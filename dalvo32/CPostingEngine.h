#pragma once
// The state of one posting operation behind a CDalvo32: the ten target
// accounting files with their plans, the entries written and read, their
// multiple entries, and the sorting and grouping that hands them over to
// the accounting program.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dalvo32/CGroupingRules.h"
#include "dalvo32/CPostingEntry.h"
#include "dalvo32/CTargetSlot.h"

namespace dalvo {

constexpr int kSlotCount = 10;

// Status codes.
constexpr int kDone = 0;
constexpr int kFileFailure = 1;
constexpr int kBadDate = 3;
constexpr int kCancelled = 7;
constexpr int kNothingNew = 1000;

// Entry errors.
constexpr int kNoCounterpart = 1002;
constexpr int kUnbalanced = 1003;
constexpr int kBothAccountsUnknown = 1004;
constexpr int kDateIncorrect = 1006;
constexpr int kDatesDiffer = 1007;
constexpr int kSameAccount = 1009;
constexpr int kNoAmount = 1010;
constexpr int kSecondCounterpart = 1011;
constexpr int kCreditUnknown = 1012;
constexpr int kDebitUnknown = 1013;
constexpr int kOutsideTolerance = 1014;
constexpr int kCreditForbidden = 1015;
constexpr int kDebitForbidden = 1016;
constexpr int kTargetBlocked = 1017;
constexpr int kAnalyticUnknown = 1018;

constexpr int kPayrollKind = 2;

// The texts of one Write, with the numeric date.
struct PostingLine {
    Day date = 0;
    std::string debit, credit, piece, label, amount, vat, currency, analytic, period;
    int multiple = 0;
    uint32_t key1 = 0;
    uint16_t key2 = 0;
    const int16_t* codes = nullptr;
    int codeCount = 0;
};

class CPostingEngine {
public:
    CPostingEngine();

    int Status() const { return m_status; }
    // The source kind (its low four bits name the source program).
    void SetKind(int kind) { m_kind = kind & 15; }
    int Kind() const { return m_kind; }
    void SetBackupPath(const std::string& path) { m_backupPath = path; }
    const std::string& BackupPath() const { return m_backupPath; }
    int32_t NextSeries() const { return m_nextSeries; }
    // The date confirmed for the payroll's handed-over entries.
    void SetPostingDate(Day date) { m_postingDate = date; }

    CTargetSlot& Slot(int i) { return m_slots[size_t(i)]; }
    const CTargetSlot& Slot(int i) const { return m_slots[size_t(i)]; }
    // The first slot whose period holds the date; -1 when none does.
    int SlotOfDate(Day date) const;
    // The slot that entries of a key go to (slot 0 for an unknown key).
    int SlotOfKey(int32_t key) const;
    // Moves the slots down and asks for the accounting file of the date in
    // slot 0; kCancelled puts the slots back.
    int AddSlotInFront(Day date);
    // Makes sure a slot has an accounting file: asks the user which file
    // covers the date (message 2006/2008/2010, dialog 174).
    int FindFile(int slot, Day date, int messageId, bool fileMissing, bool acceptMissing);
    // Reloads the plan of every defined slot that takes postings.
    void ResetPlans();

    // One posting entry checked against the plan of the slot of its date;
    // 0, or kCancelled once an earlier question was cancelled.
    int Write(const PostingLine& line);
    // The text date did not read: the entry just written gets 1006.
    void MarkLastEntry(int error);
    // At Check: closes an open explicit multiple entry; an open automatic
    // one gets 1002.
    void CloseMultipleEntry();
    const std::vector<std::unique_ptr<CPostingEntry>>& Pending() const { return m_pending; }
    bool HasVat() const { return m_hasVat; }
    bool HasCurrency() const { return m_hasCurrency; }
    bool HasAnalytic() const { return m_hasAnalytic; }
    bool HasPeriod() const { return m_hasPeriod; }
    Amount RunningTotal() const { return m_runningTotal; }

    // The next usable node of a section over the plans of all slots: true
    // with the node, false at the end (the next call starts again). With no
    // slot known and ask not negative, first asks for the file of today.
    bool NextPlanNode(int section, int ask, const CPlanNode*& node);

    CGroupingRules& Grouping() { return m_grouping; }
    // Orders the pending entries: by series, then by the sort keys.
    void Sort();
    const std::vector<CPostingEntry*>& Sorted() const { return m_sorted; }
    // Builds the slot's list of grouped entries for the series.
    void HandOver(int slot, int32_t series);

private:
    struct OpenEntry {
        bool open = false;
        bool explicitFlag = false;
        bool debitSide = false;
        int32_t number = 0;
        Day date = 0;
        Amount sum = 0;
        CPostingEntry* last = nullptr;
        CPostingEntry* counterpart = nullptr;
    };

    int TargetSlot(Day date, int& error);
    void CheckAccounts(const CTargetSlot& slot, std::string& debit, std::string& credit, int& error) const;
    void ReadVat(const std::string& text, CPostingEntry& entry) const;
    void ReadCurrency(const std::string& text, CPostingEntry& entry) const;
    // The amount, or a counterpart: "..." (computed) or "amount+/-tolerance".
    void ReadAmountText(const std::string& text, CPostingEntry& entry, bool& counterpart, int& error);
    void JoinExplicit(CPostingEntry& entry, bool counterpart, int& error);
    void JoinAutomatic(CPostingEntry& entry, bool counterpart, int& error);
    void CloseAutomatic(CPostingEntry& closing, bool counterpart, int& error);
    void CloseExplicit();
    void SetError(CPostingEntry& entry, int error);
    void Propagate(CPostingEntry& entry);
    void ResetPropagation();
    void Accumulate(Amount& total, Amount value, int& error);

    void AddGroupedCopy(std::vector<std::unique_ptr<CPostingEntry>>& work, const CPostingEntry& entry,
                        int32_t series);
    void PlaceOneSided(std::vector<std::unique_ptr<CPostingEntry>>& fresh,
                       std::unique_ptr<CPostingEntry> copy);
    void InsertCounterparts(int slot, std::vector<std::unique_ptr<CPostingEntry>>& fresh, int32_t series);
    std::unique_ptr<CPostingEntry> CounterpartLine(int slot, const CPostingEntry& first, Amount sum,
                                                   bool creditSide, int32_t series);
    void Compact(std::vector<std::unique_ptr<CPostingEntry>>& fresh) const;

    int m_status = kNothingNew;
    int m_kind = 0;
    int32_t m_entriesWritten = 0;
    int32_t m_nextSeries = 1;
    int32_t m_uniqueCounter = 1;
    bool m_explicitMultiples = true;
    std::array<CTargetSlot, kSlotCount> m_slots;
    CGroupingRules m_grouping;
    std::vector<std::unique_ptr<CPostingEntry>> m_pending;
    std::vector<CPostingEntry*> m_sorted;
    std::string m_backupPath;
    Day m_postingDate = 0;

    // Multiple entries.
    int m_previousMultiple = 0;
    Day m_previousDate = 0;
    int32_t m_groupCounter = 0;
    OpenEntry m_open;
    Amount m_tolerance = 0;
    bool m_toleranceSet = false;
    Amount m_runningTotal = 0;
    bool m_hasVat = false, m_hasCurrency = false, m_hasAnalytic = false, m_hasPeriod = false;

    // Counterpart propagation.
    Amount m_balance = 0;
    int32_t m_debitRun = 0;
    int32_t m_creditRun = 0;
    CPostingEntry* m_lastAppended = nullptr;

    // Plan enumeration.
    int m_planSlot = -1;
    size_t m_planNode = 0;
};

}  // namespace dalvo
