/*
 * Holds one tariff as parallel columns, where a row number means the same bracket in the bounds,
 * the rates and the third column. Lookup finds the row from the bounds and reads the other columns
 * at it. Columns are created by the first value stored, and a missing women's column falls back to
 * the general one. Serialize handles the current chunk format, ReadOldImpotTable the older ones.
 */
#include "duzazore/document/CImpotTable.h"

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/document/ImpotTableNames.h"

// Tables reset with the same sharedBounds pointer use one bounds column: the first call creates
// it, the later ones join it, and a bound set through one table is seen by all of them. The other
// columns are dropped until a value is stored. The hours are left as they were.
void CImpotTable::Reset(const std::string& name, SharedColumn& sharedBounds, int32_t options)
{
    m_name = name;
    SetOptions(options);
    if (!sharedBounds)
        sharedBounds = std::make_shared<CImpotColumn>();
    m_womenBounds.reset();
    m_rates.reset();
    m_womenRates.reset();
    m_third.reset();
    m_womenThird.reset();
    m_bounds = sharedBounds;
}

int CImpotTable::Store(SharedColumn& column, int row, const Fract64& value)
{
    if (!column)
        column = std::make_shared<CImpotColumn>();
    return column->SetValue(row, value);
}

int CImpotTable::Store(std::unique_ptr<CImpotColumn>& column, int row, const Fract64& value)
{
    if (!column)
        column = std::make_unique<CImpotColumn>();
    return column->SetValue(row, value);
}

int CImpotTable::SetBound(int row, const Fract64& value, bool women)
{
    return Store(women ? m_womenBounds : m_bounds, row, value);
}

int CImpotTable::SetRate(int row, const Fract64& value, bool women)
{
    return Store(women ? m_womenRates : m_rates, row, value);
}

int CImpotTable::SetThird(int row, const Fract64& value, bool women)
{
    return Store(women ? m_womenThird : m_third, row, value);
}

// The result is 1 only when a third value was read. It is 0 both when no bracket matches and when
// the table has no third column; in the second case the rate is still filled in.
int CImpotTable::Lookup(const Fract64& amount, Fract64& rate, Fract64& third, bool women) const
{
    rate = Fract64();
    third = Fract64();
    // Each column falls back by itself: a table with women's rates but no women's bounds finds the
    // row in the general bounds and reads the women's rate there.
    const CImpotColumn* bounds = women && m_womenBounds ? m_womenBounds.get() : m_bounds.get();
    const CImpotColumn* rates = women && m_womenRates ? m_womenRates.get() : m_rates.get();
    const CImpotColumn* thirds = women && m_womenThird ? m_womenThird.get() : m_third.get();
    const int row = bounds ? bounds->FindBracket(amount) : -1;
    if (row < 0)
        return 0;
    if (rates)
        rate = rates->GetAt(row);
    if (!thirds)
        return 0;
    third = thirds->GetAt(row);
    return 1;
}

// A presence byte precedes each column. Loading replaces whatever column was there, and bounds
// shared in memory are written out by each table, so after loading each table has its own copy.
template <typename Column> void CImpotTable::SerializeColumn(CChunkArchive& ar, Column& column)
{
    int32_t present = 0;
    ar.XferIntAsByteValue(present, ar.IsStoring() && column ? 1 : 0);
    if (!ar.IsStoring())
        column.reset(present == 1 ? new CImpotColumn : nullptr);
    if (column)
        column->Serialize(ar);
}

void CImpotTable::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("BTMT", 2);
    ar.XferIntAsShort(m_options);
    ar.XferString(m_name);
    // Chunks before version 2 hold the hours as a whole number in a short; storing uses the
    // Fract64 form.
    if (ar.IsStoring() || ar.GetChunkVersion() >= 2) {
        ar.XferFract64(m_hours);
    } else {
        int32_t hours = 0;
        ar.XferLongAsShort(hours);
        m_hours = Fract64(hours);
    }
    // The order of the six columns is part of the file format.
    SerializeColumn(ar, m_bounds);
    SerializeColumn(ar, m_womenBounds);
    SerializeColumn(ar, m_rates);
    SerializeColumn(ar, m_womenRates);
    SerializeColumn(ar, m_third);
    SerializeColumn(ar, m_womenThird);
    ar.EndChunk();
}

template <typename Column> bool CImpotTable::ReadOldColumn(COldArchive& ar, Column& column)
{
    // The count is checked before any row is stored, so a damaged one cannot drive the loop. A
    // count of 0 is valid and stores nothing.
    const int count = ar.ReadShort();
    if (ar.HasError() || count < 0 || count > CImpotColumn::kMaxRows)
        return false;
    for (int row = 0; row < count; ++row) {
        // The high word comes first in the file, while FromWords takes the low one first.
        const uint32_t high = ar.ReadDWord();
        const uint32_t low = ar.ReadDWord();
        Store(column, row, Fract64::FromWords(low, high));
    }
    return !ar.HasError();
}

bool CImpotTable::ReadOldImpotTable(COldArchive& ar)
{
    // The first string is either a one-letter layout marker, followed by the options and the real
    // name, or already the name, in which case the options start at 0.
    std::string name = ar.ReadString();
    char marker = name.empty() ? '\0' : name[0];
    int32_t options = 0;
    if (marker == '*' || marker == '+' || marker == '2' || marker == '3' || marker == 'F') {
        if (marker == 'F')
            marker = '2';
        options = ar.ReadShort();
        name = ar.ReadString();
    } else {
        marker = '\0';
    }
    const bool geneva = name.starts_with("GE");
    // A stored 1 becomes kMonthlyBase, and 0 for a "GE" table becomes the two year-end bits; other
    // values are kept as they are.
    if (options == 1)
        options = kMonthlyBase;
    else if (options == 0 && geneva)
        options = kAtYearEnd | kWholeYearOnly;
    Fract64 hours;
    // Only marker '3' stores hours, and they must be read here, ahead of the columns.
    if (marker == '3')
        hours = Fract64(int64_t(ar.ReadShort()));
    else if (name.starts_with("VD"))
        hours = Fract64(180);

    SharedColumn bounds;
    Reset(ExpandTableYear(name), bounds, options);
    m_hours = hours;
    if (marker == '2' || marker == '3') {
        // In these layouts a long precedes each column, 0 meaning absent. The && chain reads them
        // in file order and stops at the first failure.
        const auto column = [&](auto& c) { return ar.ReadLong() == 0 || ReadOldColumn(ar, c); };
        return column(m_bounds) && column(m_womenBounds) && column(m_rates) && column(m_womenRates) &&
               column(m_third) && column(m_womenThird) && !ar.HasError();
    }
    // The other layouts have no presence value: bounds and rates follow directly, and '+' adds the
    // third column.
    bool read = ReadOldColumn(ar, m_bounds) && ReadOldColumn(ar, m_rates);
    if (read && marker == '+')
        read = ReadOldColumn(ar, m_third);
    return read;
}
