#pragma once
// The state of one posting operation behind a CDalvo32: the ten target
// accounting files with their plans, the entries written and read, their
// multiple entries, and the sorting and grouping that hands them over to
// the accounting program.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dalvo32/CGroupingRules.h"
#include "dalvo32/CPostingEntry.h"
#include "dalvo32/CTargetSlot.h"
#include "dalvo32/DisplayRow.h"
#include "dalvo32/ExchangeFormat.h"
#include "platform/FileLock.h"

namespace dalvo {

class CComptaFileState;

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
    // The slot's accounting file was never made: it has no index, and its
    // folder is there.
    bool NotMadeYet(const CTargetSlot& slot) const;
    // Reloads the plan of every defined slot that takes postings.
    void ResetPlans();

    // One posting entry checked against the plan of the slot of its date;
    // 0, or kCancelled once an earlier question was cancelled. After a file
    // failure told to the user, nothing more is taken.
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
    // Builds the slot's list of grouped entries for the series (again when
    // it was built before).
    void HandOver(int slot, int32_t series);

    // Opens the exchange files of the document path for the source kind
    // (creating a missing main file), reads their state and the plans, and
    // brings the file's last series down to the caller's number when given.
    int File(const std::string& path, int kind, int32_t* last);
    // Closes the entries written into a new series after dialog 178 and
    // writes the files: 0 with last set to the series; 1, 7 or 8.
    int Check(int32_t& last, Day date);
    // File for a document being opened, saved or backed up: a missing file
    // is not created (1); a file whose last series differs from the
    // caller's is brought in line (after dialog 184 or 189) and rewritten.
    int Control(const std::string& path, int kind, int32_t* last);
    // Shows dialog 181 on a series of the exchange file that the accounting
    // index beside the path names (its older section of the kind), read
    // without creating or rewriting any file: 0; 1 when the index is
    // missing; -1 when it names no such series; or File's failure.
    int Visualise(int kind, int32_t series, const std::string& path);
    // Takes back the last series (which must be series); 0 or -1.
    int UndoSeries(int32_t series);
    // Asks which series to take back (dialog 186): 0, 7, or -1 when last is
    // not the file's last series.
    int UndoList(int32_t last);
    // Takes back the last series (and those chosen by UndoList) and writes
    // the files; last receives the new last series. 0, 1 or -1.
    int UndoLast(int32_t& last);
    // The entries of a series (and of the series taken back), from the last
    // written to the first; false at the end, and the next call starts
    // again.
    bool ReadEntry(int32_t series, const CPostingEntry*& entry);
    // The accounting file of slot 0-9, or the per-target exchange file of
    // slot -1 to -10; 0 (name empty) for an empty slot or one that shares
    // its exchange file, else 1 with its period and blocked flag.
    int ComptaFile(int slot, std::string& name, Day& from, Day& to, int& blocked) const;

