#pragma once
// The rules of the employee data form (dialog 228): the values of salary items
// entered on user-defined tabs for the company, the groups, an employee's data
// or an employee's month. The form works on a copy of the value set (or, in
// the groups use, on copies of every group set) that its caller hands back
// after OK; the tab list is the document's own.
//
// Three modes: work (the tabs shown by their conditions, the values entered),
// configuration (a copy of the tab list is shaped, items join or leave the
// tab) and the period view (one item over every period of the year).
//
// Rows: each listed item gives one or two rows; a row has controls at some of
// 20 column positions: 0 number, 1 label, 2 check box, 3 Déterminant, 4
// Quantité, 5 unit, 6 amount, 7 text, 8 list, 9 to 18 further columns.
// The window shows a slice of the rows in its visible slots.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gralm32/Fract64.h"
#include "platform/DialogState.h"

class CDuzazoreDoc;
class CEmplTab;
class CPostalList;
class CRubrique;
class CRubriqueTable;
class CValueSet;

class CDataSheet : public platform::DialogState {
public:
    static constexpr int kTemplate = 228;
    static constexpr int kPositions = 20;
    static constexpr int kMaxRows = 2000;
    static constexpr int kMaxSlots = 50;
    // Row flags: bit kPositionBit + p when position p has a control; the low
    // byte is the width of a text or list field in characters.
    static constexpr uint32_t kPositionBit = 8;
    static constexpr uint32_t kPositionMask = 0xFFFFFu << kPositionBit;
    static constexpr uint32_t kRowTwoLines = 0x40000000;
    static constexpr uint32_t kRowReadOnly = 0x20000000;
    // The text field of the row edits the item's E.Valeur.
    static constexpr uint32_t kRowEmployerValue = 0x10000000;
    // Row field bits: first and second row of a man/woman pair.
    static constexpr uint32_t kFieldFirstTwin = 0x20000000;
    static constexpr uint32_t kFieldSecondTwin = 0x80000000;
    // List entry data of "not chosen".
    static constexpr int32_t kListUndefined = 0xFFFFFFF;
    // Kind codes of a tab.
    enum Kind {
        kDonnees = 1,
        kIndemnites = 2,
        kDeductions = 4,
        kBases = 8,
        kDetIndemnites = 256,
        kDetDeductions = 512
    };

    struct Row {
        int32_t field = 0;  // item number with the twin bits
        int16_t period = -1;
        uint32_t flags = 0;
        CRubrique* item = nullptr;
        int moved = 0;  // the position showing an allowance's amount moved from 6
        bool Has(int position) const { return (flags & (1u << (kPositionBit + position))) != 0; }
        void Set(int position) { flags |= 1u << (kPositionBit + position); }
        int Width() const { return int(flags & 0xFF); }
        // The own row of a long text shows nothing: the two-line field of
        // the row above covers it.
        bool Covered() const { return (flags & kPositionMask) == 0; }
    };
    // One entry of a list field or of a column-choice combo: text and data.
    using ListEntry = std::pair<std::string, int32_t>;

    explicit CDataSheet(CDuzazoreDoc* document);
    ~CDataSheet() override;

    // ---- opening parameters (set before Init)
    CRubriqueTable* m_table = nullptr;
    // The working copy; in the groups use the head of one copy per group
    // (the form may reorder and delete them: take them back after OK).
    CValueSet* m_valueSets = nullptr;
    CValueSet* m_groupSets = nullptr;
    int m_period = -1;
    int m_scope = 32;
    int m_kindMask = 15;
    int m_firstTabNumber = 0;
    bool m_groupsUse = false;
    int m_helpContext = 0;
    bool m_newItemsOption = false;
    std::unique_ptr<CEmplTab>* m_tabList = nullptr;
    std::string m_caption;
    bool m_okEnabled = true;
    // Whether the document may be changed: the configuration is offered only
    // then, so that a read-only form never rewrites the tabs and memberships.
    bool m_writable = true;
    bool m_makerMode = false;
    // The postal list of the address fields; none: no lookup.
    CPostalList* m_postal = nullptr;
    // An employee's own data: OK asks for the sex when the table has it.
    bool m_employeeData = false;
    // A new employee's data: what is typed is the year's, whatever the month.
    bool m_newEmployee = false;
    // A month's salary the payment paid: the employee's own set, holding it
    // as it was paid. The form says so, and OK asks before changing it.
    CValueSet* m_paidSalary = nullptr;

