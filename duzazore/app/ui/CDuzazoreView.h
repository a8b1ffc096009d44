#pragma once
// The general table pane of a document window: a click makes the cell's
// employee and period current, a double-click asks for the month's salary.
// It is the view link of the command route.
#include <QTableView>

#include <functional>

#include "duzazore/shell/CCmdTarget.h"

class CDuzazoreDoc;
class CGeneralTableModel;

class CDuzazoreView : public QTableView, public CCmdTarget {
public:
    explicit CDuzazoreView(CDuzazoreDoc& doc, QWidget* parent = nullptr);

    CGeneralTableModel& Model() { return *m_model; }
    // Shows the document's current employee and period as the selected cell.
    void ShowSelection(int employee, int period);
    // Recomputes the texts (employees, periods or salaries changed).
    void Refresh();

    // A double-click asks for the salary of the month of the cell.
    std::function<void()> onSalaryOfMonth;

private:
    void OnClicked(const QModelIndex& index);

    CDuzazoreDoc& m_doc;
    CGeneralTableModel* m_model;
};
