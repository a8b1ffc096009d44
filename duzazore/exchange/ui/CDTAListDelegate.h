#pragma once
// Draws the rows of the payment order list: the colour of the order's state
// (blue when selected), the check mark in the file columns, lines between
// the columns.
#include <QStyledItemDelegate>

class CDTAListState;

class CDTAListDelegate : public QStyledItemDelegate {
public:
    CDTAListDelegate(const CDTAListState& state, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const CDTAListState& m_state;
};
