// Random operands checked against a slow model of the rules that computes
// exactly in 128 bits and follows each step digit by digit.
#include <gtest/gtest.h>

#include <random>

#include "gralm32/Fract64.h"

namespace {

using Wide = __int128;

// A mantissa is a signed 60-bit number, so the lowest value has no positive counterpart. Signed
// and Round have to allow for that.
constexpr Wide kMax = (Wide{1} << 59) - 1;
constexpr Wide kMin = -(Wide{1} << 59);

// Stands for m divided by 10 to the power d, so 2.50 is m = 250 with d = 2. Equal values can have
// different pairs, and ExpectSame tells them apart.
struct Num {
    Wide m = 0;
    int d = 0;
    bool nan = false;
};

// The base NaN, which every operation but trimming reads as this number.
const Num kNaN{-67818912035696896, 14, true};

Num Read(const Fract64& f)
{
    int d = 0;
    Int64Plus m;
    f.GetDecimals(d, m);
    return Num{static_cast<int64_t>(m), d, f.IsNaN() != 0};
}

Wide Pow10(int n)
{
    Wide p = 1;
    while (n-- > 0) {
        p *= 10;
    }
    return p;
}

// Zero has no digits by this count, so a zero factor never makes Multiply shorten the other one.
int Digits(Wide m)
{
    int n = 0;
    for (Wide a = m < 0 ? -m : m; a != 0; a /= 10) {
        ++n;
    }
    return n;
}

// Brings a result into the allowed form by cutting digits toward zero: first down to 14 decimals,
// then until the mantissa fits. Each cut costs one decimal, and a number that runs out of them is
// NaN. For example 6 * 10^17 with no decimals exceeds the limit and becomes NaN.
Num Normalise(Wide m, int n)
{
    for (; n > 14; --n) {
        m /= 10;
    }
    while (m < kMin || m > kMax) {
        m /= 10;
        --n;
    }
    return n < 0 ? kNaN : Num{m, n};
}

// Drops decimals beyond the sixth whatever they are, and from the sixth on only zeros. So
// 0.1234567 becomes 0.123456 and 2.500 becomes 2.5. A NaN is left as it is.
Num Trim(Num x)
{
    while (!x.nan && x.d > 0) {
        const Wide r = x.m % 10;
        if (r != 0 && x.d <= 6) {
            break;
        }
        x.m /= 10;
        --x.d;
    }
    return x;
}

// Both mantissas at the larger count of decimals, exactly.
void Align(const Num& a, const Num& b, Wide& ma, Wide& mb, int& d)
{
    // For 1.5 and 2.25 this gives 150 and 225 with two decimals. At most 14 decimals are added to
    // a 60-bit mantissa, which 128 bits hold exactly.
    d = std::max(a.d, b.d);
    ma = a.m * Pow10(d - a.d);
    mb = b.m * Pow10(d - b.d);
}

int Compare(const Num& a, const Num& b)
{
    Wide ma, mb;
    int d;
    Align(a, b, ma, mb, d);
    return ma < mb ? -1 : ma > mb ? 1 : 0;
}

Num Add(const Num& a, const Num& b, bool subtract)
{
    Wide ma, mb;
    int d;
    Align(a, b, ma, mb, d);
    Wide s = subtract ? ma - mb : ma + mb;
    // Decimals are given up only when the sum does not fit. Adding 0.5 to 5 * 10^17 loses the
    // half, because one decimal would need a mantissa above the limit.
    while ((s < kMin || s > kMax) && d > 0) {
        s /= 10;
        --d;
    }
    return Normalise(s, d);
}

Num Multiply(Num a, Num b)
{
    a = Trim(a);
    b = Trim(b);
    // The factors may have 19 digits together. The longer one loses its last digit, and on a tie
    // it is b, so the order of the operands can matter.
    while (Digits(a.m) + Digits(b.m) > 19) {
        Num& longer = Digits(a.m) > Digits(b.m) ? a : b;
        longer.m /= 10;
        --longer.d;
    }
    return Trim(Normalise(a.m * b.m, a.d + b.d));
}

Num Divide(Num a, const Num& b)
{
    // The dividend is widened to 17 digits or 14 decimals, whichever comes first, to gain quotient
    // digits. 1 / 3 becomes 10^14 / 3 with 14 decimals, which Trim cuts to 0.333333.
    for (int n = 14 - a.d; n > 0 && Digits(a.m) < 17; --n) {
        a.m *= 10;
        ++a.d;
    }
    if (b.m == 0) {
        return kNaN;
    }
    return Trim(Normalise(a.m / b.m, a.d - b.d));
}

Num IntPart(const Num& x)
{
    return Normalise(x.m / Pow10(x.d), 0);
}

// Takes the whole part of the quotient times b away from a, so 7 % 3 is 7 - 2 * 3 = 1. With b zero
// the quotient is NaN, which IntPart reads as -678; times zero that is 0, and the result is a
// itself.
Num Remainder(const Num& a, const Num& b)
{
    return Add(a, Multiply(IntPart(Divide(a, b)), b), true);
}

// Adds half a step, counts whole steps and multiplies back, working on the magnitude so that
// negative values mirror positive ones. With step 1, 2.5 gives t = 3, an exact whole number that
// marks a tie: halfUp keeps 3, otherwise one step is taken off and 2 results.
Num Round(const Num& v, const Num& step, int halfUp)
{
    if (v.nan) {
        return v;
    }
    const bool negative = v.m < 0;
    const Num x = negative ? Normalise(-v.m, v.d) : v;
    // Half the step is itself trimmed to six decimals, so a step of 0.000005 adds 0.000002 and not
    // 0.0000025.
    const Num t = Divide(Add(x, Divide(step, Num{2, 0}), false), step);
    Num q = IntPart(t);
    if (halfUp == 0 && Compare(q, t) == 0) {
        q = Add(q, Num{1, 0}, true);
    }
    const Num r = Multiply(q, step);
    return negative ? Normalise(-r.m, r.d) : r;
}

// Compares the mantissa and the decimals, not just the value, so 2.5 in place of 2.50 is a failure
// although operator== would accept it. For a NaN only the flag counts.
void ExpectSame(const Fract64& got, const Num& want)
{
    const Num g = Read(got);
    ASSERT_EQ(g.nan, want.nan);
    if (!want.nan) {
        ASSERT_EQ(static_cast<int64_t>(g.m), static_cast<int64_t>(want.m));
        ASSERT_EQ(g.d, want.d);
    } else {
        ASSERT_EQ(got.IsNaN(), 1);
    }
}

// Operands of every size: amounts with 2 decimals, rates with up to 4, and
// mantissas up to the 60-bit limits with any count of decimals.
class Operands {
public:
    // A fixed seed repeats the same operands in every run with the same standard library; the
    // distribution may differ between libraries.
    explicit Operands(uint64_t seed)
        : m_rng(seed)
    {
    }

