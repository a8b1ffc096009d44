#pragma once
// The own list control of the program's dialogs: a report list showing a
// CMyListState, with columns laid out from the dialog's hidden labels, an
// optional check-box picture column, bold rows, heading rows over the full
// width and right-aligned columns.
// Owners work on State(); the list shows each change.
#include <QTreeWidget>

#include <vector>

#include "kestrom/CMyListState.h"

class CMyListCtrl : public QTreeWidget {
public:
    explicit CMyListCtrl(QWidget* parent = nullptr);
    ~CMyListCtrl() override;

    CMyListState& State() { return *m_state; }
    // Shows an owner's state instead of the list's own (which the owner
    // keeps alive as long as the list).
    void ShowState(CMyListState& state);

    // The check-box picture column: state 1 checked, 0 empty; other states
    // show no picture.
    bool AddStateIconColumn();
    // A picture column whose row state n shows the n-th of these pictures
    // of the folder (at most 1000); a state without picture shows none.
    bool AddIconColumn(const std::string& folder, const std::vector<int>& iconIds);
    // The same with the cells of a picture strip: state n shows cell n.
    bool AddBitmapColumn(const std::string& folder, int bitmapId, int cellWidth, int cellHeight);
    // The picture "<id>.png" of the folder; null when it has none.
    static QPixmap Picture(const std::string& folder, int id);
    // A text column from the owner's label of that id (its text the header,
    // its place and width the column's). False without the label or for an
    // eleventh column.
    bool AddColumn(int labelId, QWidget* owner, int flags, bool fixed);
    // The list's own hidden label of that id placed at left with the width
    // given, and its column added; gives the next column's left.
    int PlaceColumn(int labelId, int left, int width, int flags, bool fixed);
    void StretchColumns();
    // The other list follows this one's vertical scrolling: it shows the
    // same first row, whatever the height of its rows.
    void SetScrollPartner(CMyListCtrl* partner);
    int TopRow() const;
    // The height of a row (10 while the list has none).
    int RowHeight() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Refresh();
    void ScrollToTopRow(int row);
    QIcon CheckPicture(bool checked) const;
    QIcon StatePicture(int state) const;

    CMyListState m_own;
    CMyListState* m_state = &m_own;
    bool m_refreshing = false;
    std::vector<QIcon> m_icons;
    QPixmap m_strip;
    QSize m_cell;
    CMyListCtrl* m_partner = nullptr;
    bool m_following = false;
};
