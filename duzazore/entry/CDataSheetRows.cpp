// The rows of the current tab: which items are listed, the controls of each
// row, the visible slots with their cumulation lines, and what each shows.
#include <algorithm>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CEmplTab.h"
#include "duzazore/entry/CDataSheet.h"
#include "platform/UiService.h"

using namespace rub;

namespace {

// ColumnOfTab gives 0xF0000 to a position without a column; SubFieldAt reads its bits 16 to 19 as
// 15, which is this value.
constexpr int kUnused = 15;
constexpr int kSpecial = 14;
// Set in m_sheetMask by LoadColumns beside the used bits. ListsItem masks it off; AddItemRows
// reads it to leave amounts at position 6.
constexpr uint32_t kSheetSpecial = 0x8000000;
constexpr int32_t kFemale = int32_t(0x80000000);
constexpr int kTextWidth = 100;
constexpr const char* kGrossBase = "QQ2AXE6I";
// "dès %1": the month from which a carried item's typed value holds.
constexpr unsigned kStrFromPeriod = CDataSheet::kTemplate * 100000u + 1651u;
// "salaire bloqué", "salaire payé"
constexpr unsigned kStrBlockedMonth = 47304;
constexpr unsigned kStrPaidMonth = 47320;
// Special fields shown as lists.
constexpr int kListSpecials[] = {3, 13, 16, 17, 20, 27, 28, 49};

bool IsTextItem(const CRubrique& item)
{
    return (item.GetModes() & kModeAlpha) != 0;
}
bool IsListItem(const CRubrique& item)
{
    return (item.GetModes() & kTypeMask) == kTypeListe;
}
bool IsSpecialList(const CRubrique& item)
{
    for (int special : kListSpecials) {
        if (item.GetSpecialNumber() == special)
            return true;
    }
    return false;
}
bool IsYesNo(const CRubrique& item)
{
    return (item.GetModes() & kTypeMask) == kTypeOuiNon;
}
bool IsManWoman(const CRubrique& item)
{
    return (item.GetModes() & kModeFemmeHomme) != 0;
}
// The "modifiable" bit of sub-field k (1 to 5).
uint32_t EditBitOf(int k)
{
    switch (k) {
    case kValeur:
        return kModeValeurEdit;
    case kDeterminant:
        return kModeDetermEdit;
    case kQuantite:
        return kModeQuantEdit;
    case kEQuantite:
        return kModeEQuantEdit;
    case kEValeur:
        return kModeEValeurEdit;
    default:
        return 0;
    }
}
// Keeps the item's number alone, dropping the sub-field and the twin marks that a row's field may
// carry.
uint16_t Number(int32_t field)
{
    return uint16_t(uint32_t(field) & kNumberMask);
}

}  // namespace

// Packs a column in one value: the low 16 bits hold the number of the item the column names, 0
// when it shows the row's own item, and bits 16 to 19 hold the sub-field. Without a tab, and for
// positions 0 to 5 when the items are data or bases, there is no column.
int32_t CDataSheet::ColumnOfTab(int position) const
{
    if (m_tab == nullptr)
        return 0xF0000;
    if (position <= 5 && (m_itemKind == kDonnees || m_itemKind == kBases))
        return 0xF0000;
    // Texts (7) and lists (8) stand in the place of the amount, so they share the column set for
    // position 6.
    const int slot = position == 7 || position == 8 ? 6 : position;
    int32_t ref = m_tab->GetColumnRef(slot);
    // The item is looked up by its rub id and its present number replaces the one in the tab, the
    // upper half staying as it is: 0x1002A with an item now numbered 57 becomes 0x10039. When the
    // lookup finds nothing, the tab's number is kept.
    if ((ref & 0xFFFF) != 0 && m_table != nullptr) {
        FieldId found = 0;
        const CRubrique* item = m_table->FindByRef(m_tab->GetColumnRubId(slot), found);
        if (item != nullptr)
            ref = int32_t((uint32_t(ref) & 0xFFFF0000u) | item->GetNumero());
    }
    return ref;
}

// Fills m_columns and gathers in m_sheetMask the used bits of the sub-fields shown, which
// ListsItem compares with each item's modes. BuildRows alters some columns for its two value
// columns, so they must be loaded afresh at each build.
void CDataSheet::LoadColumns()
{
    m_sheetMask = 0;
    for (int p = 0; p < kPositions; ++p) {
        m_columns[p] = ColumnOfTab(p);
        const int k = SubFieldAt(p);
        if (k >= 1 && k <= 5)
            m_sheetMask |= UsedBitOf(k);
        if (k == kSpecial)
            m_sheetMask |= UsedBitOf(kValeur) | kSheetSpecial;
    }
}

