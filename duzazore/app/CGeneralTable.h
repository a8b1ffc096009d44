#pragma once
// The texts of the general table: one row per employee, then the TOTAL row
// and the row counting the salaries of each period; one column per period,
// then the TOTAL column. Sized by the document, so any number of employees
// and periods fits.
#include <functional>
#include <string>
#include <vector>

#include "duzazore/document/CDuzazoreDoc.h"
#include "gralm32/Fract64.h"

class CGeneralTable {
public:
    // The salary text and amount of an employee in a period; an empty text
    // when there is no salary.
    using CellSource = std::function<void(int employee, int period, Fract64& amount, std::string& text)>;

    void Compute(int employees, int periods, const CellSource& source);
    // The salaries of the document's employees in its periods.
    void Compute(const CDuzazoreDoc& doc);

    int GetEmployeeCount() const { return m_employees; }
    int GetPeriodCount() const { return m_periods; }
    // Rows: employees, TOTAL, count. Columns: periods, TOTAL.
    int GetRowCount() const { return m_employees + 2; }
    int GetColumnCount() const { return m_periods + 1; }
    int GetTotalRow() const { return m_employees; }
    int GetCountRow() const { return m_employees + 1; }
    const std::string& GetText(int row, int column) const;
    // Whether the salary of a cell is blocked or posted (open outside the
    // employees' salaries).
    CDuzazoreDoc::SalaryLock GetLock(int row, int column) const;
    // Salaries in a period, and in all periods.
    int GetSalaryCount(int period) const { return m_counts.at(period); }
    int GetSalaryTotal() const { return m_salaryTotal; }

    // The cell a click on (row, column) selects, the selection given: the
    // TOTAL column selects the last period; the TOTAL and count rows keep
    // the selected employee.
    void HitCell(int row, int column, int& employee, int& period) const;

private:
    int m_employees = 0;
    int m_periods = 0;
    std::vector<std::string> m_texts;
    std::vector<CDuzazoreDoc::SalaryLock> m_locks;
    std::vector<int> m_counts;
    int m_salaryTotal = 0;
};
