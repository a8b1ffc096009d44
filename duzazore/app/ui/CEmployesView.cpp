#include "duzazore/app/ui/CEmployesView.h"

#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platformui/QtText.h"

namespace {

constexpr unsigned kStrNameHeader = 40706;   // "Nom/Prénom"
constexpr unsigned kStrTotal = 40112;        // "TOTAL"
constexpr unsigned kStrSalaryCount = 40115;  // "Nombre de salaires"

}  // namespace

CEmployesView::CEmployesView(CDuzazoreDoc& doc, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_header(new QLabel(this))
    , m_list(new QListWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout->addWidget(m_header);
    m_list->setObjectName("260");
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::currentRowChanged, this, &CEmployesView::OnRowChanged);
    // The row activated, not the current one: a double click on the TOTAL or
    // count row leaves the current employee selected.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        if (onSalaryOfMonth && row >= 0 && row < m_doc.GetEmployeeCount())
            onSalaryOfMonth();
    });
    Retitle();
}

QScrollBar* CEmployesView::ScrollBar() const
{
    return m_list->verticalScrollBar();
}

void CEmployesView::SetBottomMargin(int height)
{
    layout()->setContentsMargins(0, 0, 0, height);
}

int CEmployesView::BottomMargin() const
{
    return layout()->contentsMargins().bottom();
}

void CEmployesView::Retitle()
{
    m_header->setText(" " + platformui::ToQt(LangString(kStrNameHeader)));
    const int count = m_list->count();
    if (count >= 2) {
        m_list->item(count - 2)->setText(platformui::ToQt(LangString(kStrTotal)));
        m_list->item(count - 1)->setText(platformui::ToQt(LangString(kStrSalaryCount)));
    }
}

void CEmployesView::Refill(int rowHeight, int headerHeight)
{
    m_header->setFixedHeight(headerHeight);
    const int employees = m_doc.GetEmployeeCount();
    const QSignalBlocker block(m_list);
    if (m_list->count() != employees + 2) {
        m_list->clear();
        for (int i = 0; i < employees + 2; ++i)
            m_list->addItem(QString());
        // No employee to choose: a click or an arrow key leaves the
        // employee's name marked. They keep the names' colour.
        for (int i = employees; i < employees + 2; ++i) {
            m_list->item(i)->setFlags(Qt::NoItemFlags);
            m_list->item(i)->setForeground(m_list->palette().brush(QPalette::Text));
        }
    }
    // The names again, not only their count: a name changed or an employee
    // added sorts the list anew, and each row must name its own figures.
    for (int i = 0; i < employees; ++i)
        m_list->item(i)->setText(platformui::ToQt(m_doc.GetEmployeeName(i)));
    Retitle();
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setSizeHint(QSize(0, rowHeight));
    ShowSelection(m_selected);
}

void CEmployesView::ShowSelection(int employee)
{
    m_selected = employee;
    const QSignalBlocker block(m_list);
    if (employee >= 0 && employee < m_list->count() - 2)
        m_list->setCurrentRow(employee);
    else
        m_list->setCurrentRow(-1);
}

void CEmployesView::OnRowChanged(int row)
{
    // The TOTAL and count rows keep the employee selected before.
    if (row < 0 || row >= m_doc.GetEmployeeCount()) {
        ShowSelection(m_selected);
        return;
    }
    m_selected = row;
    m_doc.SelectEmployeePeriod(row, m_doc.GetCurrentPeriod());
}