int CDataSheet::SubFieldAt(int position) const
{
    return int((uint32_t(m_columns[size_t(position)]) >> 16) & 0xF);
}

// Decides whether an item gets a row. Its genre must match, and it must use a sub-field that the
// tab shows or be a separator. While the tab is being configured the tests stop there, so items
// outside the tab, or hidden by their condition, are listed as well.
bool CDataSheet::ListsItem(CRubrique& item) const
{
    if (item.GetGenre() != m_itemKind)
        return false;
    const uint32_t modes = item.GetModes();
    const bool shown =
        (modes & m_sheetMask & (kModeValeurUsed | kModeDetermUsed | kModeQuantUsed | kModeEQuantUsed)) != 0 ||
        item.IsSeparator() || ((m_sheetMask & kModeEValeurUsed) != 0 && (modes & kModeEValeurUsed) != 0);
    if (!shown)
        return false;
    // On a data tab the item must also share at least one mode bit with m_scope.
    if (m_kindCode == kDonnees && (modes & uint32_t(m_scope)) == 0)
        return false;
    if (m_configuring)
        return true;
    if (!item.IsInTab(m_tabId))
        return false;
    Fract64 condition;
    // The item's kCache value acts as its display condition. Exactly 0 hides the row, NaN means no
    // condition and hides nothing, and -1 lists the row but makes IsReadOnlyRow lock it.
    m_set->GetValue(condition, MakeFieldId(item.GetNumero(), kCache), m_period, 0);
    if (!condition.IsNaN() && condition == Fract64(0))
        return false;
    // An item marked kModeJamaisAffiche still appears once it holds a non-zero value in a column
    // of the tab, so that an existing amount is not hidden.
    return (modes & kModeJamaisAffiche) == 0 || HasShownValue(item);
}

// Looks for a non-zero value in the main amount columns: positions 6 and 9 if either applies,
// otherwise 4, otherwise 3. The choice depends on the tab's columns, not on their values, so an
// empty 6 and 9 do not lead on to 4.
bool CDataSheet::HasShownValue(const CRubrique& item) const
{
    auto counts = [&](int position) {
        const int k = SubFieldAt(position);
        // A column naming another item says nothing about this item's own value, so it does not
        // count.
        return k >= 1 && k <= 5 && (m_columns[position] & 0xFFFF) == 0;
    };
    auto hasValue = [&](int position) {
        const FieldId id = MakeFieldId(item.GetNumero(), SubFieldAt(position));
        // A non-zero value under either reading mode is enough; NaN and zero both count as empty.
        for (int mode : {-1, 20}) {
            Fract64 value;
            m_set->GetValue(value, id, m_period, mode);
            if (!value.IsNaN() && value != Fract64(0))
                return true;
        }
        return false;
    };
    std::vector<int> tried;
    if (SubFieldAt(6) == kDeterminant || counts(6) || counts(9)) {
        for (int p : {6, 9})
            if (counts(p))
                tried.push_back(p);
    } else if (counts(4)) {
        tried.push_back(4);
    } else if (counts(3)) {
        tried.push_back(3);
    }
    for (int p : tried) {
        if (hasValue(p))
            return true;
    }
    return false;
}

// Gives the period under which the row reads and stores its value. A page already on a given
// month, or an item that exists only globally, keeps m_period. Otherwise the row starts at -1, and
// a carried item may move to the month from which a new value is to hold.
int CDataSheet::RowPeriod(const CRubrique& item) const
{
    const uint32_t modes = item.GetModes();
    if (m_period != -1 || (modes & kModeGlobalOnly) != 0)
        return m_period;
    int period = m_period;
    const int month = OpenedOnMonth();
    if ((modes & kModeReporte) != 0) {
        // The first case that applies wins: the month the data were reopened from, then the month
        // of the page, then this next salary period. If none applies the row stays on -1.
        const int next = m_set->GetNextSalaryPeriod(MakeFieldId(item.GetNumero(), SubFieldAt(6)));
        // Typed on a month ahead of the salaries made (a marriage recorded
        // for July with only January made, or with none made yet), the value
        // holds from that month, unless the month is the employee's first
        // of the year; without a month, after the last salary made.
        if (m_reopenedFrom >= 0)
            period = m_reopenedFrom;
        else if (month >= 0 && (next >= 0 || !IsFirstMonthEmployed(month)))
            period = std::max(month, AfterLastSalary());
        else if (next >= 0)
            period = next;
    }
    // The page of a month shows what that month's salary reads: a value
    // typed for the month, or carried into it from an earlier one (a second
    // mission's dates), and takes what is typed over it from that month on.
    if (month >= 0 &&
        m_set->GetEnteredPeriodRead(MakeFieldId(item.GetNumero(), PeriodSubField()), month) > period)
        return month;
    return period;
}

