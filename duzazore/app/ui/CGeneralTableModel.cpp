#include "duzazore/app/ui/CGeneralTableModel.h"

#include "duzazore/document/CDuzazoreDoc.h"
#include "platformui/QtText.h"

CGeneralTableModel::CGeneralTableModel(CDuzazoreDoc& doc, QObject* parent)
    : QAbstractTableModel(parent)
    , m_doc(doc)
{
    m_table.Compute(m_doc);
}

void CGeneralTableModel::Refresh()
{
    beginResetModel();
    m_table.Compute(m_doc);
    endResetModel();
}

int CGeneralTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_table.GetRowCount();
}

int CGeneralTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_table.GetColumnCount();
}

QVariant CGeneralTableModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole)
        return platformui::ToQt(m_table.GetText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant CGeneralTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // The name past the last period is "TOTAL".
    return platformui::ToQt(m_doc.GetPeriodName(section));
}
