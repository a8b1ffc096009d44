/*
 * Builds the columns of a list from one shared table of label ids and widths. One function hangs a
 * hidden label for each id on the list, the other places the picture column and then the columns
 * of the same ids, left to right, before the stretching.
 */
#include "duzazore/entry/ui/RubriqueListColumns.h"

#include <QLabel>

#include "duzazore/shell/ui/DlgRows.h"
#include "duzazore/shell/ui/ProgramPicture.h"
#include "kestromui/CMyListCtrl.h"

namespace {

constexpr int kStripBitmap = 182;
constexpr int kCellWidth = 16;
constexpr int kCellHeight = 15;
constexpr int kRightAligned = 2;
// The labels with their design widths.
struct ColumnLabel {
    int id;
    int width;
    bool fixed;
};
constexpr ColumnLabel kColumns[] = {{1255, 26, true}, {1240, 44, true}, {1250, 84, true}, {1241, 150, false}};

}  // namespace

void AddRubriqueListLabels(CMyListCtrl* list, int templateId)
{
    for (const ColumnLabel& column : kColumns)
        WithId(new QLabel(TemplateText(templateId, column.id), list), column.id)->hide();
}

void SetupRubriqueListColumns(CMyListCtrl* list)
{
    list->AddBitmapColumn(ProgramPictureFolder(), kStripBitmap, kCellWidth, kCellHeight);
    // The first column after the 16 wide pictures starts at 20; each PlaceColumn result is the
    // next left edge.
    int left = kCellWidth + 4;
    for (const ColumnLabel& column : kColumns)
        left =
            list->PlaceColumn(column.id, left, column.width, column.fixed ? kRightAligned : 0, column.fixed);
    list->StretchColumns();
}