    // ---- opening and closing
    void Init();
    // OK: false while the dialog stays open (a refused value, the period view
    // left, a mandatory text shown).
    bool OnOK();
    // Cancel and Escape: one level at a time; true when the dialog ends.
    bool OnCancel();
    // The window's caption: the title calculation's text, else the caption
    // parameter.
    const std::string& GetCaption() const { return m_windowText; }
    int GetHelpTopic() const;

    // ---- tabs of the work mode
    const std::vector<CEmplTab*>& GetShownTabs() const { return m_shownTabs; }
    int GetTabIndex() const { return m_tabIndex; }
    CEmplTab* GetCurrentTab() const { return m_tab; }
    CValueSet* GetCurrentSet() const { return m_set; }
    // Selects shown tab (index + offset), wrapping; false when a refused
    // value keeps the tab.
    bool SelectTab(int index, int offset = 0);

    // ---- rows and slots
    const std::vector<Row>& GetRows() const { return m_rows; }
    int32_t GetColumnRef(int position) const { return m_columns[size_t(position)]; }
    bool HasTextRows() const { return m_textRows; }
    bool IsTwoColumnMode() const { return m_twoColumns; }
    // The slots the window can show (at most 50); the scroll range follows.
    void SetVisibleSlots(int slots);
    int GetVisibleSlots() const { return m_visibleSlots; }
    int GetScrollMax() const;
    int GetScroll() const { return m_scroll; }
    void ScrollTo(int position);
    // The row shown in a visible slot, -1 past the rows or for a cumulation
    // line.
    int RowOfSlot(int slot) const;
    // "Cumul des ..." of a cumulation slot, empty for other slots; sums of
    // such a line in CellText.
    std::string CumulationText(int slot) const;
    bool ShowsTotals() const;

    // ---- keyboard
    // The scroll position that brings a row into view: a row above the
    // visible ones comes with one row above it, a row below with one below.
    int ScrollForRow(int row) const;
    // Alt+letter: the first row after `from` whose label carries the letter
    // as mnemonic ("&" + letter), else the first one; -1 for none.
    int MnemonicRow(char letter, int from) const;
    // Tab past the last visible field: the next row with a field to type in,
    // -1 when none follows; Shift+Tab past the first: the previous one.
    int NextEntryRow(int from, int step) const;
    // The scroll position that makes a row the last one shown (above a
    // cumulation line).
    int ScrollForLastRow(int row) const;

    // ---- what a row shows
    // A row's values are read as its period's calculation reads them: the
    // month of a carried item without an entry of its own shows the last
    // entry before it, the value that month's salary uses.
    std::string LabelText(int row) const;
    std::string NumberText(int row) const;
    std::string UnitText(int row) const;
    // The field id a value position of a row edits (0 when none).
    int32_t FieldAt(int row, int position) const;
    std::string CellText(int row, int position) const;
    std::string SlotCellText(int slot, int position) const;
    bool IsEditable(int row, int position) const;
    // Font of a value field: 0 normal, 1 italic, 2 underlined.
    int CellFontStyle(int row, int position) const;
    // The note beside a row's fields: a postal code the postal list does not
    // hold says so until a known one is entered; empty otherwise.
    std::string NoteText(int row) const;
    // The texts a text field offers, each with the line that shows it: the
    // AVS fund's personnel categories for the employee's category ("PA",
    // "PA : Personnel ..."); none for other fields.
    using TextChoice = std::pair<std::string, std::string>;
    std::vector<TextChoice> TextChoices(int row) const;
    std::string HeaderText(int position) const;
    // Some row has a control at the position (texts stand at 7, not under
    // the value columns).
    bool ShowsPosition(int position) const;
    // Page totals of a value column (positions 6, 9 and 10 to 18).
    std::string TotalText(int position) const;
    // Check box of position 2: 1 checked, 0 unchecked, 2 undefined.
    int CheckState(int row) const;
    std::string CheckText(int row) const;
    bool ShowsCheck(int row) const;
    std::vector<ListEntry> ListEntries(int row) const;
    // The entry data the list shows selected, or -1 for none.
    int32_t ListSelection(int row) const;
    // True when the label opens the period view.
    bool HasPeriodLink(int row) const;

