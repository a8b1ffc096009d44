#include "zavbridgeui/ZavCheckList.h"

#include <QLabel>

#include "platformui/QtText.h"
#include "zavbridge/CZavApp.h"

namespace {

constexpr int kRightAligned = 2;

}  // namespace

ZavCheckList::ZavCheckList(int id, int templateId, const std::vector<ZavColumn>& columns, QWidget* parent)
    : CMyListCtrl(parent)
{
    setObjectName(QString::number(id));
    AddStateIconColumn();
    int left = 0;
    for (const ZavColumn& column : columns) {
        auto* label = new QLabel(platformui::ToQt(zav::ZavString(templateId * 100000 + column.id)), this);
        label->setObjectName(QString::number(column.id));
        label->hide();
        left = PlaceColumn(column.id, left, column.width, column.number ? kRightAligned : 0, column.number);
    }
}

void ZavCheckList::BeginRows()
{
    State().RemoveAll(true);
}

void ZavCheckList::AddRow(const std::vector<std::string>& texts, bool ticked, bool bold)
{
    CMyListState& rows = State();
    const int row = rows.AddItem(texts);
    rows.SetItemCheck(row, ticked ? 1 : 0);
    rows.SetItemBold(row, bold);
}

void ZavCheckList::EndRows(int selected)
{
    State().SelectItem(selected);
    State().EndUpdate();
}

void ZavCheckList::resizeEvent(QResizeEvent* event)
{
    CMyListCtrl::resizeEvent(event);
    StretchColumns();
}