    // The exchange files. The main exchange file's path names the others.
    void SetExchangePath(const std::string& path) { m_exchangePath = path; }
    const std::string& ExchangePath() const { return m_exchangePath; }
    // Reads a main exchange file (its header; the format before "#DALVO"
    // too) or a per-target file (its entries, which go to the slot of the
    // key). False when a number read cannot be counted on from: the file
    // is damaged.
    bool ReadExchange(const std::string& text, bool mainFile, int32_t targetKey = 0);
    // The slot's handed-over entries that files before version 3 kept in
    // the accounting index (its older sections naming this exchange file).
    void ReadOldSections(int slot, const std::string& index);
    // Keeps the series part of a per-target file read, when this version
    // wrote it, to be written again instead of formatted again; false when
    // it was not kept. Unparsed, its entries are parsed when first needed.
    bool KeepReadTarget(int slot, std::string&& text, bool parsed = true);
    // Parses the entries of the per-target files kept unparsed, as File
    // would have read them, before the entries written since.
    void ReadKeptSeries();
    // Writes the main file (its header only unless whole) and with whole the
    // per-target files and accounting indexes, with next as last series;
    // false (message 1005, status 1) when a file could not be written, and
    // then no file was changed.
    bool WriteState(bool whole, int32_t next);
    std::string MainFileText(int32_t next) const;
    // The per-target file of a slot: the text read for the series it held,
    // as long as nothing of them changed, followed by the series added; with
    // whole, or once they changed, every series formatted again.
    std::string TargetFileText(int slot, int32_t next, bool whole = false);
    // A file to write: its text, then the series kept as read (a part of
    // a text that outlives the write) and the text after them.
    struct FileText {
        std::string path;
        std::string text;
        std::string_view kept = {};
        std::string tail = {};
    };
    // Entry lines formatted into per-target files since File.
    int32_t TargetLinesFormatted() const { return m_targetLinesFormatted; }
    // How long an operation waits for the index lock another program holds.
    static void SetLockWait(int milliseconds) { s_lockWait = milliseconds; }
    // The accounting index of a slot after this source's section replaced
    // its old one in the old text (or only left it, without withOwn).
    std::string IndexText(int slot, const std::string& old, bool withOwn = true) const;
    // The per-target exchange file as this source's section of the index
    // names it.
    std::string IndexedExchangeName(const CTargetSlot& slot) const;
    // The per-target exchange files hold the series the files record: the
    // file of a slot whose index has this source's section exists under the
    // name the section gives, a section naming the file gives the slot's key
    // and source id, and a main file with series has a per-target file.
    // Else message 1005 naming the file (and the index's line), and false.
    bool PerTargetFilesFound();
    // The per-target files read hold the last series the main file counts.
    bool SeriesReached() const;
    // Points a slot at another accounting file: 1 when the file and its plan
    // were found (from and to receive its period), else 0 (message 2018
    // when the file does not exist).
    int SetComptaFile(int slot, const std::string& name, Day& from, Day& to, int blocked);
    // The per-target exchange file of a slot when it names none: the main
    // path with the slot's period before its extension.
    std::string DefaultExchangeName(const CTargetSlot& slot) const;
    // The folder beside the exchange file into which the package of a
    // remote accounting file is unpacked: the exchange path without its
    // last ".".
    std::string WorkFolder() const;
    // The accounting index a slot writes: beside its accounting file, or
    // for a remote one beside the exchange file under the target's name.
    std::string IndexPath(const CTargetSlot& slot) const;
    bool HasRemoteTarget() const;
    // Packs the exchange files of the remote accounting file and delivers
    // the package the way the user chooses (dialog 261) with the message
    // (1101 naming the files when 0).
    void RemoteStep(int messageId, const std::string& files = std::string());
    // A fresh id of this source in the slot's accounting index.
    int32_t SourceId(int slot) const;
    void SetTitle(int32_t series, const std::string& title) { m_titles[series] = title; }
    std::string Title(int32_t series) const;
    // The rows of the entries a filter chooses: an entry is shown when its
    // series lies in the range and it has an error or its date lies in the
    // range; a heading row before each series, an error row after each
    // entry that has one.
    std::vector<DisplayRow> DisplayRows(const DisplayFilter& filter);
    DisplayRange RangeOfRows(const DisplayFilter& filter);
    int32_t LastSeries() const { return m_lastSeries; }
    int32_t ValidSeries() const { return m_validSeries; }
    int UniqueCounter() const { return m_uniqueCounter; }

private:
    struct ReadState;
    // A per-target file read whole; only its headers, its entry lines
    // checked but not parsed; or only its entries, its headers read before.
    enum class ReadPass { Whole, Headers, Entries };
    // What a pass over the headers found in a per-target file.
    struct TargetScan {
        // Every entry handed over or taken back, unique numbers rising.
        bool settled = true;
        int32_t lastUnique = INT32_MIN;         // of its entries
        int32_t lastGroupedUnique = INT32_MIN;  // of its grouped entries
        int32_t lastAnnulled = 0;               // the last series with an entry taken back
        bool entries = false;                   // any entry line
    };
    // The counters that carry a multiple entry's accounts from line to line.
    struct Propagation {
        Amount balance = 0;
        int32_t debitRun = 0;
        int32_t creditRun = 0;
        CPostingEntry* last = nullptr;
    };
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
    // The line joins the open multiple entry, as its counterpart when it is one.
    void JoinOpenEntry(CPostingEntry& entry, bool counterpart, int& error);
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

