/*
 * Provides digit output and power-of-ten scaling for 64-bit integers. Signed work is done on the
 * unsigned magnitude, with the sign put back at the end. Digit counts and powers come from the
 * tables and helpers shared with the Fract64 arithmetic.
 */
#include "gralm32/Int64.h"

#include <algorithm>
#include <utility>

#include "gralm32/Fract64Bits.h"

char* Int64::ltoascii(const Int64& value, char* buffer, int base) const
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    base = std::clamp(base, 2, 16);
    uint64_t v = value.Bits();
    char* p = buffer;
    // Digits come out lowest first and are reversed below; testing after the first digit makes 0
    // give "0".
    do {
        *p++ = kDigits[v % static_cast<unsigned>(base)];
        v /= static_cast<unsigned>(base);
    } while (v != 0);
    *p = '\0';
    std::reverse(buffer, p);
    return buffer;
}

char* Int64::ltodec(const Int64& value, char* buffer) const
{
    char* digits = buffer;
    if (value.m_value < 0) {
        *digits++ = '-';
    }
    // The magnitude of the smallest value, 2^63, is right only as unsigned, which is how ltoascii
    // reads it.
    ltoascii(FromBits(Magnitude(value.m_value)), digits, 10);
    return buffer;
}

void Int64Plus::DivMod(const Int64& divisor, Int64& rest)
{
    const Int64 old = *this;
    const Int64 quotient = old / divisor;
    rest = old - quotient * divisor;
    static_cast<Int64&>(*this) = quotient;
}

int Int64Plus::log10() const
{
    return std::min(gralm32_detail::DecimalDigits(Magnitude(m_value)), 19) - 1;
}

Int64 Int64Plus::Pwr10(int i)
{
    if (i < 0 || i > 18) {
        return Int64();
    }
    return Int64(static_cast<int64_t>(gralm32_detail::kPow10[i]));
}

void Int64Plus::Scale10(int n)
{
    for (int i = 0; i < n; ++i) {
        *this *= Int64(10);
    }
}

void Int64Plus::ScaleLeft(int& n)
{
    const bool negative = m_value < 0;
    Int64Plus magnitude(FromBits(Magnitude(m_value)));
    int done = 0;
    // log10 below 16 means fewer than 17 digits: 123 with n = 20 stops after 14 steps. Zero stays
    // at -1 and uses all n steps.
    while (done < n && magnitude.log10() < 16) {
        magnitude *= Int64(10);
        ++done;
    }
    n = done;
    *this = negative ? -magnitude : magnitude;
}
