#pragma once
// One column of a withholding-tax tariff table: income bounds, rates or the
// third amount per row. A bounds column can be shared by all the tables of
// one import (held through std::shared_ptr); the others belong to one table.
#include <vector>

#include "gralm32/Fract64.h"

class CChunkArchive;

class CImpotColumn {
public:
    // Rows a column holds at most; rows beyond are not stored.
    static constexpr int kMaxRows = 3000;

    int GetCount() const { return int(m_values.size()); }
    // Stores the value at row (-1 appends), raising the count to row + 1 when
    // needed; the row used, or -1 when it lies beyond kMaxRows.
    int SetValue(int row, const Fract64& value);
    // The value of the row, 0 outside the rows in use.
    Fract64 GetAt(int row) const;
    // The first row whose bound is at least amount, else the last row; -1
    // for an empty column.
    int FindBracket(const Fract64& amount) const;

    // Chunk "TMNT": the count, then the values.
    void Serialize(CChunkArchive& ar);

private:
    std::vector<Fract64> m_values;
};
