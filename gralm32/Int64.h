#pragma once
// 64-bit signed integer value class of the library, and its decimal helper
// Int64Plus. Both travel across library boundaries by value as two 32-bit
// words, low word first (the memory layout of a little-endian int64_t).
//
// Arithmetic is plain 64-bit two's-complement arithmetic that wraps modulo
// 2^64 and never has undefined behaviour: multiplication and division work on
// the magnitudes and apply the sign afterwards, so quotients truncate toward
// zero and remainders take the sign of the dividend.
#include <bit>
#include <concepts>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "Int64 and Fract64 keep the low word first in memory");

// A plain pair of 32-bit words.
struct UnionInt64 {
    uint32_t low = 0;
    uint32_t high = 0;
};

class Int64 {
public:
    Int64() = default;
    // From any native integer (an int or a 32-bit long is sign-extended).
    template <std::integral T>
    Int64(T value)
        : m_value(static_cast<int64_t>(value))
    {
    }
    Int64(const UnionInt64& words)
        : Int64(static_cast<int32_t>(words.low), static_cast<int32_t>(words.high))
    {
    }
    // From two 32-bit words, low word first.
    Int64(int32_t low, int32_t high)
        : m_value(static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) |
                                       static_cast<uint32_t>(low)))
    {
    }

    explicit operator int64_t() const { return m_value; }
    // The low 32 bits.
    explicit operator int32_t() const { return static_cast<int32_t>(static_cast<uint32_t>(m_value)); }
    // The low 8 bits.
    explicit operator char() const { return static_cast<char>(static_cast<uint8_t>(m_value)); }

    uint32_t Low() const { return static_cast<uint32_t>(m_value); }
    uint32_t High() const { return static_cast<uint32_t>(static_cast<uint64_t>(m_value) >> 32); }

    friend bool operator==(const Int64& a, const Int64& b) { return a.m_value == b.m_value; }
    friend bool operator!=(const Int64& a, const Int64& b) { return a.m_value != b.m_value; }
    friend bool operator<(const Int64& a, const Int64& b) { return a.m_value < b.m_value; }
    friend bool operator<=(const Int64& a, const Int64& b) { return a.m_value <= b.m_value; }
    friend bool operator>(const Int64& a, const Int64& b) { return a.m_value > b.m_value; }
    friend bool operator>=(const Int64& a, const Int64& b) { return a.m_value >= b.m_value; }

    // The same comparisons on the unsigned 64-bit value.
    bool greater(const Int64& b) const { return Bits() > b.Bits(); }
    bool greaterequal(const Int64& b) const { return Bits() >= b.Bits(); }
    bool lower(const Int64& b) const { return Bits() < b.Bits(); }
    bool lowerequal(const Int64& b) const { return Bits() <= b.Bits(); }

    friend Int64 operator+(const Int64& a, const Int64& b) { return FromBits(a.Bits() + b.Bits()); }
    friend Int64 operator-(const Int64& a, const Int64& b) { return FromBits(a.Bits() - b.Bits()); }
    Int64 operator-() const { return FromBits(~Bits() + 1); }
    // Magnitudes multiplied, sign applied after: the low 64 bits of the product.
    friend Int64 operator*(const Int64& a, const Int64& b) { return FromBits(a.Bits() * b.Bits()); }
    // Truncates toward zero. A zero divisor gives 0 instead of trapping.
    friend Int64 operator/(const Int64& a, const Int64& b)
    {
        if (b.m_value == 0) {
            return Int64();
        }
        const uint64_t q = Magnitude(a.m_value) / Magnitude(b.m_value);
        return FromBits((a.m_value < 0) != (b.m_value < 0) ? ~q + 1 : q);
    }
    // a - (a / b) * b: the sign of the dividend; a zero divisor gives a.
    friend Int64 operator%(const Int64& a, const Int64& b) { return a - (a / b) * b; }
    friend Int64 operator|(const Int64& a, const Int64& b) { return FromBits(a.Bits() | b.Bits()); }
    // Shifts by n places (meant for 1 to 31). Counts of 64 and more shift
    // everything out; negative counts leave the value unchanged. The right
    // shift copies the sign bit into the vacated bits.
    friend Int64 operator<<(const Int64& a, int n)
    {
        return n <= 0 ? a : n >= 64 ? Int64() : FromBits(a.Bits() << n);
    }
    friend Int64 operator>>(const Int64& a, int n)
    {
        return n <= 0 ? a : FromBits(static_cast<uint64_t>(a.m_value >> (n >= 64 ? 63 : n)));
    }

    Int64& operator+=(const Int64& b) { return *this = *this + b; }
    Int64& operator-=(const Int64& b) { return *this = *this - b; }
    Int64& operator*=(const Int64& b) { return *this = *this * b; }
    Int64& operator/=(const Int64& b) { return *this = *this / b; }
    Int64& operator%=(const Int64& b) { return *this = *this % b; }
    Int64& operator|=(const Int64& b) { return *this = *this | b; }
    Int64& operator<<=(int n) { return *this = *this << n; }
    Int64& operator>>=(int n) { return *this = *this >> n; }
    Int64& operator++() { return *this = *this + Int64(1); }
    Int64& operator--() { return *this = *this + Int64(-1); }

    // Writes the digits of value (taken as unsigned; callers pass a magnitude)
    // in base 2 to 16 (clamped) into buffer, most significant first, and
    // returns buffer. buffer needs room for 65 characters.
    char* ltoascii(const Int64& value, char* buffer, int base) const;
    // Writes value as a signed decimal text ("-123") into buffer and returns
    // buffer. buffer needs room for 21 characters.
    char* ltodec(const Int64& value, char* buffer) const;

protected:
    static Int64 FromBits(uint64_t bits)
    {
        Int64 r;
        r.m_value = static_cast<int64_t>(bits);
        return r;
    }
    static uint64_t Magnitude(int64_t v)
    {
        return v < 0 ? ~static_cast<uint64_t>(v) + 1 : static_cast<uint64_t>(v);
    }
    uint64_t Bits() const { return static_cast<uint64_t>(m_value); }

    int64_t m_value = 0;
};

// An Int64 with the decimal helpers of Fract64 (same size and layout).
class Int64Plus : public Int64 {
public:
    Int64Plus() = default;
    Int64Plus(const Int64& value)
        : Int64(value)
    {
    }
    Int64Plus(int32_t low, int32_t high)
        : Int64(low, high)
    {
    }
    template <std::integral T>
    Int64Plus(T value)
        : Int64(value)
    {
    }

    // Replaces the value by the quotient (truncated toward zero) and stores the
    // old value minus quotient times divisor in rest. A zero divisor gives the
    // quotient 0 and the whole value as rest.
    void DivMod(const Int64& divisor, Int64& rest);
    // Number of decimal digits of the magnitude minus one; -1 for zero;
    // 18 for magnitudes of 10^18 and above.
    int log10() const;
    // 10^i for i from 0 to 18; 0 for any other i.
    static Int64 Pwr10(int i);
    // Multiplies the value by 10, n times (wrapping like every Int64 product).
    void Scale10(int n);
    // Multiplies the magnitude by 10 at most n times, stopping once it has 17
    // digits; stores in n how many multiplications were done.
    void ScaleLeft(int& n);
};

static_assert(sizeof(Int64) == 8 && sizeof(Int64Plus) == 8);