// RowPeriod and LabelText both take the sub-field from here, so the label describes the same entry
// that placed the row. Codes outside the five sub-fields, such as 14 or 15, fall back to the
// value.
int CDataSheet::PeriodSubField() const
{
    const int k = SubFieldAt(6);
    return k >= kValeur && k <= kEValeur ? k : int(kValeur);
}

// Gives -1 unless the page shows an employee's data for the whole year with a document at hand.
// That -1 switches off the month rules of RowPeriod.
int CDataSheet::OpenedOnMonth() const
{
    return m_employeeData && m_period == -1 && m_document != nullptr ? m_document->GetCurrentPeriod() : -1;
}

// Tests the item's own condition first, then the state of the salary for the period. In the period
// view, the row of m_period itself and the months without a saved salary stay open.
bool CDataSheet::IsReadOnlyRow(const CRubrique& item, int period) const
{
    Fract64 condition;
    m_set->GetValue(condition, MakeFieldId(item.GetNumero(), kCache), period, 0);
    if (!condition.IsNaN() && condition == Fract64(-1))
        return true;
    // A month's value on an employee's page: its salary left as made
    // (blocked, posted or paid) stays as it was.
    if (!InPeriodView())
        return period >= 0 && m_period == -1 && IsSalaryLeftAsMade(period);
    if (period == m_period || m_savedSet == nullptr || !m_savedSet->HasSalary(period))
        return false;
    // The salaries made from the month the data were opened on are made
    // again, those left as made excepted.
    return m_reopenedFrom < 0 || period < m_reopenedFrom || IsSalaryLeftAsMade(period);
}

// Rebuilds the rows from nothing. The columns come first because both the listing and the placing
// of the boxes depend on them. Without a set, a table or a tab the list stays empty.
void CDataSheet::BuildRows()
{
    m_rows.clear();
    m_textRows = false;
    m_twoColumns = false;
    LoadColumns();
    if (m_set == nullptr || m_table == nullptr || m_tab == nullptr)
        return;
    if (InPeriodView()) {
        CRubrique* item = m_table->FindByNumber(m_periodItem);
        const int count = m_document ? m_document->GetPeriodCount() : 12;
        // The view starts with period -1, the whole year, and then takes the months, so twelve
        // periods make thirteen passes.
        for (int period = -1; item != nullptr && period < count; ++period)
            AddItemRows(*item, period, false);
        // The rows of the value the view was opened on: a text and its
        // employer's value are two views, each a row a period.
        std::erase_if(m_rows, [this](const Row& row) {
            return ((row.flags & kRowEmployerValue) != 0) != m_periodEmployerValue;
        });
        return;
    }
    // Items are collected before any row is made, because one text or list among them decides how
    // items with separate values for men and women are laid out: in two columns without texts, as
    // twin rows with them.
    std::vector<CRubrique*> listed;
    for (CRubrique* item = m_table->GetFirst(); item != nullptr; item = item->GetNext()) {
        if (!ListsItem(*item))
            continue;
        listed.push_back(item);
        if (m_kindCode == kDonnees && (IsTextItem(*item) || IsListItem(*item)))
            m_textRows = true;
    }
    bool manWoman = false;
    for (CRubrique* item : listed)
        manWoman = manWoman || (m_kindCode == kDonnees && IsManWoman(*item));
    if (manWoman && !m_textRows) {
        // Two value columns: men's under position 4, women's under 6.
        m_twoColumns = true;
        // Position 4 must copy column 6 before the women's mark is added to it, otherwise both
        // columns would read the women's value. FieldAt later merges the mark into the field.
        m_columns[4] = m_columns[6];
        m_columns[6] = m_columns[6] | kFemale;
        if (SubFieldAt(9) == kEValeur)
            m_columns[10] = MakeFieldId(0, kEValeur) | kFemale;
    }
    for (CRubrique* item : listed) {
        // One item can add several rows, so the count may pass kMaxRows after this test; the
        // resize below cuts off the excess.
        if (int(m_rows.size()) >= kMaxRows)
            break;
        AddItemRows(*item, RowPeriod(*item), manWoman && m_textRows && IsManWoman(*item));
    }
    if (m_twoColumns) {
        for (Row& row : m_rows) {
            if (row.Has(6) && !row.Has(4)) {
                row.flags &= ~(1u << (kPositionBit + 6));
                row.Set(4);
            }
        }
    }
    if (int(m_rows.size()) > kMaxRows)
        m_rows.resize(kMaxRows);
    // The new list may be shorter than the old one, so the scroll position is brought back within
    // range.
    ScrollTo(m_scroll);
}

