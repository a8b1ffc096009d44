#pragma once
// The payroll document: one open payroll file (one company, one year). Owns
// the salary items, the values of the company, the groups and the employees,
// the tabs of the data forms, the payment definitions, the presentations,
// the export models, the insurance funds, the withholding-tax tables, the
// periods and public holidays, and the settings stored with them; keeps the
// working state around them (selection, print run, modes).
//
// Its tables have fixed sizes: 300 presentation slots, 200 tax-table slots,
// 55 period records and 200 holidays; the print page index (54 periods x 10
// slots, any employee) holds the lines of the job being printed. Calculations
// and value reads reach it through
// CCalcDocument, presentations through CPresDocument; its windows follow it
// through CDocumentObserver.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/core/CHolidayTable.h"
#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DateDisplay.h"
#include "duzazore/core/LogFont.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CDocumentValues.h"
#include "duzazore/document/CExportModelList.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "duzazore/layout/CPresDocument.h"
#include "gralm32/Fract64.h"

class CChunkArchive;
class CStringPoolSaveScope;
class COldArchive;
class CDTADef;
class CDatabase;
class CDocumentObserver;
class CEmplTab;
class CGraList;
class CTransferChannel;
class CValueSet;
struct COldFileState;

class CDuzazoreDoc : public CCalcDocument, public CPresDocument {
public:
    static constexpr int kPresentationSlots = 300;
    static constexpr int kPageIndexPeriods = 54;
    static constexpr int kPageIndexSlots = 10;
    static constexpr int kMaxWatched = 30;
    // The e-transfer settings buffer: at most 779 characters and a zero.
    static constexpr int kTransferSettingsSize = 780;
    static constexpr int kNoEmployee = -2;
    // The document format this program writes, and the program version that
    // wrote it.
    static constexpr int kFormatMajor = 7;
    static constexpr int kFormatMinor = 1;
    static constexpr int kFormatBuild = 69;
    static constexpr int kWriterBuild = 41;
    // Tab lists of the data forms, in their stored order.
    enum TabList {
        kTabsMonthSalary,
        kTabsCoefficients,
        kTabsEmployee,
        kTabsGroups,
        kTabsIdentity,
        kTabLists
    };
    // Insurance fund lists.
    enum FundList { kFundsSickness, kFundsLpp };
    // Passwords.
    enum Password { kPasswordConsultation, kPasswordModification, kPasswordComplete };

    // Messages and texts.
    static constexpr unsigned kMsgNameRefused = 41058;  // "Le nom du nouveau fichier ne convient pas."
    static constexpr unsigned kMsgFileExists = 41059;   // "Ce fichier existe déjà."
    static constexpr unsigned kMsgVersionTooNew = 41048;
    static constexpr unsigned kMsgBadFormat = 41049;
    static constexpr unsigned kMsgYearNotHandled = 41068;
    static constexpr unsigned kMsgNoModel = 62;
    static constexpr unsigned kMsgOldFileTooOld = 54;
    static constexpr unsigned kMsgOldYear = 63;
    static constexpr unsigned kMsgOldSuiteYear = 70;
    static constexpr unsigned kMsgWriteFailed = 41060;
    static constexpr unsigned kStrCompanyTotal = 638;   // "Total entreprise"
    static constexpr unsigned kStrUngrouped = 640;      // "(non groupé)"
    static constexpr unsigned kStrEmployee = 653;       // "Employé(e)"
    static constexpr unsigned kStrHoursFirst = 718;     // "Travail", ...
    static constexpr unsigned kStrExample = 42064;      // "Exemple"
    static constexpr unsigned kStrItemDeleted = 46107;  // "Rubrique supprimée"

    // The answers of the new-file dialog (from the model) or of the new-year
    // dialog (from the previous year). periodLayout -1: none chosen.
    struct NewFileAnswers {
        std::string name;
        std::string source;
        int year = 0;
        int periodLayout = -1;
        bool keepPreviousData = true;
    };
    // Which dialog OnNewDocument asks.
    enum class NewFileDialog { Model, NewYear };
    // Shows the dialog with the answers proposed and returns false when the
    // user cancelled; called again after a refused name.
    using NewFileAsker = std::function<bool(NewFileDialog, NewFileAnswers&)>;

    CDuzazoreDoc();
    ~CDuzazoreDoc() override;
    CDuzazoreDoc(const CDuzazoreDoc&) = delete;
    CDuzazoreDoc& operator=(const CDuzazoreDoc&) = delete;

    // The item table of the document constructed last (code without a
    // document at hand); null once that document is gone.
    static CRubriqueTable* GetCurrentRubriqueTable();