    int FindSuiteFile(int slot, Day date);
    // What File found of a write another operation stopped between its
    // renames: nothing to do (or only the indexes' renames left, now done),
    // an undo's renames finished, another write's renames finished, an undo
    // stopped before them (its twins left as litter), or a write that
    // cannot be finished or a rename that failed (message 1005, every twin
    // kept).
    enum class Stopped { None, Finished, Completed, Undone, Failed };
    Stopped FinishStoppedWrite();
    // The same for the main file's twin of the text given, beside the main
    // file's text.
    Stopped FinishFromMainTwin(const std::string& twin, const std::string& text,
                               const std::optional<std::string>& mainText);
    // Tells the user an undo stopped was finished or undone.
    void TellStopped(Stopped stopped) const;
    // File again from the start, on files a stopped write's renames
    // changed, the locks kept.
    int FileAgain(const std::string& path, int kind, int32_t* last);
    bool WriteFiles(const std::vector<FileText>& files);
    // TargetFileText in its parts, the series kept as read not copied.
    FileText TargetFile(int slot, int32_t next, bool whole = false);
    // Removes the twins a stopped posting left beside the files this one
    // writes, and beside those of a stopped write's state.
    void RemoveLeftoverTwins() const;
    // The same beside the files given, in that order.
    void RemoveLeftoverTwins(const std::vector<std::string>& paths) const;
    void TakeFile(int slot, const std::string& name, bool missing);
    // Unpacks the package of a remote accounting file into the work folder
    // and makes the file it holds the slot's.
    int ChooseRemote(int slot, const std::string& package);
    // The slot's plan; a remote plan is first copied beside the exchange
    // file under the target's name.
    bool LoadSlotPlan(int slot);
    // Dialog 174's proposal for a new slot: the newest file's year moved
    // towards the date, and the year after its period.
    void ProposeNewFile(int slot, Day date, CComptaFileState& st) const;
    int Reconcile(int32_t caller);
    void Reinstate(int32_t series);
    void ReadHeaderLine(Keyword keyword, const std::string& rest, ReadState& st);
    void ReadMainHeaderLine(Keyword keyword, const std::vector<std::string>& fields, ReadState& st);
    void CompleteSlot(const std::vector<std::string>& fields, const ReadState& st);
    void ReadEntryLine(std::string_view line, ReadState& st);
    // A source line of the headers pass: what File needs of it without
    // parsing it.
    void ScanEntryLine(std::string_view line, ReadState& st);
    bool ReadText(const std::string& text, ReadState& st);
    bool ReadPerTarget(const std::string& text, int32_t targetKey, ReadPass pass, TargetScan* scan = nullptr);
    // The per-target files read, each parsed whole or its series kept
    // unparsed when all of them can be.
    bool ReadTargets();
    // The texts kept unparsed are written as read: each goes to its file
    // again, and no entry taken back in it lies past the confirmed series.
    bool KeptTextsFit() const;
    // Where the series of a per-target file this version wrote lie in its
    // text; false for another file.
    bool SeriesRange(const std::string& text, size_t& start, size_t& stop) const;
    // A per-target file's "#OUTFILE" fields agree with the main file's line
    // of the slot of the key.
    bool SameTarget(const std::vector<std::string>& f, int32_t key) const;
    // An "#ECC" line's fields name a slot that writes into the per-target
    // file of the slot of the key.
    bool SectionOfFile(const std::vector<std::string>& f, int32_t targetKey) const;
    // An entry line of a per-target file of this format stands in a series
    // and is written as this program writes the lines of its part there: the
    // grouped entries handed over, or the source's entries.
    bool LineAsWritten(std::string_view line, const ReadState& st) const;
    // Counts an entry's unique number read; false when no sure room is
    // left after it.
    bool CountUnique(int32_t unique);
    // The main file's format before "#DALVO" (first line "# ").
    bool ReadOldMain(const std::string& text);
    // Message 1005 naming the damaged file (and its line when known);
    // status and result kFileFailure.
    int Damaged(const std::string& path, int line = 0);
    // Message 2035 naming the accounting file's folder that does not exist;
    // status and result kFileFailure.
    int FolderMissing(const std::string& folder);
    // Holds the lock of the slot's accounting index for the rest of the
    // operation; false when another program holds it past the wait (message
    // 2030) or the lock file is no plain file of its own (message 1005).
    bool LockIndex(int slot);
    // Takes the lock of the index without waiting and without a word:
    // whether it is held.
    bool TryLockIndex(const std::string& index);
    std::string KindText() const;
    std::vector<std::pair<const CPostingEntry*, int>> Shown(const DisplayFilter& filter) const;
    DisplayRow EntryRow(const CPostingEntry& e, bool handedOver) const;
    std::string HeaderText(int only, int32_t next) const;
    std::string SourceLine(const CPostingEntry& e) const;
    std::string AccountingLine(const CPostingEntry& e, int32_t& lineNumber) const;
    void SectionsText(int slot, int32_t upTo, std::set<int32_t>& written, std::string& text) const;
    // A digest of everything the series before firstNew write into the
    // slot's per-target file with that confirmed series.
    uint64_t TargetDigest(int slot, int32_t firstNew, int32_t validSeries) const;

