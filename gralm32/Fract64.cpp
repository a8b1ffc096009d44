#include "gralm32/Fract64.h"

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>

namespace gralm32_detail {

// Beside Fits(int64_t), for sums and products that left 64 bits.
static inline bool Fits(__int128 m)
{
    return m >= kMantissaMin && m <= kMantissaMax;
}

namespace {

    // m / 10^k, truncating toward zero, for k from 0 to 19. Constant divisors
    // let the compiler multiply instead of dividing.
    inline int64_t DivPow10(int64_t m, int k)
    {
        switch (k) {
        case 0:
            return m;
        case 1:
            return m / 10;
        case 2:
            return m / 100;
        case 3:
            return m / 1000;
        case 4:
            return m / 10000;
        case 5:
            return m / 100000;
        case 6:
            return m / 1000000;
        case 7:
            return m / 10000000;
        case 8:
            return m / 100000000;
        case 9:
            return m / 1000000000;
        case 10:
            return m / 10000000000;
        case 11:
            return m / 100000000000;
        case 12:
            return m / 1000000000000;
        case 13:
            return m / 10000000000000;
        case 14:
            return m / 100000000000000;
        case 15:
            return m / 1000000000000000;
        case 16:
            return m / 10000000000000000;
        case 17:
            return m / 100000000000000000;
        case 18:
            return m / 1000000000000000000;
        default:
            return 0;  // |m| < 10^19
        }
    }

    // Mantissa m (any 64-bit value) with n decimals: more than 14 decimals are cut
    // to 14, then decimals are dropped while m does not fit 60 bits (n may fall
    // below 0). Divisions truncate toward zero; k divisions by 10 in a row
    // truncate the same as one division by 10^k.
    inline void Reduce(int64_t& m, int& n)
    {
        if (n > kMaxDecimals) [[unlikely]] {
            m = DivPow10(m, std::min(n - kMaxDecimals, 19));
            n = kMaxDecimals;
        }
        while (!Fits(m))
            [[unlikely]]
            {
                m /= 10;
                --n;
            }
    }

    // The reduced value packed; NaN when the count fell below 0.
    inline uint64_t Normalise(int64_t m, int n)
    {
        Reduce(m, n);
        return n < 0 ? kBaseNaN : Pack(m, n);
    }

    // The same for results that left the 64-bit range on the way.
    uint64_t Normalise(__int128 m, int n)
    {
        if (n > kMaxDecimals) {
            for (; n > kMaxDecimals && m != 0; --n) {
                m /= 10;
            }
            n = kMaxDecimals;
        }
        while (!Fits(m)) {
            m /= 10;
            --n;
        }
        return n < 0 ? kBaseNaN : Pack(static_cast<int64_t>(m), n);
    }

    // At most 6 decimals (later digits dropped, truncating toward zero) and no
    // trailing zero decimals.
    inline void Trim(int64_t& m, int& d)
    {
        if (d > kKeptDecimals) {
            m = DivPow10(m, d - kKeptDecimals);
            d = kKeptDecimals;
        }
        DropZeros(m, d);
    }

    // The trimmed form of a packed result; a NaN is left alone.
    inline uint64_t Trimmed(uint64_t bits)
    {
        if (IsNaNBits(bits)) {
            return bits;
        }
        Parts p = Unpack(bits);
        Trim(p.m, p.d);
        return Pack(p.m, p.d);
    }

    // Normalise, then trim: the end of * and /.
    inline uint64_t NormaliseTrim(int64_t m, int n)
    {
        Reduce(m, n);
        if (n < 0) {
            return kBaseNaN;
        }
        // Only a value with 14 decimals can have the pattern of a NaN.
        if (n == kMaxDecimals && IsNaNBits(Pack(m, n))) [[unlikely]] {
            return Pack(m, n);
        }
        Trim(m, n);
        return Pack(m, n);
    }

    // The overflow step of + and -: decimals dropped while the sum does not
    // fit the mantissa.
    template <typename Wide> void DropOverflowDecimals(Wide& sum, int& d)
    {
        while (!Fits(sum) && d > 0) {
            sum /= 10;
            --d;
        }
    }

    // The overflow step, then normalisation.
    template <typename Wide> uint64_t FinishSum(Wide sum, int d)
    {
        DropOverflowDecimals(sum, d);
        return Normalise(sum, d);
    }

    inline uint64_t NegBits(uint64_t bits)
    {
        const Parts p = Unpack(bits);
        return Normalise(-p.m, p.d);
    }