    // ---- value entry
    // Stores a typed text; false when it was refused (the message shown): the
    // field keeps the focus and blocks tab changes and OK.
    bool CommitText(int row, int position, const std::string& text);
    bool IsErrorPending() const { return m_errorPending; }
    // What the clerk typed on while the postal chooser showed, for the
    // field that has the focus now; emptied.
    std::string TakeTypedAhead() { return std::exchange(m_typedAhead, {}); }
    void ChooseListEntry(int row, int32_t data);
    // What the list's "not chosen" entry stores for the item's field.
    Fract64 Unchosen(const CRubrique& item, int32_t field, int period) const;
    // Work mode: toggles a yes/no value (ctrl: undefined); configuration
    // mode: the item's membership of the tab.
    void ToggleCheck(int row, bool ctrl);

    // The month an employee's data were opened on (the month selected in the
    // document), or the first one after it whose salary is not blocked, when
    // a salary not blocked is made from it on: a carried item's row and the
    // month view set values from that month on, and the caller makes those
    // salaries again after OK, the blocked ones left as they were. -1
    // otherwise: a carried item's row starts after the last salary.
    int GetReopenedFrom() const { return m_reopenedFrom; }
    // What the employee's data say as they open when salaries made from the
    // month opened on are blocked: which ones stay as they were, from which
    // month a carried value typed holds and which salaries are made again,
    // and how a blocked month is unblocked. Empty otherwise.
    std::string OpeningNotice() const;
    // What a paid month's salary says on its form: that it was paid, what
    // the bank was sent, and that a change is not paid by itself. Empty for
    // a salary not paid.
    std::string PaidNotice() const;

    // ---- period view
    bool InPeriodView() const { return m_periodItem != 0; }
    void OpenPeriodView(int row);
    std::string PeriodViewTitle() const;

    // ---- configuration mode
    bool InConfiguration() const { return m_configuring; }
    bool CanConfigure() const;
    void EnterConfiguration();
    // "Mémoriser": the document's list becomes the copy.
    void Memorise();
    const std::vector<CEmplTab*> GetConfigTabs() const;
    int GetConfigIndex() const { return m_configIndex; }
    void SelectConfigTab(int index);
    void AddTab();
    // Groups use: asks first; false when the user said no.
    bool DeleteTab();
    void MoveTab(int direction);
    void SetTabTitle(const std::string& text);
    std::string ConfigTitleText() const;
    // "Titre...", "Condition..." and "Ouverture...": the current tab's
    // calculation in the calculation editor, stored on OK.
    enum class TabCalcul { kTitle, kCondition, kOpening };
    void EditTabCalcul(TabCalcul which);
    // Enabling of the configuration controls: "<<", ">>", "-", the title and
    // the tab's own settings.
    bool CanMoveUp() const;
    bool CanMoveDown() const;
    bool CanDelete() const;
    bool CanEditTitle() const;
    bool IsProtectedTab() const;
    // Kinds offered by combo 350, and the choice.
    std::vector<ListEntry> KindEntries() const;
    int GetKindCode() const { return m_kindCode; }
    void SetKindCode(int code);
    // Column choices of a position (3, 4, 6, 9, 10 to 18) and the one chosen.
    std::vector<ListEntry> ColumnChoices(int position) const;
    void SetColumnChoice(int position, int32_t data);
    void SetTabOption(int bit, bool on);

private:
    // Tabs and sets.
    CEmplTab* TabsHead() const;
    void CreateFirstTab();
    void MatchGroupTabs();
    void ShowTabs();
    CValueSet* GroupSetOfNumber(int number) const;
    int32_t ReadNumber(const CValueSet* set, int special) const;
    void UpdateCaption();
    void UpdateEmployeeCaption();
    void UpdateTabConditions();
    void MakeTabCurrent(CEmplTab* tab);
    void ShowKind(int code);
    bool CheckMandatory();
    // Whether OK checks the employee's identity field of the special number:
    // an employee's data that hold it.
    bool ChecksIdentity(int special) const;
    // False (the message shown) when an employee's data leave the surname empty.
    bool CheckSurnameGiven() const;
    // False (the message shown) when an employee's data leave the sex unchosen.
    bool CheckSexChosen() const;
    // False (the message shown) when in some period, the year's or a month's,
    // the exit date lies before the entry date.
    bool CheckEmploymentDates() const;
    // False when the birth date is missing and the user, told what is
    // computed from it, does not confirm going on without it.
    bool CheckBirthDateGiven() const;
    // False when a month's salary would pay an amount below zero, which the
    // payment leaves out, and the user, told so, does not make it all the same.
    bool CheckAmountToPay() const;
    // False when a change of a paid month's salary is not confirmed by the
    // clerk, told that the difference is not paid by itself.
    bool ConfirmPaidSalaryChange() const;
    void KeepGroupSetsOfTabs();

