#include "duzazore/app/CGeneralTable.h"

#include <algorithm>

#include "duzazore/core/DisplayText.h"
#include "duzazore/document/CDuzazoreDoc.h"

namespace {

// Amounts of the totals: 2 decimals, apostrophes between thousands.
std::string AmountText(const Fract64& amount)
{
    return Fract64ToText(amount, 1, 2, false, false);
}

}  // namespace

void CGeneralTable::Compute(int employees, int periods, const CellSource& source)
{
    m_employees = std::max(employees, 0);
    m_periods = std::max(periods, 0);
    const int columns = GetColumnCount();
    m_texts.assign(static_cast<size_t>(GetRowCount()) * columns, std::string());
    m_locks.clear();
    m_counts.assign(m_periods, 0);
    m_salaryTotal = 0;
    std::vector<Fract64> rowSums(m_employees, Fract64(0));
    Fract64 grandTotal(0);
    for (int p = 0; p < m_periods; ++p) {
        Fract64 columnSum(0);
        for (int e = 0; e < m_employees; ++e) {
            Fract64 amount(0);
            std::string& text = m_texts[static_cast<size_t>(e) * columns + p];
            source(e, p, amount, text);
            if (text.empty())
                continue;
            ++m_counts[p];
            if (amount.IsNaN())
                continue;
            rowSums[e] += amount;
            columnSum += amount;
            grandTotal += amount;
        }
        m_salaryTotal += m_counts[p];
        m_texts[static_cast<size_t>(GetTotalRow()) * columns + p] = AmountText(columnSum);
        if (m_counts[p] != 0)
            m_texts[static_cast<size_t>(GetCountRow()) * columns + p] = std::to_string(m_counts[p]);
    }
    for (int e = 0; e < m_employees; ++e)
        m_texts[static_cast<size_t>(e) * columns + m_periods] = AmountText(rowSums[e]);
    m_texts[static_cast<size_t>(GetTotalRow()) * columns + m_periods] = AmountText(grandTotal);
}

void CGeneralTable::Compute(const CDuzazoreDoc& doc)
{
    Compute(doc.GetEmployeeCount(), doc.GetPeriodCount(),
            [&doc](int e, int p, Fract64& amount, std::string& text) {
                doc.GetMonthSalaryText(e, p, amount, text);
            });
    m_locks.assign(m_texts.size(), CDuzazoreDoc::SalaryLock::kOpen);
    for (int e = 0; e < m_employees; ++e)
        for (int p = 0; p < m_periods; ++p)
            if (!GetText(e, p).empty())
                m_locks[static_cast<size_t>(e) * GetColumnCount() + p] = doc.GetSalaryLock(e, p);
}

CDuzazoreDoc::SalaryLock CGeneralTable::GetLock(int row, int column) const
{
    const size_t at = static_cast<size_t>(row) * GetColumnCount() + column;
    if (row < 0 || row >= m_employees || column < 0 || column >= m_periods || at >= m_locks.size())
        return CDuzazoreDoc::SalaryLock::kOpen;
    return m_locks[at];
}

const std::string& CGeneralTable::GetText(int row, int column) const
{
    static const std::string kNone;
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount())
        return kNone;
    return m_texts[static_cast<size_t>(row) * GetColumnCount() + column];
}

void CGeneralTable::HitCell(int row, int column, int& employee, int& period) const
{
    if (m_periods > 0)
        period = std::clamp(column, 0, m_periods - 1);
    if (row >= 0 && row < m_employees)
        employee = row;
}
