/*
 * Keeps the columns, rows and current row of a list and reports changes in two directions. Edits
 * end in Changed, which runs the window's handler unless a hold is on; selections and clicks from
 * the window update the current row and then reach the owner through Notify. A refill runs
 * RemoveAll(true), the adds, then EndUpdate or SortByKey(true), which lift the hold. Columns are
 * added from left to right, the picture column first, and stretched afterwards.
 */
#include "kestrom/CMyListState.h"

#include <algorithm>

namespace {

// Shared by every list: a callback that changes the selection of this or
// another list must not cause nested callbacks.
int g_callbackDepth = 0;

// Texts beyond the row's ten are dropped; missing ones stay empty.
std::unique_ptr<CMyListObject> MakeRow(const CMyListState::Texts& texts)
{
    auto row = std::make_unique<CMyListObject>();
    for (size_t i = 0; i < texts.size() && i < row->m_texts.size(); ++i)
        row->m_texts[i] = texts[i];
    return row;
}

}  // namespace

CMyListState::CMyListState() = default;
CMyListState::~CMyListState() = default;

bool CMyListState::AddPictureColumn()
{
    if (int(m_columns.size()) >= kMaxColumns)
        return false;
    // Column 0 now maps to text -1 and column 1 to text 0; AddColumn also reads this shift to know
    // where the text columns start.
    m_textShift = -1;
    m_lastLabelLeft = 0;
    m_columns.push_back({"  ", kPictureWidth, kPictureWidth, 0, true});
    m_totalDesign += kPictureWidth;
    Changed();
    return true;
}

bool CMyListState::AddColumn(const std::string& header, int labelLeft, int labelWidth, int flags, bool fixed)
{
    const int n = int(m_columns.size());
    if (n >= kMaxColumns)
        return false;
    // True once a text column exists, so the picture column is never widened. With labels at 10
    // (width 40) and 60, the first column grows from 40 to 50, and both totals gain 10 if it
    // stretches.
    if (n > -m_textShift) {
        Column& previous = m_columns[n - 1];
        const int width = labelLeft - m_lastLabelLeft;
        const int grown = width - previous.designWidth;
        m_totalDesign += grown;
        if (!previous.fixed)
            m_stretchDesign += grown;
        previous.width = previous.designWidth = width;
    }
    m_lastLabelLeft = labelLeft;
    m_columns.push_back({header, labelWidth, labelWidth, flags, fixed});
    m_totalDesign += labelWidth;
    if (!fixed)
        m_stretchDesign += labelWidth;
    Changed();
    return true;
}

void CMyListState::StretchColumns(int listWidth)
{
    // Also keeps the division below from dividing by zero.
    if (m_stretchDesign == 0)
        return;
    const long long free = listWidth - m_totalDesign - kScrollBarRoom;
    for (Column& column : m_columns) {
        // Starts from the design width, so repeated calls don't add up. With 100 free and a
        // stretch total of 150, a column of 60 gets 40 more; a list too narrow makes the share
        // negative.
        if (!column.fixed)
            column.width = column.designWidth + int(free * column.designWidth / m_stretchDesign);
    }
    Changed();
}

void CMyListState::RemoveAll(bool hold)
{
    m_current = -1;
    // Set before Changed, so a held refill doesn't show the emptied list.
    m_hold = hold;
    m_rows.clear();
    Changed();
}

int CMyListState::AddItem(const Texts& texts)
{
    return AddItemKind(0, texts);
}

int CMyListState::AddItemKind(int kind, const Texts& texts)
{
    m_rows.push_back(MakeRow(texts));
    m_rows.back()->m_kind = kind;
    Changed();
    return int(m_rows.size()) - 1;
}

int CMyListState::GetItemKind(int row) const
{
    const CMyListObject* object = Row(row);
    return object ? object->m_kind : 255;
}

int CMyListState::InsertItemAfter(int n, const Texts& texts)
{
    // An n past the end appends, and one below -1 inserts at the top.
    const int at = std::clamp(n + 1, 0, GetCount());
    m_rows.insert(m_rows.begin() + at, MakeRow(texts));
    Changed();
    return at;
}

void CMyListState::EndUpdate()
{
    // Lifted first, or the handler would stay silent below. The owner is then told of the current
    // row, if there is one.
    m_hold = false;
    SelectItem(m_current);
    if (m_current >= 0)
        Notify(0);
    Changed();
}

