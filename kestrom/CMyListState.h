#pragma once
// The rules of an own list control without its window: columns laid out from
// the dialog's hidden labels, rows of CMyListObject, the current row, a hold
// while the owner refills the rows, and the owner's callback on each change
// of the current row. A window shows the state and reports clicks and
// selections back; it is told of every change through the change handler.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kestrom/CMyListObject.h"

class CMyListState {
public:
    static constexpr int kMaxColumns = 10;
    static constexpr int kPictureWidth = 20;
    // Room left for the vertical scroll bar when the columns are stretched.
    static constexpr int kScrollBarRoom = 20;

    struct Column {
        std::string header;
        int width = 0;
        int designWidth = 0;
        int flags = 0;  // bit 2: right-aligned
        bool fixed = false;
    };
    using Texts = std::vector<std::string>;
    // Called with the current row (-1 for none) and the column clicked (-1
    // for a click on the picture column).
    using Callback = std::function<void(int row, int subitem)>;

    CMyListState();
    ~CMyListState();
    CMyListState(const CMyListState&) = delete;
    CMyListState& operator=(const CMyListState&) = delete;

    void SetCallback(Callback callback) { m_callback = std::move(callback); }
    // The window's repaint: called after each change of the rows or columns.
    void SetChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    // The two-state picture column; call before the text columns. False when
    // the list already has ten columns.
    bool AddPictureColumn();
    // A text column from its label: the previous text column is widened to
    // reach this label's left edge; this one keeps the label's width until
    // StretchColumns. False for an eleventh column.
    bool AddColumn(const std::string& header, int labelLeft, int labelWidth, int flags, bool fixed);
    // Spreads the free width of a list this wide over the columns that are
    // not fixed, in proportion to their design widths; nothing when none of
    // them has a design width.
    void StretchColumns(int listWidth);

    const std::vector<Column>& Columns() const { return m_columns; }
    bool HasPicture() const { return m_textShift != 0; }
    // The text index a column shows (the picture column shows none: -1).
    int TextOfColumn(int column) const { return column + m_textShift; }

    void RemoveAll(bool hold);
    int AddItem(const Texts& texts);
    // A row of that kind (see CMyListObject).
    int AddItemKind(int kind, const Texts& texts);
    // The row's kind; 255 when there is no such row.
    int GetItemKind(int row) const;
    // Inserts after row n (-1: at the top); answers the new row's index.
    int InsertItemAfter(int n, const Texts& texts);
    int InsertItemAfterCurrent(const Texts& texts) { return InsertItemAfter(m_current, texts); }
    void EndUpdate();
    // Sorts by text 3, byte by byte; equal keys keep their order.
    void SortByKey(bool endUpdate);

    // Past the end means the last row; answers the row kept.
    int SelectItem(int n);
    int GetCurrentItem() const { return m_current; }
    int GetCount() const { return int(m_rows.size()); }
    bool Held() const { return m_hold; }
    void DeleteItemAt(int n);
    void MoveCurrentUp();
    void MoveCurrentDown();
    // -1 for a text index outside 0 to 8 or without a current row.
    int SetCurrentItemText(int index, const std::string& text);
    std::string GetItemString(int row, int index) const;
    int SetItemValue(int row, int value);
    int GetItemValue(int row) const;
    void SetItemCheck(int row, int state);
    int GetItemCheck(int row) const;
    void SetItemBold(int row, bool bold);
    const CMyListObject* Row(int row) const;

    // From the window: the user selected a row.
    void OnItemChanged(int row, int subitem);
    // From the window: a click on a row (-1 below the rows) in a column.
    void OnClick(int row, int column);

private:
    CMyListObject* RowAt(int row);
    void Notify(int subitem);
    void Changed();

    std::vector<Column> m_columns;
    std::vector<std::unique_ptr<CMyListObject>> m_rows;
    int m_textShift = 0;
    int m_lastLabelLeft = 0;
    int m_totalDesign = 0;
    int m_stretchDesign = 0;
    int m_current = -1;
    bool m_hold = false;
    Callback m_callback;
    std::function<void()> m_changed;
};