    // The operands shortened until both mantissas have 19 digits at most together,
    // the longer one first (the right one when both are as long).
    void Shorten(Parts& a, Parts& b)
    {
        int da = DecimalDigits(Magnitude(a.m));
        int db = DecimalDigits(Magnitude(b.m));
        while (da + db > 19) {
            Parts& longer = da > db ? a : b;
            int& digits = da > db ? da : db;
            longer.m /= 10;
            --longer.d;
            --digits;
        }
    }

}  // namespace

// a + b or a - b, exactly as specified: aligned, summed, decimals dropped on
// overflow. Aligned mantissas or sums beyond 64 bits are summed exactly.
uint64_t AddGeneral(uint64_t aBits, uint64_t bBits, bool subtract)
{
    const Parts a = Unpack(aBits);
    const Parts b = Unpack(bBits);
    const int d = std::max(a.d, b.d);
    int64_t ma, mb, sum;
    if (__builtin_mul_overflow(a.m, static_cast<int64_t>(kPow10[d - a.d]), &ma) ||
        __builtin_mul_overflow(b.m, static_cast<int64_t>(kPow10[d - b.d]), &mb) ||
        (subtract ? __builtin_sub_overflow(ma, mb, &sum) : __builtin_add_overflow(ma, mb, &sum))) {
        const __int128 wa = static_cast<__int128>(a.m) * static_cast<__int128>(kPow10[d - a.d]);
        const __int128 wb = static_cast<__int128>(b.m) * static_cast<__int128>(kPow10[d - b.d]);
        return FinishSum(subtract ? wa - wb : wa + wb, d);
    }
    return FinishSum(sum, d);
}

// Trim both operands, shorten them to 19 digits together, multiply,
// normalise and trim.
uint64_t MulGeneral(uint64_t aBits, uint64_t bBits)
{
    Parts a = Unpack(aBits);
    Parts b = Unpack(bBits);
    if (!IsNaNBits(aBits)) {
        Trim(a.m, a.d);
    }
    if (!IsNaNBits(bBits)) {
        Trim(b.m, b.d);
    }
    Shorten(a, b);
    int64_t product;
    if (__builtin_mul_overflow(a.m, b.m, &product)) {
        return Trimmed(Normalise(static_cast<__int128>(a.m) * static_cast<__int128>(b.m), a.d + b.d));
    }
    return NormaliseTrim(product, a.d + b.d);
}

// Widen the dividend to 17 digits (at most 14 decimals), divide, normalise
// and trim; a zero divisor gives the base NaN.
uint64_t DivGeneral(uint64_t aBits, uint64_t bBits)
{
    const Parts a = Unpack(aBits);
    const Parts b = Unpack(bBits);
    if (b.m == 0) {
        return kBaseNaN;
    }
    const int k = WideningDecimals(a.m, a.d);
    const int64_t m = a.m * static_cast<int64_t>(kPow10[k]);
    return NormaliseTrim(m / b.m, a.d + k - b.d);
}

namespace {

    inline uint64_t IntBits(uint64_t bits)
    {
        const Parts p = Unpack(bits);
        return Pack(DivPow10(p.m, p.d), 0);  // a quotient always fits
    }

    constexpr uint64_t kOne = (uint64_t{1} << 60) | 1;  // 1 with 0 decimals
    constexpr uint64_t kTwo = (uint64_t{1} << 60) | 2;

    // step / 2 as the division computes it. A step with at most 13 decimals and
    // at most 16 digits is widened by at least one digit before the division, so
    // the quotient is exact before trimming: the mantissa times 5 with one more
    // decimal.
    inline uint64_t HalfStep(uint64_t stepBits)
    {
        Parts s = Unpack(stepBits);
        if (s.d <= 13 && s.m > 0 && s.m < 10000000000000000) [[likely]] {
            s.m *= 5;
            ++s.d;
            Trim(s.m, s.d);
            return Pack(s.m, s.d);
        }
        return DivBits(stepBits, kTwo);
    }

    // The step of Round after the sum y = |x| + step / 2: q = Int(y / step),
    // lowered by 1 when halves go toward zero and y / step is a whole number. This is the
    // same as dividing, taking the integer part and comparing, without building
    // the trimmed quotient: with y >= 0 and step > 0 the quotient T (dT decimals)
    // has the integer part T / 10^dT, and the trimmed quotient, which keeps at
    // most 6 of those decimals, is whole when the kept decimals are all zero.
    // Answers false, leaving the work to the operations, for a negative y or
    // step and for a quotient that the division makes NaN.
    inline bool WholeQuotient(uint64_t yBits, uint64_t stepBits, bool halfTowardZero, uint64_t& q)
    {
        const Parts y = Unpack(yBits);
        const Parts s = Unpack(stepBits);
        if (s.m <= 0 || y.m < 0) {
            return false;
        }
        const int k = WideningDecimals(y.m, y.d);
        const int dT = y.d + k - s.d;
        if (dT < 0) {
            return false;
        }
        const int64_t T = y.m * static_cast<int64_t>(kPow10[k]) / s.m;
        const int64_t whole = DivPow10(T, dT);
        q = Pack(whole, 0);
        if (halfTowardZero) {
            const int kept = std::min(dT, kKeptDecimals);
            if (DivPow10(T, dT - kept) == whole * static_cast<int64_t>(kPow10[kept])) {
                q = Pack(whole - 1, 0);
            }
        }
        return true;
    }

}  // namespace
}  // namespace gralm32_detail

