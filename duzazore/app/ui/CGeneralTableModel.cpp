#include "duzazore/app/ui/CGeneralTableModel.h"

#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/DisplayText.h"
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

namespace {

constexpr unsigned kStrEnteredMark = 40214;  // "* : valeur saisie..."

}  // namespace

QVariant CGeneralTableModel::data(const QModelIndex& index, int role) const
{
    // Amounts show both decimals, not a bare point.
    if (role == Qt::DisplayRole)
        return platformui::ToQt(WithZeroDecimals(m_table.GetText(index.row(), index.column())));
    // The star before an amount says that it was entered, not computed.
    if (role == Qt::ToolTipRole && m_table.GetText(index.row(), index.column()).rfind("* ", 0) == 0)
        return platformui::ToQt(LangString(kStrEnteredMark));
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