// Appends the rows of one item for one period. The position bits in flags say which boxes the row
// has, and the low bits hold the width of a text or list. The type chooses the layout: check box,
// list, text, or the amount columns that the item uses.
void CDataSheet::AddItemRows(CRubrique& item, int period, bool twins)
{
    Row row;
    row.field = item.GetNumero();
    row.period = int16_t(period);
    row.item = &item;
    row.Set(0);
    row.Set(1);
    // A position counts as used when its column holds one of the five sub-fields and the item has
    // that sub-field.
    auto uses = [&](int position) {
        const int k = SubFieldAt(position);
        return k >= 1 && k <= 5 && item.IsUsed(k);
    };
    const bool dataTab = m_kindCode == kDonnees;
    if (IsReadOnlyRow(item, period))
        row.flags |= kRowReadOnly;
    if (IsYesNo(item)) {
        row.Set(2);
    } else if (dataTab && (IsListItem(item) || IsSpecialList(item))) {
        row.Set(8);
        const int length = item.GetEditLength();
        // A length of 0 means none was set and gives 40 for a list and 30 for a special one. Only
        // the special list is capped at kTextWidth.
        row.flags |= uint32_t(IsListItem(item) ? (length == 0 ? 40 : length)
                                               : (length == 0 ? 30 : std::min(length, kTextWidth)));
    } else if (dataTab && IsTextItem(item)) {
        const int length = item.GetEditLength() == 0 ? kTextWidth : item.GetEditLength();
        row.Set(7);
        // A length of 160 makes two rows: the first holds the text box at width 100 over two
        // lines, and the second keeps its place in the list but loses its positions, so it shows
        // and takes nothing. A length of exactly 100 stays on one row.
        if (length > kTextWidth) {
            Row first = row;
            first.flags |= uint32_t(kTextWidth) | kRowTwoLines;
            m_rows.push_back(first);
            row.flags &= ~kPositionMask;
        } else {
            row.flags |= uint32_t(length);
        }
        // The period view skips the listing pass of BuildRows, so there it is this line that
        // records the presence of a text.
        m_textRows = true;
    } else {
        if (uses(3))
            row.Set(3);
        if (uses(6))
            row.Set(6);
        if (uses(6) && IsManWoman(item) && m_twoColumns)
            row.Set(4);
        if (uses(9))
            row.Set(9);
        if (uses(9) && IsManWoman(item) && m_twoColumns)
            row.Set(10);
        if (uses(4)) {
            row.Set(4);
            row.Set(5);
        }
        // An allowance also shows its amount in each of the columns 9 to 18 that names a base it
        // counts towards. A column naming no known base is left empty.
        if (item.GetGenre() == kIndemnite && row.Has(6)) {
            for (int p = 9; p < 19; ++p) {
                const int32_t column = m_columns[p];
                const CRubrique* base =
                    (column & 0xFFFF) != 0 && m_table ? m_table->FindByNumber(column & 0xFFFF) : nullptr;
                if (base != nullptr && item.IsDeterminantFor(base->GetIdent(), true, false))
                    row.Set(p);
            }
        }
        // On the allowances tab, an amount outside the gross base leaves position 6, so that
        // column holds only what counts in the gross salary. A tab with a special column keeps its
        // amounts in place.
        if (m_kindCode == kIndemnites && !item.IsSeparator() && row.Has(6) &&
            !item.IsDeterminantFor(kGrossBase, true, false) && (m_sheetMask & kSheetSpecial) == 0) {
            row.flags &= ~(1u << (kPositionBit + 6));
            // This must come after the base columns are marked, since the search also accepts a
            // position the row already has. A result of 0 leaves the amount without a place in the
            // row.
            row.moved = MovedAmountPosition(row);
            if (row.moved > 0)
                row.Set(row.moved);
        }
    }
    // Both rows point to the same item, and only the marks in field tell them apart. FieldAt
    // carries the second-sex bits into the field it builds, and LabelText adds the matching word.
    if (twins) {
        row.field |= int32_t(kFieldFirstTwin);
        m_rows.push_back(row);
        row.field = int32_t((uint32_t(row.field) & ~kFieldFirstTwin) | kFieldSecondTwin);
    }
    m_rows.push_back(row);
    // A text whose employer's value the tab shows (the company's name as
    // declared, its AVS member number) gets a text row of its own for it.
    if (dataTab && IsTextItem(item) && !IsListItem(item) && SubFieldAt(9) == kEValeur &&
        item.IsUsed(kEValeur)) {
        // The copy keeps item, period and field but builds its flags anew, with only the read-only
        // mark taken over. It is a single row even for a long text: a length of 160 is cut to 100.
        Row employer = row;
        employer.flags =
            (row.flags & kRowReadOnly) | kRowEmployerValue |
            uint32_t(std::min(item.GetEditLength() == 0 ? kTextWidth : item.GetEditLength(), kTextWidth));
        employer.Set(1);
        employer.Set(7);
        m_rows.push_back(employer);
    }
}

