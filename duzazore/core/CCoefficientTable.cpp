#include "duzazore/core/CCoefficientTable.h"

#include "duzazore/core/COldArchive.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/Formatting.h"

namespace {

constexpr int kLastOldIndex = 53;
// Today's index of each old index 1 to 53: n both sets, -n set B only, 0
// ignored; 101 to 103 take the difference rule.
constexpr std::array<int, kLastOldIndex + 1> kOldIndex{
    0, 7,  -7, 17, 18, 14, -14, 15,  -15, 9,  -9, 10,  -10, 1,   -1, 2,   -2, 0,
    4, -4, 5,  -5, 0,  0,  25,  -25, 37,  0,  16, 28,  29,  6,   19, 20,  21, 0,
    0, 0,  0,  0,  8,  -8, 12,  -12, 11,  13, 3,  101, 0,   102, 0,  103, 0,  0};

struct Default {
    int index;
    const char* value;
    int decimals;  // -1 leaves them
};

constexpr Default kDefaults[] = {
    {1, "18", 0},    {2, "5.05", 3},  {3, "5.05", 3},  {5, "1400", 2}, {6, "0.24", 3}, {7, "8900", 2},
    {8, "22250", 2}, {9, "18", 0},    {10, "1.5", 3},  {11, "1.5", 3}, {12, "1.0", 3}, {13, "1.0", 3},
    {14, "18", 0},   {15, "2.00", 3}, {16, "0", 3},    {22, "0", 3},   {23, "0", 3},   {24, "0", 2},
    {25, "8900", 2}, {26, "80", 2},   {27, "8.3", -1}, {28, "3", 0},   {29, "7", 0},   {32, "50", 2},
    {33, "80", 2},   {34, "30", 0},   {35, "50", 2},   {36, "70", 2},  {37, "100", 2}, {38, "0", 0},
    {44, "30", -1},  {45, "0", 3},    {46, "1", -1},   {47, "1", -1},  {50, "0", 3},   {51, "0", 3},
    {52, "0", 3},    {54, "0", 3},    {55, "98", 0},   {56, "172", 2},
};

CValueFormat CoefficientFormat()
{
    CValueFormat format{};
    InitValueFormat(format);
    format.minDecimals = 3;
    format.maxDecimals = 6;
    format.decimalSeparator = '.';
    format.thousandsSeparator = '\'';
    format.zeroInteger = '-';
    format.zeroFraction = '-';
    format.positivePrefix = ' ';
    format.negativePrefix = '-';
    return format;
}

Fract64 ReadValue(COldArchive& ar)
{
    const uint32_t low = ar.ReadDWord();
    return Fract64::FromWords(low, ar.ReadDWord());
}

}  // namespace

void CCoefficientTable::InitCoefficients()
{
    m_setA.fill(Fract64(0));
    m_setB.fill(Fract64(0));
    m_decimals.fill(0);
    SetCoefficientDefaults();
}

void CCoefficientTable::SetCoefficientDefaults()
{
    for (const Default& d : kDefaults)
        SetCoefficientText(d.index, d.value, d.decimals, kSetA | kSetB);
    for (int index = 17; index <= 21; ++index)
        SetCoefficientLong(index, 0, 2, kSetA | kSetB);
    SetCoefficientLong(4, 65, 0, kSetA);
    SetCoefficientLong(4, 64, 0, kSetB);
}

void CCoefficientTable::Store(int index, const Fract64& value, int decimals, int flags)
{
    if (index < 0 || index >= kCount)
        return;
    if (flags & kSetA)
        m_setA[size_t(index)] = value;
    if (flags & kSetB)
        m_setB[size_t(index)] = value;
    if (decimals >= 0)
        m_decimals[size_t(index)] = int16_t(decimals);
}

void CCoefficientTable::SetCoefficientLong(int index, int32_t value, int decimals, int flags)
{
    Store(index, Fract64(int64_t(value)), decimals, flags);
}

void CCoefficientTable::SetCoefficientText(int index, const std::string& text, int decimals, int flags)
{
    static const CValueFormat format = CoefficientFormat();
    Fract64 value;
    ParseFract64(&format, text.c_str(), value);
    Store(index, value, decimals, flags);
}

Fract64 CCoefficientTable::GetCoefficient(int index, int flags) const
{
    if (index < 0 || index >= kCount)
        return Fract64(0);
    return (flags & kSetA) ? m_setA[size_t(index)] : m_setB[size_t(index)];
}

int CCoefficientTable::GetDecimals(int index) const
{
    return index < 0 || index >= kCount ? 0 : m_decimals[size_t(index)];
}

void CCoefficientTable::ReadOldCoefficients(COldArchive& ar)
{
    const int version = ar.ReadWord();
    if (version == 3)
        ReadVersion3(ar);
    else
        ReadOlderVersion(ar, version);
}

void CCoefficientTable::ReadVersion3(COldArchive& ar)
{
    const int count = ar.ReadWord();
    for (int index = 1; index < count && !ar.HasError(); ++index) {
        const Fract64 a = ReadValue(ar);
        const Fract64 b = ReadValue(ar);
        const int decimals = ar.ReadShort();
        if (ar.HasError() || index >= kCount)
            continue;
        m_setA[size_t(index)] = a;
        m_setB[size_t(index)] = b;
        m_decimals[size_t(index)] = int16_t(decimals);
    }
}

void CCoefficientTable::ReadOlderVersion(COldArchive& ar, int version)
{
    const int count = version == 2 ? ar.ReadWord() : version;
    for (int old = 1; old < count && !ar.HasError(); ++old) {
        const Fract64 value = ReadValue(ar);
        if (version == 2)
            ar.ReadWord();
        if (ar.HasError() || old > kLastOldIndex)
            continue;
        const int target = kOldIndex[size_t(old)];
        if (target > 100)
            ApplyDifference(target, value);
        else if (target > 0)
            Store(target, value, -1, kSetA | kSetB);
        else if (target < 0)
            Store(-target, value, -1, kSetB);
    }
}

void CCoefficientTable::ApplyDifference(int index, const Fract64& value)
{
    const size_t target = size_t(index - 101 + 19);
    if (value > m_setA[target])
        m_setA[target] = value - m_setA[17];
    if (value > m_setB[target])
        m_setB[target] = value - m_setB[17];
}