    // ---- lifetime
    // Creates a new payroll file from the model or the previous year's file
    // (see the .cpp); false when the user cancelled or the source could not
    // be loaded, and then no file was written.
    bool OnNewDocument(const NewFileAsker& ask);
    // Loads a payroll file through the chunk archive; false (with the
    // message shown) when it cannot be opened or read.
    virtual bool LoadFile(const std::string& path);
    // Writes the document to the path; false (message shown, the file
    // untouched) when it could not be written whole. A document whose texts
    // the file cannot hold is named with their count and the bound.
    bool SaveFile(const std::string& path);
    static constexpr unsigned kMsgTooManyTexts = 41067;
    void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return m_title; }
    int GetNextEmployeeNumber() const;
    void ClearAllSalaries();

    // ---- period calculation over the whole document
    // Computes a period (-1: the global values) for the company, then every
    // group, then every employee, each invalidated first (with the lock
    // ignored unless the mode respects it), so that each set takes over the
    // values its company and group computed just before. TRUE when every
    // calculation succeeded.
    int CalculatePeriodAll(int period, int flags, CValueSet::CalcMode mode);
    // The company's and every group's global values invalidated and computed
    // again (after a load or a model update).
    void RecalculateParentGlobals();
    // Every salary computed again (documents of an older format): the
    // company's and the groups' periods cleared and their global values
    // computed; each employee's global values, then each period with a
    // salary recomputed with the change report, every other period cleared.
    // The salaries left as made (IsLeftAsMade) are kept and answered.
    struct SalaryOfMonth {
        const CValueSet* employee = nullptr;
        int period = -1;
    };
    std::vector<SalaryOfMonth> RecalculateAllSalaries();
    // An employee's salaries made from the period on computed again with the
    // employee's changed data, each with the company and the group up to
    // date for it; their changes show in one window. Those left as made
    // (blocked, posted or paid) are kept and answered.
    std::vector<int> RemakeSalaries(CValueSet& employee, int first);
    // One line per salary, "\nNAME First name (Month)", for a message that
    // names them.
    std::string SalaryLines(const std::vector<SalaryOfMonth>& salaries) const;
    // The month's salaries: the company and the groups are brought up to
    // date for the global values and the period; then every employee of the
    // group filter (-1: all) who is employed in the period and has no salary
    // amount yet gets the period computed with every kind (lock respected)
    // and the salary date. onEmployee is told each employee before its
    // calculation (a progress text). A salary without any allowance (every
    // one empty or 0, as for an hourly worker without hours) and without a
    // computed deduction other than 0 (as the year's settlement in the
    // period of 31 December) is not made; its employee goes to leftOut.
    // With negative given, a salary whose amount to pay comes out below zero
    // is not made either: its employee goes there with the amount, for the
    // clerk to decide (a second run without negative makes it).
    // A salary made after salaries of the employee's later months has them
    // made again (RemakeLaterSalaries); those left as they were go to
    // laterLeft.
    // Answers the number of salaries made.
    struct NegativePay {
        const CValueSet* employee = nullptr;
        Fract64 amount;
    };
    int MakeMonthSalaries(int period, int groupFilter, int32_t salaryDay,
                          const std::function<void(const CValueSet&)>& onEmployee = {},
                          std::vector<const CValueSet*>* leftOut = nullptr,
                          std::vector<NegativePay>* negative = nullptr,
                          std::vector<SalaryOfMonth>* laterLeft = nullptr);
    // The employee's salaries of the months after the period, made before
    // the period's salary was made or made again: what they count over the
    // year up to them (the year's tax at source settled, the ceilings, the
    // regularisations) left the period out. The open ones are made again in
    // order, what was typed kept, their changes shown in one window; a
    // blocked, posted or paid one is left as it was made and answered, for
    // the clerk to be told it must be made again.
    std::vector<int> RemakeLaterSalaries(CValueSet& employee, int period);
    // ---- salaries made before a company or group value changed
    // The months (sorted) whose made salaries read a value of the company's
    // or a group's set that differs between before (as the set was) and
    // after (as it is now): a value a salary's calculation reads, directly
    // or through a value of the company or a group computed from it, of the
    // employees whose salaries read after (every one for the company, a
    // group's own for a group).
    std::vector<int> MonthsMadeWithOldValues(const CValueSet& before, const CValueSet& after);
    // Those months' salaries of the employees reading parent made again;
    // those left as made (blocked, posted or paid) are kept, marked as made
    // with the old values (CValueSet::IsSalaryStale), and answered.
    std::vector<SalaryOfMonth> RemakeMonths(const std::vector<int>& months, const CValueSet& parent);
    // The salaries of those months that RemakeMonths would leave as made.
    std::vector<SalaryOfMonth> SalariesLeftOf(const std::vector<int>& months, const CValueSet& parent) const;
    // Those months' salaries of the employees reading parent marked as made
    // with the old values, left as they are.
    void MarkMonthsStale(const std::vector<int>& months, const CValueSet& parent);
    // The lowest amount that the salary payments selecting the employee
    // would pay for the period, when it is below zero (a payment leaves such
    // a salary out); empty otherwise.
    std::optional<Fract64> NegativeAmountToPay(CValueSet& employee, int period) const;
    // Blocks the salaries of the period of every employee who has one;
    // answers how many were blocked.
    int LockMonth(int period);
    // Unblocks the period of every employee. With the posting link active a
    // salary already posted stays blocked; without it the posted mark is
    // cleared too. Answers how many were unblocked.
    int UnlockMonth(int period, bool postingLink);
    // Deletes one employee's salary of the period: with a salary, the
    // values of allowances, deductions and bases; without, every kind, and
    // for the first period also the global allowances, deductions and bases.
    void ClearSalary(CValueSet& employee, int period);

    // ---- general definitions
    // With the AC base (or the professional-contribution base) the same as
    // the AVS base, every allowance counts towards it exactly when it counts
    // towards the AVS base.
    void SyncBasesWithAvs();
    // The answers of the general definitions dialog (whether each base is
    // the same as the AVS base, saving without asking), stored when the
    // document may be written; false otherwise.
    bool StoreGeneralDefinitions(bool acSameAsAvs, bool professionalSameAsAvs, bool alwaysSave);
    // The update of the items from the model file's table; in the maker mode
    // its report is shown, with the replaced items before and after for the
    // compare program: the updater a document's load installs.
    static void UpdateItemsFromModel(CRubriqueTable& items, CRubriqueTable& model,
                                     const std::string& modelTabIds, const std::string& source);

    // ---- value maintenance
    // Each set of the chain gets its global values computed again; then an
    // entered global number of a datum, allowance or deduction that only
    // repeats the computed one is cleared.
    static void ClearRedundantEnteredValues(CValueSet* chain);
    // The same for the company, the groups and the employees: done after a
    // document is created or opened.
    void ClearRedundantEnteredValues();
    // The clean-up of every set (employees, groups, then the company), each
    // showing what it removed.
    void CleanAllValueSets();
    // Asks, then cleans the company, every group and every employee (each
    // showing what it removed) and says when it is done.
    void CheckDatabase();
    static bool IsBeforeCurrentFormat(int major, int minor, int build);
    static void ShowVersionTooNew(int major, int minor, int build);
    // The calendar handles the year (1900 to 2099).
    static bool HandlesYear(int year);
    // The year read is one the calendar handles; otherwise the clerk is told
    // which (a damaged file) and false.
    bool CheckYearRead() const;
    // Starts the payroll program of the program folder on the path (argument
    // vector, never a shell); false when it cannot be started.
    bool OpenInOtherProgram(const std::string& path) const;

    // ---- stream (both directions, by the archive)
    // With modelMode the file read is merged into this loaded document
    // (source: the model's path). Writing answers false, having written
    // nothing of the document, when the texts of its values do not fit the
    // file; the stream must then not be kept.
    bool SerializeDocument(CChunkArchive& ar, bool modelMode = false, const std::string& sourcePath = {});
    // Gives the scope the texts that the values of the company, the employees
    // and the groups use: those a file of the document holds.
    void CollectStoredTexts(CStringPoolSaveScope& scope) const;
    void SerializePresentations(CChunkArchive& ar, bool modelMode);
    void SerializeExportModels(CChunkArchive& ar, CExportModelList& models);
    void SerializeSettings(CChunkArchive& ar);
    void LinkEmployeesToGroups();
    // The model's news read by the last merge, French and German.
    const std::string& GetNews(int language) const { return language == 1 ? m_newsGerman : m_newsFrench; }
    // Shows the news lines of new sections; true when the user marked them
    // as read (tests and the shell install the notes dialog).
    using NotesAsker = std::function<bool(const std::string& text)>;
    static void SetNotesAsker(NotesAsker asker);
    // Brings the document's items up to date from a model file's table (the
    // identifiers of the model's tabs and the model's path given). Every load
    // uses `UpdateItemsFromModel` unless a test installs another updater (or
    // none, to keep the document's items as they are).
    using ModelItemUpdater = std::function<void(CRubriqueTable& items, CRubriqueTable& model,
                                                const std::string& modelTabIds, const std::string& source)>;
    static void SetModelItemUpdater(ModelItemUpdater updater);
    static const ModelItemUpdater& ModelItemUpdate();

    // ---- older documents (".sal"), read once and converted
    enum class OldRead { Failed, Success, HandOver, Refused };
    // The archive of an older document. The probe pass checks its header,
    // versions and year only (messages shown here: a file for the previous
    // program is handed over, one of a newer program refused); the real
    // pass reads it into this document, which holds the patch model.
    OldRead ReadOldArchive(COldArchive& ar, bool probe);
    // Its databases (GetOldFileState, read) become groups, funds, employees
    // and salaries; its coefficients and field table go to the company and
    // the items. status receives the progress texts; listPersonal shows the
    // personal items taken over (not in the suite).
    void ConvertOldDatabases(const std::function<void(const std::string&)>& status,
                             const std::function<void()>& listPersonal);

    // ---- observers
    void Subscribe(CDocumentObserver* observer);
    void Unsubscribe(CDocumentObserver* observer);

    // ---- employees and groups
    int GetEmployeeCount() const override;
    CValueSet* GetEmployee(int index) const override;
    // The employees in list order. The document keeps them as an index made
    // again by one walk of the list after the list changed, so that a count,
    // a lookup by position and a position cost no walk. A reference to it
    // holds until the list next changes.
    const std::vector<CValueSet*>& ListEmployees() const;
    // Steps taken along the employee list so far: what the passes over the
    // employees cost.
    uint64_t GetEmployeeLookupSteps() const { return m_employeeLookupSteps; }
    int GetEmployeeIndex(const CValueSet* set) const override;
    std::string GetEmployeeName(int index) const;
    std::string FormatEmployeeName(const CValueSet* set) const;
    int FindEmployeeIndexByNumber(int number) const;
    CValueSet* FindEmployeeByNumber(int number) const;
    int EmployeeNumberExists(int number) const;
    int CurrentEmployeeHasSalaries() const;
    // Takes the set in at the end of the employee list, linked to its group.
    void AddEmployee(CValueSet* set);
    void AddGroup(CValueSet* set);
    // The group list becomes the given one (taken over) and the employees are
    // linked to its groups again.
    void ReplaceGroups(CValueSet* groups);
    void RemoveEmployeeAt(int index);
    void DeleteCurrentEmployee();
    void SortEmployees(int mode);
    void RemoveEmployees(bool all);
    void GetMonthSalaryText(int index, int period, Fract64& value, std::string& text) const;
    std::string GetGroupName(int n) const;
    int GetGroupCount() const;
    CValueSet* GetGroup(int index) const;
    int FindGroupIndex(int number) const;
    int GetGroupNumber(int index) const;
    CValueSet* FindGroupByNumber(int number) const;
    void EnsureUngroupedGroup();
    int MatchesGroupFilter(const CValueSet* employee, int filter) const override;
    int GetEmployeeGroupFilter(const CValueSet* employee, int mode) const;
    int IsEmployedInPeriod(const CValueSet* employee, int period) const;
    int GetUserTextByCode(int code, std::string& text) const;
    CValueSet* GetCompany() const override { return m_company.get(); }
    CValueSet* GetEmployees() const { return m_employees; }
    CValueSet* GetGroups() const { return m_groups; }

    // ---- the salaries of a month (questions through the UI service)
    // Deletes the current employee's salary of the current period after
    // asking; posted salaries are refused, blocked ones asked again (never
    // deleted when quiet). Non-zero when deleted.
    int DeleteSelectedSalary(bool quiet);
    // Deletes every salary of the current period that is not posted; the
    // blocked ones after one more question. Non-zero when one was deleted.
    int DeleteMonthSalaries(bool quiet);
    // What may be done with an employee's salary of a period: changed,
    // only looked at (blocked), or looked at until its posting is undone.
    // Why a salary can only be looked at: the month was blocked, a later
    // salary of the employee was confirmed in its form since (which blocks
    // the previous one), blocked for a cause the file does not tell (the
    // month blocked while later salaries exist, or a file of an older
    // version), or it was posted.
    enum class SalaryLock { kOpen, kBlocked, kFollowed, kLocked, kPosted };
    SalaryLock GetSalaryLock(int index, int period) const;
    // The first period after this one in which the employee has a salary; -1 none.
    int GetNextSalaryPeriod(int index, int period) const;
    // After asking, blocks the current period's salaries of every employee
    // who has one; true when done.
    bool LockMonth();
    // After asking, unblocks the current period's salaries; with the posting
    // link, posted salaries stay blocked, without it they count as not posted.
    bool UnlockMonth();
    // The document posts into the accounting program.
    bool HasPostingLink() const { return m_settings.accountingLink != 0; }
    // Modification allowed and not opened read-only.
    bool IsWritable() const { return m_changesAllowed && !m_readOnly; }

    // ---- selection and notification
    void SetCurrentEmployeePeriod(int index, int period);
    // The same for the set at index, which the caller holds.
    void SetCurrentEmployeePeriod(CValueSet* set, int index, int period);
    void SelectEmployeePeriod(int index, int period);
    void NotifyDataChanged();
    // The windows show the document again (after a load), nothing changed.
    void RefreshViews();
    int GetSerial() const { return m_serial; }
    CValueSet* GetCurrentSet() const { return m_currentSet; }
    uint32_t GetQuarterMonthMask() const override { return m_quarterMask; }
    // Bit p set when period p is selected for totals over the year.
    uint64_t GetSelectedPeriods() const override { return m_selectedPeriods; }
    // Stores the periods to print (bit p: period p) with the first and last
    // print days they cover; 1 when the mask changed, 0 when it is the same.
    int SetSelectedPeriods(uint64_t mask);
    int SetSelectedPeriods(uint32_t maskLow, uint32_t maskHigh)
    {
        return SetSelectedPeriods(uint64_t(maskHigh) << 32 | maskLow);
    }
    // The year and the print days, for dates shown within what is printed.
    DateDisplayRange GetDateDisplayRange() const;
    int32_t GetCurrentPeriodFirstDay() const { return m_periodFirstDay; }
    int32_t GetCurrentPeriodLastDay() const { return m_periodLastDay; }
    int32_t GetQuarterFirstDay() const { return m_quarterFirstDay; }
    int32_t GetQuarterLastDay() const { return m_quarterLastDay; }
    int32_t GetYearFirstDay() const { return m_yearFirstDay; }
    int32_t GetYearLastDay() const { return m_yearLastDay; }
    const CDateContext& GetDateContext() const { return m_format; }
    CRubriqueTable* GetRubriqueTable() const override { return const_cast<CRubriqueTable*>(&m_table); }
    CRubriqueTable& GetTable() { return m_table; }
    // The entries of a field list (text, field id): every used field of the
    // allowances and deductions, or with dataOnly the value of each data
    // item, as number text and prefixed name, tab-separated when asked.
    std::vector<std::pair<std::string, rub::FieldId>> FillRubriqueFieldList(bool tabSeparated,
                                                                            bool dataOnly) const
    {
        return m_table.BuildFieldList(tabSeparated, dataOnly);
    }
    void ScheduleAutosave(int ticks);
    int GetAutosaveCountdown() const { return m_autosaveCountdown; }
    int GetAutosaveInForce() const { return m_autosaveInForce; }
    bool IsChangedSinceBackup() const { return m_changedSinceBackup; }
    void SetChangedSinceBackup(bool changed) { m_changedSinceBackup = changed; }
    // One tick of the document window's timer for the working save: the
    // countdown restarts while the user is active and waits a tick while the
    // file's reservation is busy. True when the working save is due now.
    bool TickAutosave(bool switchOn, bool reservationBusy);
    // Release request 5: the pending file of the application is this one:
    // saved when modified.
    void OnFileReleaseRequest(int code);
    void SetModifiedFlag(int flag);
    bool IsModified() const { return m_modified; }
    bool GetSaveEnableMark() const { return m_saveEnable; }

    // ---- presentations
    CGraList* GetPresentation(int slot) const;
    void SetPresentation(int slot, std::unique_ptr<CGraList> list);
    // Puts the presentation into the slot inside the presentation notice, so
    // that every window showing the slot lets the old one go first; returns
    // the old one.
    std::unique_ptr<CGraList> SwapPresentation(int slot, std::unique_ptr<CGraList> list);
    int GetPresentationCount() const;
    int GetPresentationOption() const { return m_presentationOption; }
    void SetPresentationOption(int option) { m_presentationOption = option; }
    CGraList* FindPresentation(const std::string& ident, int kind) const;
    CGraList* FindCurrentPresentation() const;
    int GetCurrentPresentationSlot() const;
    void SetCurrentPresentation(int slot);
    void SetPrintPresentation(int slot);
    int GetPrintPresentationSlot() const;
    // The choice dialog's answer: the replaced slots get their new
    // presentation (the old one is deleted), then chosen (or -1) becomes current.
    struct PresentationChoice {
        bool ok = false;
        int chosen = -1;
        int option = 0;
        std::vector<std::pair<int, std::unique_ptr<CGraList>>> replaced;
    };
    int ChoosePresentation(PresentationChoice choice);
    int GetGridCoordMode() const { return m_gridCoordMode; }
    void SetGridCoordMode(int mode) { m_gridCoordMode = mode; }

    // ---- printing
    void SetPrintPageNumbers(int page, int count);
    // The page totals read the page index of the slot.
    void SetPrintSlot(int slot)
    {
        if (slot != m_printSlot)
            m_values.ForgetSums();
        m_printSlot = slot;
    }
    void SetPrintedGroup(int group) { m_printedGroup = group; }
    void ClearPageIndex();
    // One printed line: employee, slot (0 to 9), period (0 to 53).
    struct PrintedLine {
        int16_t employee = 0;
        int32_t slot = 0;
        int32_t period = 0;
    };
    void SetPageIndex(int page, const std::vector<PrintedLine>& lines, int first, int end);
    int32_t GetPageIndexEntry(int period, int slot, int employee) const;
    std::string GetRubriqueDescription(const std::string& ref, int stripMode, bool showNumber, bool showName,
                                       bool fullName, const CValueSet* employee, int language) const override;
    std::string GetRubriquePostingText(const std::string& ref, int mode, bool flag) const override;
    // Where the tabs of a '|'-separated identifier list appear in the data
    // forms: word + ": " + "<form> -> <tab title>, ..."; empty when none does.
    std::string GetRubriqueTabUsage(const std::string& ids, const std::string& word) const;
    // The usage explorer's last explored fields, newest first, 0 ending the
    // list; kept while the program runs, never written.
    static constexpr int kExplorerHistorySize = 30;
    using ExplorerHistory = std::array<rub::FieldId, kExplorerHistorySize>;
    ExplorerHistory& GetExplorerHistory() { return m_explorerHistory; }
    int GetPrintLanguage() const override { return m_printLanguage; }
    std::string GetImagePath(const std::string& name) const override;
    void SetPrintLanguage(int language) { m_printLanguage = language; }
    std::string FormatRubriqueValue(const std::string& ref, const CValueSet* owner, int period,
                                    const CDateAspect& date, const CValueFormat& format, int employeeCumul,
                                    int periodCumul, int sexContext, int language) const override;
    bool HasNonZeroValue(const CValueSet* owner, rub::FieldId fieldId, int period, int employeeCumul,
                         int periodCumul) const override;
    int GetObjectKindForRubrique(int& kind, const std::string& ref) const override
    {
        return m_values.GetObjectKindForRubrique(kind, ref);
    }

    // ---- payments, modes and tabs
    CDTADef* GetPaymentDef(int n) const;
    CDTADef* GetPaymentDefs() const { return m_paymentDefs.get(); }
    std::unique_ptr<CDTADef>& PaymentDefList() { return m_paymentDefs; }
    uint32_t GetFreePaymentDefId() const;
    void CheckPaymentSetup();
    bool GetPaymentSetupFlag(int n) const { return m_paymentFlags.at(size_t(n - 1)); }
    // asker: the complete-mode password prompt (true: accepted); opener: the
    // "Définitions" dialog.
    int ToggleSimplifiedMode(const std::function<bool()>& askPassword,
                             const std::function<void()>& openDefinitions);
    int IsCompleteMode() const { return m_completeMode; }
    void CollectFlaggedTabNames();
    const std::string& GetFlaggedTabNames(int list) const { return m_tabNames.at(size_t(list)); }
    void SetPathName(const std::string& path);
    // Save As: the document now is the file it was saved to (SetPathName
    // keeps the first path, so that a working copy never takes its place).
    void ChangePathName(const std::string& path) { m_pathName = path; }
    const std::string& GetPathName() const { return m_pathName; }
    std::unique_ptr<CEmplTab>& TabListHead(TabList list) { return m_tabs[list]; }
    const CEmplTab* GetTabList(TabList list) const { return m_tabs[list].get(); }

    // ---- stored members
    CExportModelList& GetExportModels() { return m_exportModels; }
    const CExportModelList& GetExportModels() const { return m_exportModels; }
    CAssuranceList& GetFunds(FundList list) { return m_funds[list]; }
    const CAssuranceList& GetFunds(FundList list) const { return m_funds[list]; }
    CImpotTableSlots& GetTaxTables() { return m_taxTables; }
    const CImpotTableSlots& GetTaxTables() const { return m_taxTables; }
    CPeriodTable& GetPeriods() { return m_periods; }
    const CPeriodTable& GetPeriods() const { return m_periods; }
    CHolidayTable& GetHolidays() { return m_holidays; }
    const CHolidayTable& GetHolidays() const { return m_holidays; }
    std::vector<std::string>& GetHoursCategories() { return m_hoursCategories; }
    const std::vector<std::string>& GetHoursCategories() const { return m_hoursCategories; }
    // Up to 30 item numbers, none 0.
    const std::vector<uint16_t>& GetWatchedList() const { return m_watched; }
    void SetWatchedList(std::vector<uint16_t> numbers);
    std::string GetTransferSettings() const { return std::string(m_transferSettings.data()); }
    // Cut to 779 characters.
    void SetTransferSettings(const std::string& text);
    CTransferChannel* GetTransferChannel() const { return m_transferChannel.get(); }
    // The e-transfer contract for an operation of this document (see
    // CTransferBridge::GetClearing). An answer that changed the settings text
    // marks a writable document modified, so that it is saved.
    int GetTransferClearing(int operation, const char* documentPath);
    void SetYear(int year);
    const std::string& GetPassword(Password p) const { return m_passwords[p]; }
    void SetPassword(Password p, const std::string& scrambled) { m_passwords[p] = scrambled; }
    const std::string& GetHistory() const { return m_history; }
    void SetHistory(const std::string& history) { m_history = history; }
    void GetFileVersion(int& major, int& minor, int& build) const;
    void SetFileVersion(int major, int minor, int build);
    const std::string& GetExtension() const { return m_extension; }
    int GetSuiteMark() const { return m_suiteMark; }
    const LogFont& GetDefaultFont() const { return m_font; }
    // The font the screen shows: the document's, or the default one when
    // the file held none that can be read.
    const LogFont& GetScreenFont() const;
    static LogFont DefaultScreenFont();
    static constexpr int kMinScreenFontHeight = 4;
    LogFont& GetDefaultFont() { return m_font; }
    const std::string& GetCompanyTotalLabel() const { return m_companyTotalLabel; }
    void SetCompanyTotalLabel(const std::string& label) { m_companyTotalLabel = label; }
    const std::array<std::string, 3>& GetLastSaveTexts() const { return m_lastSaveTexts; }
    int32_t GetLastSaveTime() const { return m_lastSaveTime; }
    void SetLastSaveTime(int32_t time) { m_lastSaveTime = time; }
    bool NeedsFullRecalc() const { return m_needsFullRecalc; }
    bool NeedsGroupCarryOver() const { return m_needsGroupCarryOver; }
    bool AreChangesAllowed() const { return m_changesAllowed; }
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    // Whether unsaved changes are kept in a working save.
    bool IsWorkingSaveEnabled() const { return m_workingSave; }
    void SetWorkingSaveEnabled(bool on) { m_workingSave = on; }
    int IsPasswordGiven() const { return m_passwordGiven; }
    // The access a file password gave at the load.
    void SetAccess(int passwordGiven, int completeMode, bool changesAllowed)
    {
        m_passwordGiven = passwordGiven;
        m_completeMode = completeMode;
        m_changesAllowed = changesAllowed;
    }
    COldFileState& GetOldFileState();

    // The settings of the stored chunks that no other part of the program
    // interprets, and the document's flags, as one record.
    struct Settings {
        int32_t propertiesCount = 0;
        std::string lastPosting;
        int32_t docSetting = 0;
        int32_t accountingLink = 1;
        uint32_t accountingStamp = 0;
        int32_t insuranceOption1 = 1;
        int32_t insuranceOption2 = 0;
        int32_t acBaseFlag = 0;
        int32_t professionalBaseFlag = 0;
        int32_t definitionsShown = 1;
        std::string currentPresentation;
        std::string printPresentation;
        int32_t dataFlag = 0;
        int32_t dataSetting = 0;
        std::string postingText;
        Fract64 companyAmount;
        uint32_t paymentSetting1 = 0;
        uint32_t paymentSetting2 = 0;
        // The salary import: the last file imported, the definition's field
        // separator (index), first data line, columns and ".old" rename flag.
        std::string importLastFile;
        int32_t importSeparator = 0;
        int32_t importFirstLine = 1;
        std::vector<std::string> importColumns;
        int32_t importRenameFlag = 0;
        bool alwaysSave = false;
        std::string alwaysSaveList;
        friend bool operator==(const Settings&, const Settings&) = default;
    };
    Settings& GetSettings() { return m_settings; }
    const Settings& GetSettings() const { return m_settings; }

    // ---- CValueSetHost and CCalcDocument
    int GetYear() const override { return m_year; }
    int GetCurrentPeriod() const override { return m_currentPeriod; }
    int GetCurrentEmployee() const override { return m_currentEmployee; }
    int32_t GetToday() const override { return m_today; }
    int GetPeriodCount() const override { return m_periods.GetPeriodCount(); }
    bool GetAlwaysSave() const override { return m_settings.alwaysSave; }
    void SetAlwaysSave(bool on) override { m_settings.alwaysSave = on; }
    std::string GetFundName(int list, const std::string& ident) const override;
    std::string GetFundIdent(int list, const std::string& name) const override;
    std::string GetTaxTableName(int index) const override;
    const CValueFormat* GetDefaultFormat() const override { return &m_format; }
    int GetLanguageIndex() const override;
    int GetPrintPage() const override { return m_printPage; }
    int GetPrintPageCount() const override { return m_printPageCount; }
    int GetEmployeePage(int employee) const override;
    std::string GetPrintedGroupName() const override;
    void GetPrintRange(int range, int32_t& firstDay, int32_t& lastDay) const override;
    std::string GetPeriodName(int period) const override;
    std::string GetTraceHeading(const CValueSet* set, int period) const override;
    int GetPeriodCumulation(int period) const override;
    const CalcReasonList* GetReasonCodes() const override { return &m_reasons; }
    CalcReasonList& GetReasons() { return m_reasons; }
    int32_t GetPeriodFirstDay(int period) const override;
    int32_t GetPeriodLastDay(int period) const override;
    const CPeriode* GetPeriode(int period) const override;
    std::string GetHolidayText(int n, int32_t from, int32_t to) const override;
    int32_t GetHolidayDate(int n, int32_t from, int32_t to) const override;
    int GetHolidayValue(int n, int32_t from, int32_t to) const override;
    int GetGroupFilter() const override { return m_printedGroup; }
    Fract64 LookupImpotTariff(int n, const Fract64& amount, bool women) const override
    {
        return m_values.LookupImpotTariff(n, amount, women);
    }
    int32_t GetImpotTableKind(int n) const override { return m_values.GetImpotTableKind(n); }
    Fract64 GetImpotTableAmount(int n) const override { return m_values.GetImpotTableAmount(n); }
    Fract64 GetInsuranceValue(const CValueSet* set, const CRubrique& item, int figure, int period,
                              bool prorata, const Fract64& salary) const override
    {
        return m_values.GetInsuranceValue(set, item, figure, period, prorata, salary);
    }
    Fract64 GetAgeLimitFactor(const CValueSet* set, int age, int period, bool countBirthMonth) const override
    {
        return m_values.GetAgeLimitFactor(set, age, period, countBirthMonth);
    }
    int CountAvsMonths(const CValueSet* set, int age, int lastPeriod, bool allPeriods) const override
    {
        return m_values.CountAvsMonths(set, age, lastPeriod, allPeriods);
    }
    const CDocumentValues& GetValues() const { return m_values; }