// Takes the first of the positions 9 to 18 that has no column or where the row already shows its
// amount under a base. If 9 and 10 name bases and the row counts only in 10, the result is 10; if
// 9 has no column, it is 9. No fit gives 0.
int CDataSheet::MovedAmountPosition(const Row& row) const
{
    for (int p = 9; p < 19; ++p) {
        if (SubFieldAt(p) == kUnused || row.Has(p))
            return p;
    }
    return 0;
}

// ---- slots

void CDataSheet::SetVisibleSlots(int slots)
{
    // At least one slot is kept, since the cumulation and scroll sums count back from the last
    // slot.
    m_visibleSlots = std::max(1, std::min(slots, kMaxSlots));
    ScrollTo(m_scroll);
}

int CDataSheet::GetScrollMax() const
{
    // Forty rows in twelve slots can scroll up to 28; when the rows fit, the maximum is 0.
    return std::max(0, int(m_rows.size()) - m_visibleSlots);
}

void CDataSheet::ScrollTo(int position)
{
    m_scroll = std::max(0, std::min(position, GetScrollMax()));
}

// Moves no further than needed. With twelve slots and scroll 0, row 10 stays put while row 11
// gives scroll 1 and lands in slot 10, short of the last slot, which may hold a cumulation line. A
// row above the view is brought to the second slot for the same reason at the top.
int CDataSheet::ScrollForRow(int row) const
{
    int scroll = m_scroll;
    if (row < m_scroll)
        scroll = row - 1;
    else if (row - m_scroll > m_visibleSlots - 2)
        scroll = row - m_visibleSlots + 2;
    return std::max(0, std::min(scroll, GetScrollMax()));
}

// Searches the labels for the marked letter, ignoring case. With matches at rows 2 and 7, starting
// from 2 gives 7 and starting from 7 wraps round to 2. A sole match is returned even when it is
// the starting row, and no match gives -1.
int CDataSheet::MnemonicRow(char letter, int from) const
{
    if (InPeriodView())
        return -1;
    std::string mark = {'&', letter};
    StringToUpper(mark);
    int first = -1;
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (m_rows[size_t(r)].Covered())
            continue;
        std::string label = NameWithMnemonics(r);
        StringToUpper(label);
        if (label.find(mark) == std::string::npos)
            continue;
        if (r > from)
            return r;
        if (first < 0)
            first = r;
    }
    return first;
}

// Walks from the row next to from, forwards or backwards by the sign of step, without wrapping.
// The step must not be 0, or the walk would stay on one row.
int CDataSheet::NextEntryRow(int from, int step) const
{
    for (int r = from + step; r >= 0 && r < int(m_rows.size()); r += step) {
        for (int position : {2, 3, 4, 6, 7, 8})
            if (IsEditable(r, position))
                return r;
    }
    return -1;
}

// Gives the scroll that puts the row in the lowest slot free for it. With forty rows, twelve slots
// and totals shown, row 20 goes to slot 10 with scroll 10; row 39, with nothing below it, goes to
// slot 11 with scroll 28.
int CDataSheet::ScrollForLastRow(int row) const
{
    // Rows left below put a cumulation line into the last slot.
    const bool cumulation = ShowsTotals() && row < int(m_rows.size()) - 1;
    const int last = m_visibleSlots - 1 - (cumulation ? 1 : 0);
    return std::max(0, std::min(row - last, GetScrollMax()));
}

bool CDataSheet::ShowsTotals() const
{
    return m_tab != nullptr && !m_configuring && (m_tab->GetOptions() & CEmplTab::kOptionTotals) != 0;
}

// Tells whether a slot shows a cumulation line, and for which rows, end being excluded. The line
// takes the place of a row, so it counts that row too: with forty rows, twelve slots and scroll 5,
// slot 0 stands for rows 0 to 5, six in all, and slot 11 for rows 16 to 39, twenty-four in all. On
// 0, first and end are left untouched.
int CDataSheet::CumulationSlotRows(int slot, int& first, int& end) const
{
    const int rows = int(m_rows.size());
    if (!ShowsTotals() || InPeriodView())
        return 0;
    if (slot == 0 && m_scroll > 0) {
        first = 0;
        end = m_scroll + 1;
        return m_scroll + 1;
    }
    if (slot == m_visibleSlots - 1 && m_scroll + m_visibleSlots < rows) {
        first = m_scroll + slot;
        end = rows;
        return rows - m_scroll - m_visibleSlots + 1;
    }
    return 0;
}

