#include "duzazore/app/ui/CDuzazoreView.h"

#include <QHeaderView>

#include "duzazore/app/ui/CGeneralTableModel.h"
#include "duzazore/document/CDuzazoreDoc.h"

CDuzazoreView::CDuzazoreView(CDuzazoreDoc& doc, QWidget* parent)
    : QTableView(parent)
    , m_doc(doc)
    , m_model(new CGeneralTableModel(doc, this))
{
    setObjectName("GeneralTable");
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setDefaultSectionSize(fontMetrics().horizontalAdvance('0') * 12);
    horizontalHeader()->setSectionsClickable(false);
    // The rows follow the employee list's scrolling, never their own.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QTableView::clicked, this, &CDuzazoreView::OnClicked);
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        OnClicked(index);
        if (onSalaryOfMonth)
            onSalaryOfMonth();
    });
}

void CDuzazoreView::ShowSelection(int employee, int period)
{
    const CGeneralTable& table = m_model->Table();
    if (employee < 0 || employee >= table.GetEmployeeCount() || period < 0 ||
        period >= table.GetPeriodCount()) {
        clearSelection();
        return;
    }
    const QModelIndex cell = m_model->index(employee, period);
    if (currentIndex() != cell)
        setCurrentIndex(cell);
    // The selected column and the next one stay visible.
    scrollTo(m_model->index(rowAt(0) < 0 ? 0 : rowAt(0), std::min(period + 1, table.GetPeriodCount())));
}

void CDuzazoreView::Refresh()
{
    m_model->Refresh();
    ShowSelection(m_doc.GetCurrentEmployee(), m_doc.GetCurrentPeriod());
}

void CDuzazoreView::OnClicked(const QModelIndex& index)
{
    int employee = m_doc.GetCurrentEmployee();
    int period = m_doc.GetCurrentPeriod();
    m_model->Table().HitCell(index.row(), index.column(), employee, period);
    if (employee != m_doc.GetCurrentEmployee() || period != m_doc.GetCurrentPeriod())
        m_doc.SelectEmployeePeriod(employee, period);
    else
        ShowSelection(employee, period);
}