void CMyListState::SortByKey(bool endUpdate)
{
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const auto& a, const auto& b) {
        const std::string& x = a->m_texts[3];
        const std::string& y = b->m_texts[3];
        // Compared as unsigned, so bytes above 127 sort after ASCII even where char is signed.
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char c, char d) {
            return static_cast<unsigned char>(c) < static_cast<unsigned char>(d);
        });
    });
    if (endUpdate)
        EndUpdate();
    else
        Changed();
}

int CMyListState::SelectItem(int n)
{
    // In an empty list, 0 becomes -1, meaning no row. The owner's callback isn't called from here.
    if (n >= GetCount())
        n = GetCount() - 1;
    m_current = n;
    if (!m_hold)
        Changed();
    return n;
}

void CMyListState::DeleteItemAt(int n)
{
    if (n < 0 || n >= GetCount())
        return;
    m_rows.erase(m_rows.begin() + n);
    // Deleting the last of three rows while it is current gives min(2, 1), so row 1 becomes
    // current.
    const int next = std::min(m_current, GetCount() - 1);
    m_current = -1;
    SelectItem(next);
    Changed();
}

void CMyListState::MoveCurrentUp()
{
    if (m_current <= 0)
        return;
    // Only the pointers change places; the selection then follows the moved row.
    std::swap(m_rows[m_current], m_rows[m_current - 1]);
    SelectItem(m_current - 1);
}

void CMyListState::MoveCurrentDown()
{
    if (m_current < 0 || m_current + 1 >= GetCount())
        return;
    std::swap(m_rows[m_current], m_rows[m_current + 1]);
    SelectItem(m_current + 1);
}

int CMyListState::SetCurrentItemText(int index, const std::string& text)
{
    CMyListObject* row = RowAt(m_current);
    if (index < 0 || index > 8 || !row)
        return -1;
    row->m_texts[index] = text;
    Changed();
    return 0;
}

std::string CMyListState::GetItemString(int row, int index) const
{
    const CMyListObject* object = Row(row);
    return object && index >= 0 && index < CMyListObject::kTexts ? object->m_texts[index] : std::string();
}

int CMyListState::SetItemValue(int row, int value)
{
    CMyListObject* object = RowAt(row);
    if (!object)
        return -1;
    object->m_value = value;
    return 0;
}

int CMyListState::GetItemValue(int row) const
{
    const CMyListObject* object = Row(row);
    return object ? object->m_value : -1;
}

void CMyListState::SetItemCheck(int row, int state)
{
    CMyListObject* object = RowAt(row);
    if (!object || object->m_state == state)
        return;
    object->m_state = state;
    Changed();
}

int CMyListState::GetItemCheck(int row) const
{
    const CMyListObject* object = Row(row);
    return object && object->m_state != 0 ? 1 : 0;
}

void CMyListState::SetItemBold(int row, bool bold)
{
    CMyListObject* object = RowAt(row);
    if (!object || object->m_bold == bold)
        return;
    object->m_bold = bold;
    Changed();
}

const CMyListObject* CMyListState::Row(int row) const
{
    return row >= 0 && row < GetCount() ? m_rows[row].get() : nullptr;
}

void CMyListState::OnItemChanged(int row, int subitem)
{
    // An unknown row leaves the current one as it was, yet the owner is still notified.
    if (row != m_current && Row(row)) {
        m_current = row;
        Changed();
    }
    Notify(subitem);
}

void CMyListState::OnClick(int row, int column)
{
    // Set before the toggle and the callback, which both work on m_current; a click below the rows
    // clears it and toggles nothing.
    m_current = Row(row) ? row : -1;
    int subitem = column;
    if (HasPicture() && column == 0) {
        if (CMyListObject* object = RowAt(m_current))
            object->m_state = object->m_state == 0 ? 1 : 0;
        subitem = -1;
    }
    Changed();
    Notify(subitem);
}

CMyListObject* CMyListState::RowAt(int row)
{
    return row >= 0 && row < GetCount() ? m_rows[row].get() : nullptr;
}

void CMyListState::Notify(int subitem)
{
    // A selection made inside a callback still takes effect, but its own callback is dropped.
    if (!m_callback || g_callbackDepth > 0)
        return;
    struct Depth {
        Depth() { ++g_callbackDepth; }
        // Runs even if the callback throws, so later callbacks aren't blocked.
        ~Depth() { --g_callbackDepth; }
    } depth;
    m_callback(m_current, subitem);
}

void CMyListState::Changed()
{
    if (m_changed && !m_hold)
        m_changed();
}