// Gives -1 for a cumulation line as well as for a slot past the last row, so callers must test the
// result before using it as an index.
int CDataSheet::RowOfSlot(int slot) const
{
    int first = 0;
    int end = 0;
    if (CumulationSlotRows(slot, first, end) > 0)
        return -1;
    const int row = m_scroll + slot;
    return slot < m_visibleSlots && row < int(m_rows.size()) ? row : -1;
}

std::string CDataSheet::CumulationText(int slot) const
{
    int first = 0;
    int end = 0;
    const int count = CumulationSlotRows(slot, first, end);
    if (count == 0)
        return {};
    return platform::FillArguments(
        LangString(slot == 0 ? kTemplate * 100000u + 1217 : kTemplate * 100000u + 1218),
        {std::to_string(count)});
}

std::string CDataSheet::SlotCellText(int slot, int position) const
{
    int first = 0;
    int end = 0;
    if (CumulationSlotRows(slot, first, end) > 0)
        return position > 5 && position != 7 && position != 8 ? SumText(first, end, position, false)
                                                              : std::string();
    const int row = RowOfSlot(slot);
    return row >= 0 ? CellText(row, position) : std::string();
}

// Adds up one column over the rows from first up to but not including end. With page set, rows
// hidden behind a cumulation line are left out, since that line already counts them. The result is
// empty, not zero, when no row had a value.
std::string CDataSheet::SumText(int first, int end, int position, bool page) const
{
    const int k = SubFieldAt(position);
    const int32_t column = m_columns[size_t(position)];
    // A position with neither a sub-field nor a named base has nothing to add up.
    if (m_table == nullptr || ((k < 1 || k > 5) && (column & 0xFFFF) == 0))
        return {};
    const CRubrique* base = (column & 0xFFFF) != 0 ? m_table->FindByNumber(column & 0xFFFF) : nullptr;
    Fract64 sum(0);
    bool any = false;
    for (int r = first; r < end; ++r) {
        const Row& row = m_rows[size_t(r)];
        if (!row.Has(position) || (page && RowOfSlot(r - m_scroll) < 0))
            continue;
        // A column naming a base sums its determinants; the page's amount
        // column the allowances of the gross salary.
        if ((column & 0xFFFF) != 0 &&
            (base == nullptr || !row.item->IsDeterminantFor(base->GetIdent(), true, false)))
            continue;
        if (page && position == 6 && row.item->GetGenre() == kIndemnite &&
            !row.item->IsDeterminantFor(kGrossBase, true, false))
            continue;
        // Only amounts add up: never dates, rates, counts or texts.
        if (row.item->GetGenre() == kDonnee && (row.item->GetModes() & kTypeMask) != kModeNumerique)
            continue;
        Fract64 value;
        // Reads with the same field, period and mode as CellText, so the sum agrees with the
        // amounts shown.
        m_set->GetValue(value, FieldAt(r, position), row.period, CDataBlock::kCarryForward);
        if (!value.IsNaN()) {
            sum += value;
            any = true;
        }
    }
    return any ? Fract64ToText(sum, 1, 2, false, false) : std::string();
}

std::string CDataSheet::TotalText(int position) const
{
    if (!ShowsTotals())
        return {};
    return SumText(m_scroll, std::min(int(m_rows.size()), m_scroll + m_visibleSlots), position, true);
}

// ---- what a row shows

int CDataSheet::CheckSubField(const CRubrique& item) const
{
    if ((m_sheetMask & kModeDetermUsed) != 0 && item.IsUsed(kDeterminant))
        return kDeterminant;
    if (m_kindCode == kDonnees && (m_sheetMask & kModeEValeurUsed) != 0 && item.IsUsed(kEValeur))
        return kEValeur;
    return kValeur;
}

// Gives the field that a box reads and writes. CellText, SumText and IsEditable go through it, so
// a change here affects display, totals and entry alike.
int32_t CDataSheet::FieldAt(int r, int position) const
{
    const Row& row = m_rows[size_t(r)];
    const int32_t column = m_columns[size_t(position)];
    int k = SubFieldAt(position);
    // Lists, texts and check boxes edit the item's value; so do an amount
    // moved away from position 6 and a column naming an item.
    if (position == 7 || position == 8 || position == row.moved || (column & 0xFFFF) != 0 || k < 1 || k > 5)
        k = position == 7 && (row.flags & kRowEmployerValue) != 0 ? kEValeur : kValeur;
    if (position == 2)
        k = CheckSubField(*row.item);
    // The second-sex bits come from the row when the item has twin rows, and from the column when
    // the tab has two value columns.
    const uint32_t female = (uint32_t(row.field) | uint32_t(column)) & kSecondSex;
    return int32_t(uint32_t(MakeFieldId(Number(row.field), k)) | female);
}

