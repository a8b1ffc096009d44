#pragma once
// The exact decimal number of the whole system: amounts, rates, quantities.
//
// 64 bits, low word first. The top 4 bits hold the count of decimals plus one
// (1 to 15 for 0 to 14 decimals; 0 is read as 2 decimals, which only the
// all-zero value and old stored data use); the other 60 bits hold the
// mantissa, a two's-complement integer. Value = mantissa / 10^decimals, so
// 1.50 and 1.5 are different patterns of equal value.
//
// The NaN family (high word 0xFF0F0F0F, low word 0x0F0F0F00 to 0x0F0F0FFF)
// marks empty and error values; the low byte plus one is the code (1 to 256).
// Only IsNaN, Fast_IsNaN, Round and the trimming of * and / recognise a NaN:
// every other operation reads it as the number it also is (14 decimals,
// negative mantissa), so callers test IsNaN before computing.
//
// Overflow of the mantissa drops decimals; * and / keep at most 6 decimals
// and no trailing zero decimals; + and - keep the larger count of decimals.
#include <concepts>
#include <cstdint>
#include <iosfwd>

#include "gralm32/Fract64Bits.h"
#include "gralm32/Int64.h"

class Fract64 {
public:
    // 0 with 2 decimals (all bits zero).
    Fract64() = default;
    // value with 0 decimals (NaN when it needs more than 60 bits).
    Fract64(int64_t value);
    // mantissa with the given decimals (0 to 14), packed as given without check.
    Fract64(int64_t mantissa, int decimals);
    // value with 0 decimals, normalised (NaN when it does not fit).
    Fract64(const Int64& value);
    // mantissa with the given decimals, normalised: more than 14 decimals are
    // cut to 14, then decimals are dropped until the mantissa fits; NaN when no
    // decimal is left to drop.
    Fract64(const Int64& mantissa, int decimals);
    // Binary floating point never silently becomes an amount.
    template <std::floating_point T> Fract64(T) = delete;

    // The raw words, for the file formats (inline: a file's numbers are read
    // through it one by one).
    static Fract64 FromWords(uint32_t low, uint32_t high)
    {
        return FromBits((static_cast<uint64_t>(high) << 32) | low);
    }
    uint32_t Low() const { return static_cast<uint32_t>(m_bits); }
    uint32_t High() const { return static_cast<uint32_t>(m_bits >> 32); }

    // The base NaN (code 1): the undefined or empty number. Inline, like the
    // tests below: every read of a stored value asks them.
    static Fract64 NaN() { return FromBits(gralm32_detail::kBaseNaN); }
    // The NaN with the given code; codes are taken modulo 256, 0 meaning 256.
    static Fract64 NaN(int16_t code);
    // 0 for a number, else the NaN's code (1 to 256).
    int IsNaN() const { return gralm32_detail::IsNaNBits(m_bits) ? static_cast<int>(m_bits & 0xFF) + 1 : 0; }
    // 1 for any NaN pattern, else 0.
    int Fast_IsNaN() const { return gralm32_detail::IsNaNBits(m_bits) ? 1 : 0; }

    // The decimal count (a top nibble of 0 gives 2) and the 60-bit mantissa.
    void GetDecimals(int& decimals, Int64Plus& mantissa) const;
    // The integer part, truncated toward zero, with 0 decimals.
    Fract64 Int() const;
    // The magnitude, keeping the decimals (like unary minus, it reads a NaN as
    // the negative number it also is).
    Fract64 Abs() const;
    // The low 32 bits of the integer part (truncated toward zero); for a value
    // with 0 decimals, the low 32 bits of its mantissa.
    explicit operator int32_t() const;

    // Where Round sends a value lying exactly halfway between two multiples.
    enum class Half { TowardZero, AwayFromZero };
    // Rounds in place to a multiple of step, working on the magnitude: exact
    // halves go as halfUp says, other values to the nearest multiple. A NaN
    // stays unchanged; a step of 0 gives 0.
    void Round(const Fract64& step, Half halfUp);

    // Comparisons of the values with the decimals aligned (1.50 == 1.5).
    friend bool operator==(const Fract64& a, const Fract64& b)
    {
        return a.m_bits == b.m_bits || gralm32_detail::CompareBits(a.m_bits, b.m_bits) == 0;
    }
    friend bool operator!=(const Fract64& a, const Fract64& b) { return !(a == b); }
    friend bool operator<(const Fract64& a, const Fract64& b)
    {
        return gralm32_detail::CompareBits(a.m_bits, b.m_bits) < 0;
    }
    friend bool operator<=(const Fract64& a, const Fract64& b)
    {
        return gralm32_detail::CompareBits(a.m_bits, b.m_bits) <= 0;
    }
    friend bool operator>(const Fract64& a, const Fract64& b)
    {
        return gralm32_detail::CompareBits(a.m_bits, b.m_bits) > 0;
    }
    friend bool operator>=(const Fract64& a, const Fract64& b)
    {
        return gralm32_detail::CompareBits(a.m_bits, b.m_bits) >= 0;
    }

    friend Fract64 operator+(const Fract64& a, const Fract64& b)
    {
        return FromBits(gralm32_detail::AddBits(a.m_bits, b.m_bits, false));
    }
    friend Fract64 operator-(const Fract64& a, const Fract64& b)
    {
        return FromBits(gralm32_detail::AddBits(a.m_bits, b.m_bits, true));
    }
    Fract64 operator-() const;
    friend Fract64 operator*(const Fract64& a, const Fract64& b)
    {
        return FromBits(gralm32_detail::MulBits(a.m_bits, b.m_bits));
    }
    // A divisor of 0 (whatever its decimals) gives the base NaN.
    friend Fract64 operator/(const Fract64& a, const Fract64& b)
    {
        return FromBits(gralm32_detail::DivBits(a.m_bits, b.m_bits));
    }
    // a - Int(a / b) * b.
    friend Fract64 operator%(const Fract64& a, const Fract64& b);

    Fract64& operator+=(const Fract64& b) { return *this = *this + b; }
    Fract64& operator-=(const Fract64& b) { return *this = *this - b; }
    Fract64& operator*=(const Fract64& b) { return *this = *this * b; }
    Fract64& operator/=(const Fract64& b) { return *this = *this / b; }
    // Add or subtract 1 (0 decimals), keeping the decimals of the value.
    Fract64& operator++();
    Fract64& operator--();

    // The overflow step of + and -: while sum lies outside the 60-bit mantissa
    // range and decimals is above 0, divides sum by 10 and lowers decimals.
    // a and b are the two mantissas that were added: when sum is their 64-bit
    // sum wrapped around, the step works on their exact sum instead, and a sum
    // still beyond 64 bits at 0 decimals is held at the nearest 64-bit bound,
    // so that normalising it gives NaN as any other overflow does.
    static void CheckOverflow(Int64Plus& sum, Int64Plus a, Int64Plus b, int& decimals);

private:
    static Fract64 FromBits(uint64_t bits)
    {
        Fract64 r;
        r.m_bits = bits;
        return r;
    }

    uint64_t m_bits = 0;
};

static_assert(sizeof(Fract64) == 8);

// The value as decimal text ("-12.50", "NaN(3)" for a NaN of code 3), for test
// failures and logs: GoogleTest finds it beside the class.
void PrintTo(const Fract64& value, std::ostream* os);