    // Rows.
    void LoadColumns();
    int32_t ColumnOfTab(int position) const;
    void BuildRows();
    bool ListsItem(CRubrique& item) const;
    // The row of the employee's AVS personnel category, in its text field.
    bool IsAvsCategoryRow(int row) const;
    bool HasShownValue(const CRubrique& item) const;
    int RowPeriod(const CRubrique& item) const;
    // The month an employee's data were opened on, whose values their rows
    // show; -1 in the other uses.
    int OpenedOnMonth() const;
    // The sub-field whose entries set a row's period: the amount column's.
    int PeriodSubField() const;
    int ReopenedFrom() const;
    // The period after the employee's last salary made; 0 without any.
    int AfterLastSalary() const;
    // Whether a carried value typed on the month is the year's: the month
    // is the employee's first of the year (January, or his entry's).
    bool IsFirstMonthEmployed(int month) const;
    // A salary of the employee made and left as made by what the form
    // changes (IsLeftAsMade: blocked, posted or paid).
    bool IsSalaryLeftAsMade(int period) const;
    // The month's name, or the next year's number for the period after the
    // last.
    std::string PeriodOrNextYear(int period) const;
    void AddItemRows(CRubrique& item, int period, bool twins);
    bool IsReadOnlyRow(const CRubrique& item, int period) const;
    // The label of a row of the period view.
    std::string PeriodRowLabel(int row) const;
    // The row's display name with its "&" mnemonics.
    std::string NameWithMnemonics(int row) const;
    int SubFieldAt(int position) const;
    // The sub-field a row's check box edits.
    int CheckSubField(const CRubrique& item) const;
    int CumulationSlotRows(int slot, int& first, int& end) const;
    // The column's sum over rows first to end; page: the rows shown in slots.
    std::string SumText(int first, int end, int position, bool page) const;
    int MovedAmountPosition(const Row& row) const;

    // Entry.
    bool CheckEmployeeNumber(const CRubrique& item, const std::string& text) const;
    // False (the message shown) when another employee holds the AVS number.
    bool CheckAvsUnique(const CRubrique& item, const std::string& text, int period) const;
    void LookUpPostal(int row, int32_t field, const std::string& text);
    void Recalculate(int period);
    // In the month view, the months after a typed one whose salaries are
    // made again after OK.
    void RecalculateMadeAfter(int period);
    void AfterChange();
    void LeavePeriodView(bool keep);

    CDuzazoreDoc* m_document;
    CEmplTab* m_tab = nullptr;
    int m_tabIndex = 0;
    std::string m_tabId;
    CValueSet* m_set = nullptr;
    std::vector<CEmplTab*> m_shownTabs;
    std::unique_ptr<CEmplTab> m_ownTabs;  // the "Nouveau" tab of a read-only form
    int m_kindCode = kDonnees;
    int m_itemKind = kDonnees;
    int32_t m_openingNumber = -1;
    bool m_startConfiguring = false;
    bool m_errorPending = false;
    // The code row whose last entry the postal list did not know.
    const CRubrique* m_unknownPostalItem = nullptr;
    int m_unknownPostalPeriod = -1;
    std::string m_typedAhead;
    bool m_completeMode = true;
    std::string m_windowText;
    std::string m_sharedId;

    int32_t m_columns[kPositions] = {};
    uint32_t m_sheetMask = 0;
    bool m_textRows = false;
    bool m_twoColumns = false;
    std::vector<Row> m_rows;
    int m_reopenedFrom = -1;
    int m_visibleSlots = 20;
    int m_scroll = 0;

    // Configuration.
    bool m_configuring = false;
    std::unique_ptr<CEmplTab> m_configTabs;
    int m_configIndex = 0;
    int m_workTabIndex = 0;

    // Period view.
    int m_periodItem = 0;
    // The month view of an employer's value: its rows only, one a period.
    bool m_periodEmployerValue = false;
    CValueSet* m_savedSet = nullptr;
    std::unique_ptr<CValueSet> m_periodCopy;
};