using namespace gralm32_detail;

Fract64::Fract64(int64_t value)
    : m_bits(Normalise(value, 0))
{
}

Fract64::Fract64(int64_t mantissa, int decimals)
    : m_bits(Pack(mantissa, decimals))
{
}

Fract64::Fract64(const Int64& value)
    : m_bits(Normalise(static_cast<int64_t>(value), 0))
{
}

Fract64::Fract64(const Int64& mantissa, int decimals)
    : m_bits(Normalise(static_cast<int64_t>(mantissa), decimals))
{
}

Fract64 Fract64::NaN(int16_t code)
{
    return FromBits(kBaseNaN | static_cast<uint8_t>(code - 1));
}

void Fract64::GetDecimals(int& decimals, Int64Plus& mantissa) const
{
    const Parts p = Unpack(m_bits);
    decimals = p.d;
    mantissa = Int64Plus(p.m);
}

Fract64 Fract64::Int() const
{
    return FromBits(IntBits(m_bits));
}

Fract64 Fract64::Abs() const
{
    return FromBits(Unpack(m_bits).m < 0 ? NegBits(m_bits) : m_bits);
}

Fract64::operator int32_t() const
{
    const Parts p = Unpack(m_bits);
    return static_cast<int32_t>(static_cast<uint32_t>(DivPow10(p.m, p.d)));
}

void Fract64::Round(const Fract64& step, Half halfUp)
{
    if (IsNaNBits(m_bits)) {
        return;
    }
    const bool towardZero = halfUp == Half::TowardZero;
    const bool negative = Unpack(m_bits).m < 0;
    const uint64_t x = negative ? NegBits(m_bits) : m_bits;
    const uint64_t y = AddBits(x, HalfStep(step.m_bits), false);
    uint64_t q;
    if (!WholeQuotient(y, step.m_bits, towardZero, q)) [[unlikely]] {
        const uint64_t t = DivBits(y, step.m_bits);
        q = IntBits(t);
        if (towardZero && CompareBits(q, t) == 0) {
            q = AddBits(q, kOne, true);
        }
    }
    const uint64_t r = MulBits(q, step.m_bits);
    m_bits = negative ? NegBits(r) : r;
}

Fract64 Fract64::operator-() const
{
    return FromBits(NegBits(m_bits));
}

Fract64 operator%(const Fract64& a, const Fract64& b)
{
    const uint64_t q = IntBits(DivBits(a.m_bits, b.m_bits));
    return Fract64::FromBits(AddBits(a.m_bits, MulBits(q, b.m_bits), true));
}

Fract64& Fract64::operator++()
{
    m_bits = AddBits(m_bits, kOne, false);
    return *this;
}

Fract64& Fract64::operator--()
{
    m_bits = AddBits(m_bits, kOne, true);
    return *this;
}

void Fract64::CheckOverflow(Int64Plus& sum, Int64Plus a, Int64Plus b, int& decimals)
{
    const int64_t given = static_cast<int64_t>(sum);
    const __int128 exact = static_cast<__int128>(static_cast<int64_t>(a)) + static_cast<int64_t>(b);
    const bool wrapped = static_cast<int64_t>(a + b) == given && exact != given;
    __int128 s = wrapped ? exact : given;
    DropOverflowDecimals(s, decimals);
    sum = Int64Plus(static_cast<int64_t>(std::clamp<__int128>(s, INT64_MIN, INT64_MAX)));
}

void PrintTo(const Fract64& value, std::ostream* os)
{
    if (const int code = value.IsNaN(); code != 0) {
        *os << "NaN(" << code << ")";
        return;
    }
    int decimals = 0;
    Int64Plus mantissa;
    value.GetDecimals(decimals, mantissa);
    const int64_t m = static_cast<int64_t>(mantissa);
    const uint64_t magnitude = Magnitude(m);
    const uint64_t scale = kPow10[decimals];
    *os << (m < 0 ? "-" : "") << magnitude / scale;
    if (decimals > 0) {
        const std::string fraction = std::to_string(magnitude % scale);
        *os << '.' << std::string(size_t(decimals) - fraction.size(), '0') << fraction;
    }
}
