#pragma once
// The company's numeric parameters as older documents kept them: a fixed
// table of coefficients in two sets (set A for men, selected by flag 0x10;
// set B for women, by flag 0x08) with display decimals shared by both. Lives
// only while an older document is converted; never written.
#include <array>
#include <cstdint>
#include <string>

#include "gralm32/Fract64.h"

class COldArchive;

class CCoefficientTable {
public:
    static constexpr int kCount = 57;  // index 0 is never used
    static constexpr int kSetA = 0x10;
    static constexpr int kSetB = 0x08;

    CCoefficientTable() { InitCoefficients(); }

    // Every value 0 with display decimals 0, then the built-in values.
    void InitCoefficients();
    void SetCoefficientDefaults();
    // Stores into set A with flag 0x10, set B with 0x08; decimals >= 0
    // replaces the index's display decimals. An index outside the table is
    // ignored.
    void SetCoefficientLong(int index, int32_t value, int decimals, int flags);
    void SetCoefficientText(int index, const std::string& text, int decimals, int flags);
    // Set A with flag 0x10, else set B; 0 outside the table.
    Fract64 GetCoefficient(int index, int flags) const;
    int GetDecimals(int index) const;

    // The old block: version 3 holds both sets and the decimals; older
    // versions one value per old index, translated to today's indexes.
    void ReadOldCoefficients(COldArchive& ar);

private:
    void Store(int index, const Fract64& value, int decimals, int flags);
    void ReadVersion3(COldArchive& ar);
    void ReadOlderVersion(COldArchive& ar, int version);
    // Old indexes 101 to 103: coefficient 19 to 21 becomes the value minus
    // coefficient 17 where the value exceeds it, in each set separately.
    void ApplyDifference(int index, const Fract64& value);

    std::array<Fract64, kCount> m_setA{};
    std::array<Fract64, kCount> m_setB{};
    std::array<int16_t, kCount> m_decimals{};
};