    Fract64 Next()
    {
        // Three draws in ten are amounts, two are rates, one is at the limits, one is old data and
        // three are free.
        const int kind = Pick(0, 9);
        if (kind < 3) {  // realistic amount
            return Fract64(Signed(Pick(0, 1000000000)), 2);
        }
        if (kind < 5) {  // rate or quantity
            return Fract64(Signed(Pick(0, 1000000)), Pick(0, 4));
        }
        if (kind == 5) {  // at the limits
            const int64_t edges[] = {int64_t{1} << 59, (int64_t{1} << 59) - 1, (int64_t{1} << 59) - 10};
            return Fract64(Signed(edges[Pick(0, 2)]), Pick(0, 14));
        }
        if (kind == 6) {  // old stored data without the decimals nibble
            return Fract64::FromWords(static_cast<uint32_t>(m_rng()),
                                      static_cast<uint32_t>(m_rng()) & 0x0FFFFFFF);
        }
        // Any digit count and any decimals.
        const int digits = Pick(1, 18);
        int64_t m = static_cast<int64_t>(m_rng() % static_cast<uint64_t>(Pow10(digits)));
        // An 18-digit number can exceed the mantissa limit of about 5.76 * 10^17; dropping a digit
        // brings it back inside.
        if (m > static_cast<int64_t>(kMax)) {
            m /= 10;
        }
        return Fract64(Signed(m), Pick(0, 14));
    }

private:
    int64_t Pick(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(m_rng); }
    int64_t Signed(int64_t m)
    {
        if (m_rng() & 1) {
            return -m;
        }
        // 2^59 is valid only as a negative mantissa, so the positive case is lowered by one.
        return m == (int64_t{1} << 59) ? m - 1 : m;
    }
    std::mt19937_64 m_rng;
};

TEST(Fract64RandomTest, OperationsMatchTheExactModel)
{
    Operands gen(0x5A1A14E5);
    // How often each operation gave NaN and how often a result was shortened,
    // so that the operands are known to reach the edges.
    int nans[4] = {};
    int shortened = 0;
    for (int i = 0; i < 300000; ++i) {
        const Fract64 a = gen.Next();
        const Fract64 b = gen.Next();
        // The model does arithmetic on numbers, so operands that are already NaN are left out; NaN
        // results are still checked.
        if (a.IsNaN() || b.IsNaN()) {
            continue;
        }
        const Num na = Read(a), nb = Read(b);
        SCOPED_TRACE(::testing::Message()
                     << std::hex << a.High() << ":" << a.Low() << " " << b.High() << ":" << b.Low());

        const int c = Compare(na, nb);
        ASSERT_EQ(a == b, c == 0);
        ASSERT_EQ(a != b, c != 0);
        ASSERT_EQ(a < b, c < 0);
        ASSERT_EQ(a <= b, c <= 0);
        ASSERT_EQ(a > b, c > 0);
        ASSERT_EQ(a >= b, c >= 0);

        const Num want[4] = {Add(na, nb, false), Add(na, nb, true), Multiply(na, nb), Divide(na, nb)};
        ExpectSame(a + b, want[0]);
        ExpectSame(a - b, want[1]);
        ExpectSame(a * b, want[2]);
        ExpectSame(a / b, want[3]);
        ExpectSame(a % b, Remainder(na, nb));
        for (int op = 0; op < 4; ++op) {
            nans[op] += want[op].nan ? 1 : 0;
        }
        // Only addition is counted. Add does not trim, so fewer decimals than the wider operand
        // means that digits were really given up.
        shortened += !want[0].nan && want[0].d < std::max(na.d, nb.d) ? 1 : 0;
    }
    for (int op = 0; op < 4; ++op) {
        EXPECT_GT(nans[op], 100) << op;
    }
    EXPECT_GT(shortened, 100);
}

TEST(Fract64RandomTest, RoundMatchesTheExactModel)
{
    Operands gen(77);
    std::mt19937_64 rng(78);
    const Fract64 steps[] = {Fract64(5, 2),
                             Fract64(1, 2),
                             Fract64(1),
                             Fract64(5),
                             Fract64(25, 2),
                             Fract64(1, 3),
                             Fract64(5, 6),
                             Fract64(1, 14),
                             Fract64(100),
                             Fract64(),
                             Fract64(-5, 2),
                             Fract64(3, 1),
                             Fract64(12345678901234567, 4)};
    for (int i = 0; i < 200000; ++i) {
        const Fract64 value = gen.Next();
        // Every fourth step is random and the others come from the list, which holds tiny, large,
        // negative and many-digit steps.
        const Fract64 step = i % 4 == 0 ? gen.Next() : steps[rng() % std::size(steps)];
        if (step.IsNaN()) {
            continue;
        }
        for (int halfUp = 0; halfUp < 2; ++halfUp) {
            SCOPED_TRACE(::testing::Message() << std::hex << value.High() << ":" << value.Low() << " step "
                                              << step.High() << ":" << step.Low() << " halfUp " << halfUp);
            // Round changes its object in place, so both tie rules need a fresh copy of the value.
            Fract64 x = value;
            x.Round(step, halfUp != 0 ? Fract64::Half::AwayFromZero : Fract64::Half::TowardZero);
            ExpectSame(x, Round(Read(value), Read(step), halfUp));
        }
    }
}

// Results that fit are exact: the model above is checked against plain
// arithmetic where nothing is shortened.
TEST(Fract64RandomTest, AmountsAreExact)
{
    std::mt19937_64 rng(42);
    // The products below stay under 10^16 and have at most 16 digits, so neither the 19-digit rule
    // nor the mantissa limit cuts anything.
    std::uniform_int_distribution<int64_t> amount(-99999999999, 99999999999);  // below 1e9 francs
    std::uniform_int_distribution<int64_t> rate(-99999, 99999);
    for (int i = 0; i < 100000; ++i) {
        const int64_t x = amount(rng), y = amount(rng), r = rate(rng);
        const Fract64 fx(x, 2), fy(y, 2), fr(r, 4);
        ASSERT_EQ(Fract64(x + y, 2), fx + fy);
        ASSERT_EQ(Fract64(x - y, 2), fx - fy);
        ASSERT_EQ(Fract64(x * r, 6), fx * fr);  // at most 6 decimals: exact
        ASSERT_EQ(fx < fy, x < y);
        // An 11-digit x gains six digits to reach 17 and so has eight decimals; the two of y leave
        // exactly six. A shorter x gets more, which are then cut to six.
        if (y != 0) {
            // Quotient to 6 decimals, truncated toward zero.
            const Wide q = Wide{x} * 1000000 / y;
            ASSERT_EQ(Fract64(static_cast<int64_t>(q), 6), fx / fy);
        }
    }
}

}  // namespace
