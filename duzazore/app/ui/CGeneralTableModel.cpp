#include "duzazore/app/ui/CGeneralTableModel.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>

#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/DisplayText.h"
#include "platform/UiService.h"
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
constexpr unsigned kStrBlocked = 40215;      // "Salaire bloqué : les salaires du mois ont été bloqués..."
constexpr unsigned kStrFollowed = 47603;     // "Salaire bloqué depuis que le salaire de %1 a été fait..."
constexpr unsigned kStrLocked = 47641;       // "Salaire bloqué : il peut être consulté..."
constexpr unsigned kStrPosted = 40216;       // "Salaire comptabilisé : ..."

}  // namespace

QVariant CGeneralTableModel::data(const QModelIndex& index, int role) const
{
    const std::string& text = m_table.GetText(index.row(), index.column());
    const CDuzazoreDoc::SalaryLock lock = m_table.GetLock(index.row(), index.column());
    // Amounts show both decimals, not a bare point.
    if (role == Qt::DisplayRole)
        return platformui::ToQt(WithZeroDecimals(text));
    // A salary that can only be looked at lies on the window's colour, as
    // the boxes of its form do.
    if (role == Qt::BackgroundRole && lock != CDuzazoreDoc::SalaryLock::kOpen)
        return QApplication::palette().brush(QPalette::Window);
    // The star before an amount says that it was entered, not computed; a
    // blocked or posted salary says how it is opened again.
    if (role == Qt::ToolTipRole) {
        QStringList tips;
        if (text.rfind("* ", 0) == 0)
            tips << platformui::ToQt(LangString(kStrEnteredMark));
        if (lock == CDuzazoreDoc::SalaryLock::kPosted)
            tips << platformui::ToQt(LangString(kStrPosted));
        else if (lock == CDuzazoreDoc::SalaryLock::kBlocked)
            tips << platformui::ToQt(LangString(kStrBlocked));
        else if (lock == CDuzazoreDoc::SalaryLock::kLocked)
            tips << platformui::ToQt(LangString(kStrLocked));
        else if (lock == CDuzazoreDoc::SalaryLock::kFollowed)
            tips << platformui::ToQt(platform::FillArguments(
                LangString(kStrFollowed),
                {m_doc.GetPeriodName(m_doc.GetNextSalaryPeriod(index.row(), index.column()))}));
        return tips.isEmpty() ? QVariant() : QVariant(tips.join('\n'));
    }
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