private:
    CDocumentValues::Parts ValuesParts() const
    {
        return {this,     &m_funds[kFundsSickness],     &m_funds[kFundsLpp],         &m_taxTables,
                &m_table, &m_settings.insuranceOption1, &m_settings.insuranceOption2};
    }

    // One salary of the employee computed again, with the change report.
    void RemakeSalary(CValueSet& employee, int period);
    // The same, the company and the employee's group first brought up to
    // date for the period.
    void RemakeSalaryWithParents(CValueSet& employee, int period);
    // The company's and every group's values of the period computed again.
    void CalculateParents(int period);
    // Whether the employee's salaries read the parent's values: the
    // company's, or its own group's.
    bool ReadsParent(const CValueSet& employee, const CValueSet& parent) const;
    // OnNewDocument's steps.
    bool AskNewFile(const NewFileAsker& ask, NewFileAnswers& answers, bool& fromModel);
    bool LoadSource(const std::string& source, bool fromModel);
    void ClearForModel();
    void SetYearBounds();
    // Reading and the stored chunks.
    // The document version: the version of the chunk "VERS" read.
    int SerializeVersion(CChunkArchive& ar, bool modelMode, std::string& history);
    void SerializeTabs(CChunkArchive& ar, bool modelMode, std::string& modelTabIds);
    void SerializePaymentDefs(CChunkArchive& ar, bool modelMode);
    // The version of the chunk "SDOC" read.
    int SerializeDocSettings(CChunkArchive& ar);
    void SerializeDataSettings(CChunkArchive& ar);
    void SerializeHolidaysAndFunds(CChunkArchive& ar);
    void ConvertAfterRead(int version);
    OldRead ReadOldHeader(COldArchive& ar);
    void ReadOldSettings(COldArchive& ar, COldFileState& old);
    void ReadOldTables(COldArchive& ar, COldFileState& old);
    void ReadOldPeriodsAndGroups(COldArchive& ar, COldFileState& old);
    void SetOldCompanyText(int row, const std::string& text);
    void ConvertOldGroups(const COldFileState& old);
    void ConvertOldEmployees(CDatabase& db, bool fromModel);
    void ConvertOldSalaries(CDatabase& db, bool fromModel,
                            const std::function<void(const std::string&)>& status);
    CValueSet* OldEmployee(int32_t number);
    std::string OldFundOf(int specialId, int oldNumber) const;
    void CopyGroupNumbersDown();
    void CopyGroupFieldsToEmployees();
    void MergeModelExportModels(CExportModelList& fileModels);
    void ReadModelPresentation(std::unique_ptr<CGraList> list, int version);
    void ShowModelNews(const std::string& modelHistory);
    void AlignAlwaysSaveList();
    // Marks the employee index stale: every change of the list's sets or
    // their order goes through here.
    void EmployeeListChanged() { m_employeeIndexValid = false; }
    void OpenTransferChannel();
    int FreePresentationSlot() const;
    void Notify(int what, bool after = false);
    std::string ExpandPosting(std::string text, int mode) const;

    CRubriqueTable m_table;
    std::unique_ptr<CValueSet> m_company;
    CValueSet* m_employees = nullptr;  // owns its list
    // The index of the employees: stale once the list changed (see
    // EmployeeListChanged) or its head is another set.
    mutable std::vector<CValueSet*> m_employeeIndex;
    mutable std::unordered_map<const CValueSet*, int> m_employeePositions;
    mutable const CValueSet* m_indexedHead = nullptr;
    mutable bool m_employeeIndexValid = false;
    mutable uint64_t m_employeeLookupSteps = 0;
    CValueSet* m_groups = nullptr;  // owns its list
    std::array<std::unique_ptr<CEmplTab>, kTabLists> m_tabs;
    std::unique_ptr<CDTADef> m_paymentDefs;
    std::array<std::unique_ptr<CGraList>, kPresentationSlots> m_presentations;
    int m_presentationOption = 0;
    CExportModelList m_exportModels;
    std::array<CAssuranceList, 2> m_funds;
    CImpotTableSlots m_taxTables;
    CPeriodTable m_periods;
    CHolidayTable m_holidays;
    std::vector<std::string> m_hoursCategories;
    std::vector<uint16_t> m_watched;
    std::array<char, kTransferSettingsSize> m_transferSettings{};
    std::unique_ptr<CTransferChannel> m_transferChannel;
    std::unique_ptr<COldFileState> m_oldFile;
    Settings m_settings;
    CalcReasonList m_reasons;
    CDocumentValues m_values{ValuesParts()};
    uint64_t m_selectedPeriods = ~uint64_t(0);
    bool m_allPeriodsPrinted = true;
    int32_t m_firstPrintDay = 0;
    int32_t m_lastPrintDay = 0;

    int16_t m_year = 0;
    int32_t m_yearFirstDay = 0;
    int32_t m_yearLastDay = 0;
    int32_t m_today = 0;
    int m_currentEmployee = kNoEmployee;
    CValueSet* m_currentSet = nullptr;
    int m_currentPeriod = 0;
    int32_t m_periodFirstDay = 0;
    int32_t m_periodLastDay = 0;
    int32_t m_quarterFirstDay = 0;
    int32_t m_quarterLastDay = 0;
    uint32_t m_quarterMask = 7;
    CDateContext m_format{};
    LogFont m_font;
    std::string m_companyTotalLabel;
    std::array<std::string, 3> m_passwords;
    int m_completeMode = 0;
    ExplorerHistory m_explorerHistory{};
    int m_passwordGiven = 0;
    std::array<std::string, 3> m_lastSaveTexts;
    int32_t m_lastSaveTime = 0;
    std::string m_pathName;
    std::string m_title;
    std::string m_extension;
    int32_t m_suiteMark = 0;
    int m_oldMajor = 0;
    std::array<int, 3> m_fileVersion = {0, 0, 0};
    std::string m_history;
    int m_serial = 0;
    bool m_changesAllowed = true;
    bool m_readOnly = false;
    bool m_workingSave = true;
    bool m_modified = false;
    bool m_saveEnable = false;
    bool m_changedSinceBackup = false;
    int m_autosaveCountdown = 0;
    int m_autosaveInForce = 0;
    bool m_needsFullRecalc = false;
    bool m_needsGroupCarryOver = false;
    // Made at the first page printed: most documents never print.
    // Page + 1 of each printed line, by (period, slot, employee).
    std::unordered_map<uint64_t, int32_t> m_pageIndex;
    int m_printPage = 0;
    int m_printPageCount = 0;
    int m_printSlot = 0;
    int m_printedGroup = -1;
    int m_printLanguage = -1;
    int m_gridCoordMode = 0;
    std::array<bool, 3> m_paymentFlags = {false, false, false};
    std::array<std::string, 2> m_tabNames;
    std::string m_newsFrench;
    std::string m_newsGerman;
    std::vector<CDocumentObserver*> m_observers;
};