bool CDataSheet::IsEditable(int r, int position) const
{
    const Row& row = m_rows[size_t(r)];
    if (!row.Has(position) || position == 19 || position == 0 || position == 1 || position == 5)
        return false;
    // A form without OK (a blocked salary, a file open for reading) keeps
    // nothing typed: its boxes say so.
    if ((row.flags & kRowReadOnly) != 0 || !m_okEnabled)
        return false;
    const int k = SubFieldOf(FieldAt(r, position));
    // A column naming a base only repeats the amount there, unless it is the place the amount was
    // moved to.
    if ((m_columns[size_t(position)] & 0xFFFF) != 0 && position != row.moved)
        return false;
    // In the period view the whole-year row takes no typed value or employer's value, though a
    // check box and the other sub-fields remain open to the tests below.
    if (InPeriodView() && row.period == -1 && (k == kValeur || k == kEValeur) && position != 2)
        return false;
    if (position == 7 && (row.flags & kRowEmployerValue) != 0)
        return (row.item->GetModes() & EditBitOf(kEValeur)) != 0;
    // Check boxes, texts and lists are open whatever the item's edit bits say; the amount boxes
    // need the bit of their own sub-field.
    if (position == 2 || position == 7 || position == 8)
        return true;
    return (row.item->GetModes() & EditBitOf(k)) != 0;
}

