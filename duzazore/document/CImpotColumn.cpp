/*
 * Keeps one tariff column as a vector that grows as rows are set, and finds the row for an amount
 * by a linear search.
 */
#include "duzazore/document/CImpotColumn.h"

#include "duzazore/core/CChunkArchive.h"

int CImpotColumn::SetValue(int row, const Fract64& value)
{
    if (row < 0)
        row = GetCount();
    // Tested after -1 has become the count, so appending to a full column also fails.
    if (row >= kMaxRows)
        return -1;
    // Rows skipped over are filled with 0.
    if (row >= GetCount())
        m_values.resize(size_t(row) + 1);
    m_values[size_t(row)] = value;
    return row;
}

Fract64 CImpotColumn::GetAt(int row) const
{
    return row >= 0 && row < GetCount() ? m_values[size_t(row)] : Fract64();
}

int CImpotColumn::FindBracket(const Fract64& amount) const
{
    // Bounds must ascend: with 1000, 2000 and 3000, 2000 gives row 1 and 5000 falls to row 2.
    for (int row = 0; row < GetCount(); ++row) {
        if (m_values[size_t(row)] >= amount)
            return row;
    }
    return GetCount() - 1;
}

void CImpotColumn::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("TMNT", 1);
    int32_t count = GetCount();
    ar.XferIntAsShort(count);
    if (!ar.IsStoring()) {
        m_values.clear();
        // A count beyond what a column can hold is damage: nothing is read.
        if (!ar.Check(count >= 0 && count <= kMaxRows))
            count = 0;
        m_values.resize(size_t(count));
    }
    for (Fract64& value : m_values)
        ar.XferFract64(value);
    ar.EndChunk();
}
