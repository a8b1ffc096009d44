#pragma once
// One withholding-tax tariff table: a canton, a year and a tariff code (for
// example GE2009-A), with a column of income bounds in ascending order and,
// per row, a rate in percent and optionally a third amount; women may have
// columns of their own. The canton's options and the hours that count per
// month for employees paid by the hour are kept in each of its tables.
#include <memory>
#include <string>

#include "duzazore/document/CImpotColumn.h"
#include "gralm32/Fract64.h"

class CChunkArchive;
class COldArchive;

class CImpotTable {
public:
    // Option bits; 0x01 and 0x02 are always set on stored options.
    static constexpr int32_t kOptionsAlwaysSet = 0x03;
    static constexpr int32_t kMonthlyBase = 0x04;    // else annual base
    static constexpr int32_t kAtYearEnd = 0x08;      // annual base: at year end or exit
    static constexpr int32_t kWholeYearOnly = 0x10;  // with 0x08: if employed all year
    static constexpr int32_t kRetroactive = 0x20;
    static constexpr int32_t kLastMonthCode = 0x40;  // last month's code for the whole year

    using SharedColumn = std::shared_ptr<CImpotColumn>;

    CImpotTable() = default;
    CImpotTable(const CImpotTable&) = delete;
    CImpotTable& operator=(const CImpotTable&) = delete;

    // Starts the table afresh: name, options, and the shared bounds column
    // (created when the caller has none yet); every other column is dropped.
    void Reset(const std::string& name, SharedColumn& sharedBounds, int32_t options);

    // Store into the men's or women's column, creating it when missing; the
    // row used, or -1 beyond the column's capacity (row -1 appends).
    int SetBound(int row, const Fract64& value, bool women);
    int SetRate(int row, const Fract64& value, bool women);
    int SetThird(int row, const Fract64& value, bool women);

    // The rate and third amount of the bracket holding amount (women's
    // columns where they exist); 1 when the table has a third column, else
    // 0. Missing columns or rows give 0.
    int Lookup(const Fract64& amount, Fract64& rate, Fract64& third, bool women) const;

    const std::string& GetName() const { return m_name; }
    const Fract64& GetHours() const { return m_hours; }
    void SetHours(const Fract64& hours) { m_hours = hours; }
    int32_t GetOptions() const { return m_options; }
    void SetOptions(int32_t options) { m_options = options | kOptionsAlwaysSet; }

    const CImpotColumn* GetBounds(bool women) const { return women ? m_womenBounds.get() : m_bounds.get(); }
    const CImpotColumn* GetRates(bool women) const { return women ? m_womenRates.get() : m_rates.get(); }
    const CImpotColumn* GetThird(bool women) const { return women ? m_womenThird.get() : m_third.get(); }

    // Chunk "BTMT" (version 2; version 1 stored the hours as an integer).
    void Serialize(CChunkArchive& ar);
    // A table of an older-format document; false when the data is damaged
    // (a column count beyond a column's capacity or data cut short).
    bool ReadOldImpotTable(COldArchive& ar);

private:
    static int Store(SharedColumn& column, int row, const Fract64& value);
    static int Store(std::unique_ptr<CImpotColumn>& column, int row, const Fract64& value);
    template <typename Column> static void SerializeColumn(CChunkArchive& ar, Column& column);
    template <typename Column> static bool ReadOldColumn(COldArchive& ar, Column& column);

    std::string m_name;
    SharedColumn m_bounds;
    SharedColumn m_womenBounds;
    std::unique_ptr<CImpotColumn> m_rates;
    std::unique_ptr<CImpotColumn> m_womenRates;
    std::unique_ptr<CImpotColumn> m_third;
    std::unique_ptr<CImpotColumn> m_womenThird;
    int32_t m_options = 0;
    Fract64 m_hours;
};