// Shows the field number of the sub-field at position 6 only when it consists of digits alone;
// anything else gives an empty text.
std::string CDataSheet::NumberText(int r) const
{
    const CRubrique& item = *m_rows[size_t(r)].item;
    const int k = SubFieldAt(6);
    const std::string text = item.GetFieldNum(k >= 1 && k <= 5 ? k : kValeur);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

std::string CDataSheet::LabelText(int r) const
{
    const Row& row = m_rows[size_t(r)];
    // A month left as made of an employee's month view says why it takes
    // nothing.
    if (InPeriodView() && m_period == -1 && IsSalaryLeftAsMade(row.period)) {
        Fract64 lock;
        // A non-zero lock names the month as blocked. With a zero or missing lock, a month left as
        // made is named as paid.
        m_valueSets->GetValue(lock, SpecialFieldId(kSpecialSalaryLock), row.period, 0);
        const bool blocked = !lock.IsNaN() && lock != Fract64(0);
        return PeriodRowLabel(r) + " (" + LangString(blocked ? kStrBlockedMonth : kStrPaidMonth) + ")";
    }
    if (InPeriodView())
        return PeriodRowLabel(r);
    std::string text = NameWithMnemonics(r);
    StripMnemonics(text);
    if ((uint32_t(row.field) & kFieldFirstTwin) != 0)
        text += " (" + LangString(186) + ")";
    if ((uint32_t(row.field) & kFieldSecondTwin) != 0)
        text += " (" + LangString(187) + ")";
    // True when RowPeriod moved the row to a later month than the page's own, for example month 6
    // on a page at -1.
    if (row.period > m_period && m_document != nullptr) {
        // The value typed there holds from that month on, or, where it does
        // not carry, for that month alone.
        const int k = PeriodSubField();
        const CRubValue* value = m_set->GetRubValue(MakeFieldId(row.item->GetNumero(), k));
        std::string month = PeriodOrNextYear(row.period);
        if ((row.item->GetModes() & kModeReporte) != 0 || (value != nullptr && value->CarriesEntries(k))) {
            std::string from = LangString(kStrFromPeriod);
            SubstituteArg(from, month, 1);
            month = from;
        }
        text += " (" + month + ") ";
    }
    return text;
}

// A row of the month view names its period.
std::string CDataSheet::PeriodRowLabel(int r) const
{
    const Row& row = m_rows[size_t(r)];
    return row.period == -1 ? LangString(53) : m_document->GetPeriodName(row.period);
}

std::string CDataSheet::NameWithMnemonics(int r) const
{
    const Row& row = m_rows[size_t(r)];
    const CRubrique& item = *row.item;
    // The sub-field that names the row, by precedence.
    auto shows = [&](int k, std::initializer_list<int> positions) {
        for (int p : positions) {
            if (SubFieldAt(p) == k && item.IsUsed(k) && (item.GetModes() & EditBitOf(k)) != 0)
                return true;
        }
        return false;
    };
    int k = kValeur;
    if ((row.flags & kRowEmployerValue) != 0)
        k = kEValeur;
    else if (row.Has(7))  // a text edits the item's value
        k = kValeur;
    else if (shows(kValeur, {6}))
        k = kValeur;
    else if (shows(kEValeur, {6, 9}))
        k = kEValeur;
    else if (shows(kEQuantite, {4}))
        k = kEQuantite;
    // A computed amount is named by the box it multiplies: the hourly rate,
    // the amount per child, not the hours or the count beside it.
    else if (item.HasCalcul(MakeFieldId(item.GetNumero(), kValeur)) && shows(kDeterminant, {3}))
        k = kDeterminant;
    else if (shows(kQuantite, {4}))
        k = kQuantite;
    else if (shows(kDeterminant, {3}))
        k = kDeterminant;
    const std::string text =
        item.GetName(MakeFieldId(item.GetNumero(), k) | 0x18000000, -1, m_set, row.period);
    // When the chosen sub-field has no name of its own, the item's general name is used, still
    // with its mnemonic mark for MnemonicRow to find.
    return text.empty() ? item.GetName(MakeFieldId(item.GetNumero(), 0) | kNameKeepMnemonics) : text;
}

std::string CDataSheet::UnitText(int r) const
{
    const CRubrique& item = *m_rows[size_t(r)].item;
    // Units 0 to 2 map to texts 192 to 194; any other unit shows nothing.
    const int unit = item.GetUniteQuantite(SubFieldAt(4) == kEQuantite ? kEQuantite : kQuantite);
    return unit >= 0 && unit <= 2 ? LangString(192u + unsigned(unit)) : std::string();
}

std::string CDataSheet::CellText(int r, int position) const
{
    const Row& row = m_rows[size_t(r)];
    if (!row.Has(position) || position == 8)
        return {};
    // What the period's calculation reads: a month without its own entry
    // shows the last one carried into it, not the whole year's value.
    std::string text;
    m_set->GetEditText(text, FieldAt(r, position), row.period, CDataBlock::kCarryForward, true);
    // An empty street field shows this model of its two lines. CellFontStyle compares against the
    // same text, so the two must be changed together.
    if (position == 7 && text.empty() && (row.item->GetModes() & kTypeMask) == kTypeRue)
        return "rue\r\nnpa ville";
    // Amounts show both decimals, not a bare point.
    if (position != 7 && (row.item->GetModes() & kModeAlpha) == 0)
        return WithZeroDecimals(text);
    return text;
}

// Gives 1 for the street model, 2 for an amount entered for the row's period and 0 for the rest.
int CDataSheet::CellFontStyle(int r, int position) const
{
    const Row& row = m_rows[size_t(r)];
    if (position == 7)
        return CellText(r, 7) == "rue\r\nnpa ville" ? 1 : 0;
    return m_set->IsAmountEntered(FieldAt(r, position), row.period) ? 2 : 0;
}

// A column naming a base takes the base's name, and this is tested first. With two value columns
// the men's and women's headings follow, and the other columns are headed by their sub-field.
std::string CDataSheet::HeaderText(int position) const
{
    const int32_t column = m_columns[size_t(position)];
    const int k = SubFieldAt(position);
    if ((column & 0xFFFF) != 0 && m_table != nullptr) {
        const CRubrique* base = m_table->FindByNumber(column & 0xFFFF);
        return base != nullptr ? base->GetName(MakeFieldId(base->GetNumero(), 0)) : std::string();
    }
    if (m_twoColumns && (position == 4 || position == 6 || position == 9 || position == 10)) {
        const bool woman = position == 6 || position == 10;
        if (k == kValeur)
            return LangString(woman ? 187 : 186);
        if (k == kEValeur)
            return LangString(woman ? 189 : 188);
    }
    switch (k) {
    case kValeur:
    case kSpecial:
        return LangString(180);
    case kDeterminant:
        return LangString(182);
    case kQuantite:
        return LangString(183);
    case kEQuantite:
        return LangString(184);
    case kEValeur:
        return LangString(181);
    default:
        return {};
    }
}

bool CDataSheet::ShowsPosition(int position) const
{
    for (const Row& row : m_rows) {
        if (row.Has(position))
            return true;
    }
    return false;
}

// A row can open its month-by-month view unless that view is already open, the tab is being
// configured, or the item has no separate months, as with separators and items that exist only
// globally.
bool CDataSheet::HasPeriodLink(int r) const
{
    const CRubrique& item = *m_rows[size_t(r)].item;
    return !InPeriodView() && !m_configuring && !m_rows[size_t(r)].Covered() && !item.IsSeparator() &&
           (item.GetModes() & kModeGlobalOnly) == 0 && item.GetSpecialNumber() != kSpecialGroupRef;
}
