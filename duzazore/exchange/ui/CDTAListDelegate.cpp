#include "duzazore/exchange/ui/CDTAListDelegate.h"

#include <QPainter>

#include "duzazore/exchange/CDTAListState.h"

namespace {

QColor RowColour(CDTAListState::RowState state, bool selected)
{
    if (selected)
        return Qt::blue;
    switch (state) {
    case CDTAListState::RowState::Written:
        return QColor(0, 220, 0);
    case CDTAListState::RowState::AlreadyPaid:
        return QColor(0, 120, 0);
    case CDTAListState::RowState::Error:
        return Qt::red;
    case CDTAListState::RowState::Normal:
        break;
    }
    return Qt::black;
}

// A check mark in the middle of the cell.
void DrawCheck(QPainter* painter, const QRect& cell, const QColor& colour)
{
    const QPoint c = cell.center();
    painter->setPen(QPen(colour, 2));
    painter->drawPolyline(QPolygon({c + QPoint(-5, 0), c + QPoint(-1, 4), c + QPoint(6, -4)}));
}

}  // namespace

CDTAListDelegate::CDTAListDelegate(const CDTAListState& state, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_state(state)
{
}

void CDTAListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    painter->save();
    painter->fillRect(option.rect, option.palette.base());
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QColor colour = RowColour(m_state.GetRowState(index.row()), selected);
    const auto column = CDTAListState::Column(index.column());
    if (column == CDTAListState::kDtaColumn || column == CDTAListState::kOpaeColumn) {
        if (m_state.RowMarked(index.row(), column))
            DrawCheck(painter, option.rect, colour);
    } else {
        painter->setPen(colour);
        const Qt::Alignment align = column == CDTAListState::kAmount ? Qt::AlignRight : Qt::AlignLeft;
        const QRect text = option.rect.adjusted(3, 0, -3, 0);
        painter->drawText(
            text, int(align | Qt::AlignVCenter),
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    }
    painter->setPen(Qt::gray);
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}