    static int s_lockWait;

    int m_status = kNothingNew;
    // The failure in m_status was told with its cause: the end of the
    // operation does not tell it again without one.
    bool m_failureTold = false;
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

    // Exchange files.
    std::string m_exchangePath;
    int32_t m_version = 3;
    bool m_targetEndLine = false;  // the main file's version (9.2) ended per-target files with "#END"
    int32_t m_lastSeries = 0;
    int32_t m_validSeries = 0;
    bool m_noFutur = false;
    bool m_controlMode = false;
    bool m_viewOnly = false;
    bool m_quiet = false;
    bool m_changed = false;
    int32_t m_undoLimit = INT32_MAX;
    std::map<int32_t, std::string> m_titles;
    // What the files say of each other: the main file's "#OUTFILE" fields
    // by key, the highest series the per-target files hold, the per-target
    // files read, and the line of the last file found damaged.
    std::map<int32_t, std::vector<std::string>> m_outfileFields;
    int32_t m_seriesReached = 0;
    std::set<std::string> m_targetsRead;
    int m_damagedLine = 0;
    std::map<int32_t, std::set<int32_t>> m_groupedRead;  // of the grouped entries read, by slot key
    int32_t m_readSeries = -1;
    std::vector<const CPostingEntry*> m_readChain;
    size_t m_readNext = 0;

    std::map<std::string, std::shared_ptr<platform::FileLock>> m_indexLocks;
    // Files of a stopped write's state that the main file does not name,
    // beside which its twins lie as litter.
    std::vector<std::string> m_leftoverPaths;

    // The series part of each per-target file read, by file name.
    struct ReadTarget {
        std::string text;
        size_t start = 0;      // of the first series or section
        size_t stop = 0;       // of its end
        int32_t firstNew = 0;  // the series from here on are not in it
        uint64_t digest = 0;   // TargetDigest when it was read
        bool parsed = true;    // its entries are read; else they wait in the text
        int32_t key = 0;       // of the slot that read it
        int32_t validSeries = 0;
        int32_t lastAnnulled = 0;
    };
    std::map<std::string, ReadTarget> m_readTargets;
    // The files kept unparsed, in the order File read them, and the
    // counters of multiple entries before it read them.
    std::vector<std::string> m_keptUnread;
    Propagation m_readPropagation;
    mutable int32_t m_targetLinesFormatted = 0;

    // Plan enumeration.
    int m_planSlot = -1;
    size_t m_planNode = 0;
};

}  // namespace dalvo
