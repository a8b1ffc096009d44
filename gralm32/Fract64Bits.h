#pragma once
// The bit-level arithmetic of Fract64 (see Fract64.h): the common cases of the
// operations, inline because amounts are computed everywhere, and the entry
// points of the general forms in Fract64.cpp. Every fast path gives exactly
// the result of the general form.
#include <algorithm>
#include <bit>
#include <cstdint>

namespace gralm32_detail {

// 10^0 to 10^19 (10^19 still fits an unsigned 64-bit integer).
inline constexpr uint64_t kPow10[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

// Number of decimal digits of x (0 for 0, up to 20).
inline int DecimalDigits(uint64_t x)
{
    if (x == 0) {
        return 0;
    }
    // bit width * log10(2) approximates the digit count from below by at most one.
    const int guess = (std::bit_width(x) * 1233) >> 12;
    return guess + (guess < 20 && x >= kPow10[guess] ? 1 : 0);
}

inline constexpr int kMaxDecimals = 14;
// * and / keep at most this many decimals.
inline constexpr int kKeptDecimals = 6;
inline constexpr int64_t kMantissaMin = -(int64_t{1} << 59);
inline constexpr int64_t kMantissaMax = (int64_t{1} << 59) - 1;
inline constexpr uint64_t kMantissaMask = (uint64_t{1} << 60) - 1;
// The base NaN: high word 0xFF0F0F0F, low word 0x0F0F0F00.
inline constexpr uint64_t kBaseNaN = 0xFF0F0F0F0F0F0F00ull;

// A value read apart: mantissa and count of decimals.
struct Parts {
    int64_t m;
    int d;
};

inline Parts Unpack(uint64_t bits)
{
    const int nibble = static_cast<int>(bits >> 60);
    return Parts{static_cast<int64_t>(bits << 4) >> 4, nibble == 0 ? 2 : nibble - 1};
}

inline uint64_t Pack(int64_t m, int d)
{
    return (static_cast<uint64_t>((d + 1) & 0xF) << 60) | (static_cast<uint64_t>(m) & kMantissaMask);
}

inline bool IsNaNBits(uint64_t bits)
{
    return (bits >> 8) == (kBaseNaN >> 8);
}

inline bool Fits(int64_t m)
{
    return static_cast<uint64_t>(m) + (uint64_t{1} << 59) <= kMantissaMask;
}

inline uint64_t Magnitude(int64_t m)
{
    return m < 0 ? ~static_cast<uint64_t>(m) + 1 : static_cast<uint64_t>(m);
}

// Drops trailing zero decimals (d at most 6, so nothing else is cut).
inline void DropZeros(int64_t& m, int& d)
{
    while (d > 0 && m % 10 == 0) {
        m /= 10;
        --d;
    }
}

// How many decimals the division adds to a dividend of mantissa m with d
// decimals: it widens the mantissa to 17 digits, keeping at most 14 decimals.
inline int WideningDecimals(int64_t m, int d)
{
    const int digits = DecimalDigits(Magnitude(m));
    return digits >= 17 ? 0 : std::min(kMaxDecimals - d, 17 - digits);
}

// The general forms (Fract64.cpp).
uint64_t AddGeneral(uint64_t a, uint64_t b, bool subtract);
uint64_t MulGeneral(uint64_t a, uint64_t b);
uint64_t DivGeneral(uint64_t a, uint64_t b);

// The mantissas of a and b brought to the larger count of decimals. False
// when the one that was scaled (fewer decimals) left 64 bits.
inline bool AlignMantissas(const Parts& a, const Parts& b, int64_t& ma, int64_t& mb)
{
    ma = a.m;
    mb = b.m;
    if (a.d < b.d) {
        return !__builtin_mul_overflow(ma, static_cast<int64_t>(kPow10[b.d - a.d]), &ma);
    }
    if (b.d < a.d) {
        return !__builtin_mul_overflow(mb, static_cast<int64_t>(kPow10[a.d - b.d]), &mb);
    }
    return true;
}

// -1, 0 or 1: the values compared with the decimals aligned.
inline int CompareBits(uint64_t aBits, uint64_t bBits)
{
    const Parts a = Unpack(aBits);
    const Parts b = Unpack(bBits);
    int64_t ma;
    int64_t mb;
    // An aligned magnitude beyond 64 bits is far beyond the other mantissa.
    if (!AlignMantissas(a, b, ma, mb)) [[unlikely]] {
        return a.d < b.d ? (a.m < 0 ? -1 : 1) : (b.m < 0 ? 1 : -1);
    }
    return ma < mb ? -1 : ma > mb ? 1 : 0;
}

// a + b, or a - b when subtract: the aligned sum when it fits the mantissa.
inline uint64_t AddBits(uint64_t aBits, uint64_t bBits, bool subtract)
{
    const Parts a = Unpack(aBits);
    const Parts b = Unpack(bBits);
    int64_t ma;
    int64_t mb;
    if (!AlignMantissas(a, b, ma, mb)) [[unlikely]] {
        return AddGeneral(aBits, bBits, subtract);
    }
    int64_t sum;
    if (subtract ? __builtin_sub_overflow(ma, mb, &sum) : __builtin_add_overflow(ma, mb, &sum)) [[unlikely]] {
        return AddGeneral(aBits, bBits, subtract);
    }
    if (!Fits(sum)) [[unlikely]] {
        return AddGeneral(aBits, bBits, subtract);
    }
    return Pack(sum, std::max(a.d, b.d));
}

// Operands with at most 6 decimals lose only trailing zeros to trimming, and
// below 10^9 each they need no shortening, trimmed or not. When their product
// keeps at most 6 decimals and fits the mantissa, dropping its trailing zeros
// gives what trimming the operands first and the product after would give.
inline uint64_t MulBits(uint64_t aBits, uint64_t bBits)
{
    const Parts a = Unpack(aBits);
    const Parts b = Unpack(bBits);
    int d = a.d + b.d;
    if (d <= kKeptDecimals && Magnitude(a.m) < 1000000000 && Magnitude(b.m) < 1000000000) [[likely]] {
        int64_t product = a.m * b.m;
        if (Fits(product)) [[likely]] {
            DropZeros(product, d);
            return Pack(product, d);
        }
    }
    return MulGeneral(aBits, bBits);
}

// The division widens the dividend to 17 digits (at most 14 decimals), takes
// the quotient T with dT decimals and keeps 6 of them, truncated. When dT is
// at least 6 that is the quotient truncated to 6 decimals, which one division
// gives directly; only a divisor of magnitude 1 can make the 14-decimal T a
// NaN pattern, which trimming would leave alone.
inline uint64_t DivBits(uint64_t aBits, uint64_t bBits)
{
    const Parts a = Unpack(aBits);
    const Parts b = Unpack(bBits);
    if (b.m != 0) [[likely]] {
        const int k = WideningDecimals(a.m, a.d);
        const int dT = a.d + k - b.d;
        const int e = kKeptDecimals + b.d - a.d;  // at most k when dT >= 6
        if (dT >= kKeptDecimals && e >= 0 && (dT < kMaxDecimals || Magnitude(b.m) != 1)) [[likely]] {
            int64_t q = a.m * static_cast<int64_t>(kPow10[e]) / b.m;
            int d = kKeptDecimals;
            DropZeros(q, d);
            return Pack(q, d);
        }
    }
    return DivGeneral(aBits, bBits);
}

}  // namespace gralm32_detail
