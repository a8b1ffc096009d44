/*
 * Checks Fract64, a decimal number packed into 64 bits as a signed mantissa and a count of
 * decimals, against tables of exact expected results. Of takes an arithmetic result apart into a
 * Dm, so a check covers the decimals as well as the value. The binary operators go through
 * CheckOps, which runs its cases through Apply and ApplyInPlace. Two rules come back in many
 * tables: a mantissa that is too wide gives up decimals and ends as NaN when none are left, and
 * arithmetic reads a NaN operand as an ordinary number. The tests share constants and helpers but
 * no changing state, so their order does not matter.
 */
#include "gralm32/Fract64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <string>

namespace {

// The mantissa is a signed 60-bit number, so kMax is 576460752303423487 and kMin lies one further
// from zero. Because of that asymmetry, negating kMin does not fit and needs its own cases below.
constexpr int64_t kMax = (int64_t{1} << 59) - 1;
constexpr int64_t kMin = -(int64_t{1} << 59);

// A value as read apart: mantissa and decimals, or a NaN.
struct Dm {
    int64_t m = 0;
    int d = 0;
    bool nan = false;
    // Compares m, d and nan, so 150e-2 and 15e-1 differ here although the == of Fract64 calls them
    // equal. The expected tables therefore fix the decimals of a result and not just its value.
    friend bool operator==(const Dm&, const Dm&) = default;
    // googletest picks this operator up for its failure messages; 1.50 is shown as 150e-2, which
    // keeps the decimals visible.
    friend std::ostream& operator<<(std::ostream& os, const Dm& x)
    {
        if (x.nan) {
            return os << "NaN";
        }
        return os << x.m << "e-" << x.d;
    }
};

// The mantissa and decimals are zero because the memberwise == looks at them too. The code of a
// NaN is lost here, so tests that care about it call IsNaN directly.
const Dm kNaN{0, 0, true};

Dm Of(const Fract64& f)
{
    // This has to come before GetDecimals, which would read the bits of a NaN as a mantissa with
    // 14 decimals, about -678.19. IsNaN returns the code of the NaN, 1 to 256, hence the
    // comparison with 0 and not with 1.
    if (f.IsNaN() != 0) {
        return kNaN;
    }
    int d = 0;
    Int64Plus m;
    f.GetDecimals(d, m);
    return Dm{static_cast<int64_t>(m), d};
}

// Mantissa m with d decimals, packed as given.
Fract64 F(int64_t m, int d)
{
    return Fract64(m, d);
}

// The top four bits of the high word hold the decimals plus one, and the other 60 bits hold the
// mantissa in two's complement. For 1.50 that is 3 in the top digit and 150 below it; for -1e-14
// it is 15 above a mantissa of all ones, so both words are 0xFFFFFFFF. The default value has 0 in
// the top digit, which no explicit count of decimals produces.
TEST(Fract64Test, PackingWords)
{
    struct Case {
        const char* what;
        Fract64 value;
        uint32_t high, low;
    };
    const Case cases[] = {
        {"long 5", Fract64(5), 0x10000000, 5},
        {"long -5", Fract64(-5), 0x1FFFFFFF, 0xFFFFFFFB},
        {"1.50", Fract64(150, 2), 0x30000000, 150},
        {"-1e-14", Fract64(-1, 14), 0xFFFFFFFF, 0xFFFFFFFF},
        {"default", Fract64(), 0, 0},
        {"largest", Fract64(kMax, 3), 0x47FFFFFF, 0xFFFFFFFF},
        {"smallest", Fract64(kMin, 0), 0x18000000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.High(), c.high) << c.what;
        EXPECT_EQ(c.value.Low(), c.low) << c.what;
        // FromWords takes the low word first, the reverse of the column order in the table.
        const Fract64 back = Fract64::FromWords(c.low, c.high);
        EXPECT_EQ(back.High(), c.high) << c.what;
        EXPECT_EQ(back.Low(), c.low) << c.what;
        uint32_t words[2];
        // Pins the memory image as well: the low word lies at the lower address, so code that
        // copies the raw eight bytes depends on this order.
        std::memcpy(words, &c.value, sizeof words);
        EXPECT_EQ(words[0], c.low) << c.what;
        EXPECT_EQ(words[1], c.high) << c.what;
    }
}

// The constructors bring their input into range by dropping digits toward zero, one decimal per
// digit. 12345 with 16 decimals loses two digits and becomes 123 with 14. 2^62 with 3 decimals is
// beyond kMax and becomes 461168601842738790 with 2. INT64_MAX with 2 decimals is still too wide
// after one digit and needs both. Where no decimal is left to drop, or the decimals are negative,
// the result is NaN.
TEST(Fract64Test, ConstructionNormalises)
{
    struct Case {
        const char* what;
        Fract64 value;
        Dm expected;
    };
    const Case cases[] = {
        {"all zero reads as 2 decimals", Fract64(), {0, 2}},
        {"long", Fract64(-123), {-123, 0}},
        {"wide long that fits", Fract64(int64_t{kMax}), {kMax, 0}},
        {"wide long too big", Fract64(int64_t{kMax} + 1), kNaN},
        {"Int64 value", Fract64(Int64(kMin)), {kMin, 0}},
        {"Int64 value too big", Fract64(Int64(kMin) - Int64(1)), kNaN},
        {"16 decimals cut to 14", Fract64(Int64(12345), 16), {123, 14}},
        {"negative cut to 14", Fract64(Int64(-12345), 16), {-123, 14}},
        {"40 decimals", Fract64(Int64(5), 40), {0, 14}},
        {"too wide drops a decimal", Fract64(Int64(int64_t{1} << 62), 3), {461168601842738790, 2}},
        {"too wide drops two decimals", Fract64(Int64(INT64_MAX), 2), {92233720368547758, 0}},
        {"too wide at 0 decimals", Fract64(Int64(INT64_MAX), 0), kNaN},
        {"negative decimals", Fract64(Int64(5), -1), kNaN},
        {"mantissa and decimals", Fract64(Int64(150), 2), {150, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Of(c.value), c.expected) << c.what;
    }
}

// A NaN is a block of 256 neighbouring bit patterns with one fixed high word. The low word is
// 0x0F0F0F00 plus the code minus one, and IsNaN turns it back into the code.
TEST(Fract64Test, NaNFamily)
{
    const Fract64 base = Fract64::NaN();
    EXPECT_EQ(base.High(), 0xFF0F0F0Fu);
    EXPECT_EQ(base.Low(), 0x0F0F0F00u);
    EXPECT_EQ(base.IsNaN(), 1);
    EXPECT_EQ(base.Fast_IsNaN(), 1);

    struct Code {
        int16_t code;
        uint32_t low;
        int isNaN;
    };
    // The code minus one is reduced to eight bits, so codes outside 1 to 256 wrap: 0 becomes 255
    // in the low byte and reads back as 256, 257 reads back as 1, and -1 as 255.
    const Code codes[] = {
        {1, 0x0F0F0F00, 1},   {2, 0x0F0F0F01, 2},   {256, 0x0F0F0FFF, 256},
        {0, 0x0F0F0FFF, 256}, {257, 0x0F0F0F00, 1}, {-1, 0x0F0F0FFE, 255},
    };
    for (const Code& c : codes) {
        const Fract64 n = Fract64::NaN(c.code);
        EXPECT_EQ(n.High(), 0xFF0F0F0Fu) << c.code;
        EXPECT_EQ(n.Low(), c.low) << c.code;
        EXPECT_EQ(n.IsNaN(), c.isNaN) << c.code;
        // Fast_IsNaN answers with a plain 1 whatever the code, so it cannot stand in for IsNaN
        // where the code matters.
        EXPECT_EQ(n.Fast_IsNaN(), 1) << c.code;
    }

    // Patterns just outside the family are numbers.
    const Fract64 numbers[] = {Fract64(0),
                               Fract64(),
                               Fract64::FromWords(0x0F0F0EFF, 0xFF0F0F0F),
                               Fract64::FromWords(0x0F0F1000, 0xFF0F0F0F),
                               Fract64::FromWords(0x0F0F0F00, 0xFF0F0F0E),
                               Fract64::FromWords(0x0F0F0F00, 0x0F0F0F0F)};
    // The low words 0x0F0F0EFF and 0x0F0F1000 lie directly below and above the block, and the last
    // two entries have a different high word. Together they show that both words take part in the
    // test.
    for (const Fract64& x : numbers) {
        EXPECT_EQ(x.IsNaN(), 0) << std::hex << x.High() << " " << x.Low();
        EXPECT_EQ(x.Fast_IsNaN(), 0);
    }

    // Everything but IsNaN, Round and trimming reads a NaN as the number it is.
    int d = 0;
    Int64Plus m;
    base.GetDecimals(d, m);
    // The top digit F of the high word means 15 minus 1, so the pattern reads as 14 decimals.
    EXPECT_EQ(d, 14);
    EXPECT_EQ(static_cast<int64_t>(m), -67818912035696896);
    EXPECT_TRUE(base < Fract64(0));
    EXPECT_EQ(base, Fract64::NaN());
    // The pattern is worth -678.189..., and cutting off the decimals leaves -678. The remainder by
    // zero further down relies on this value.
    EXPECT_EQ(Of(base.Int()), (Dm{-678, 0}));
    EXPECT_EQ(static_cast<int32_t>(base), -678);
    EXPECT_EQ(Of(base.Abs()), (Dm{67818912035696896, 14}));
    EXPECT_EQ(Of(base * Fract64(1)), kNaN);  // a NaN operand is not trimmed
    // The 1 is aligned to 14 decimals before the addition, which makes it 100000000000000.
    EXPECT_EQ(Of(base + Fract64(1)), (Dm{-67818912035696896 + 100000000000000, 14}));
}

// The sign column is the order of a against b: -1, 0 or 1. Values are compared and not bit
// patterns, so 1.50 equals 1.5 and the all-zero default equals 0 at any decimals listed. In the
// last four cases, aligning 5e17 to 14 decimals would need 5e31, far beyond 64 bits.
TEST(Fract64Test, Comparisons)
{
    struct Case {
        Fract64 a, b;
        int sign;
    };
    const Case cases[] = {
        {F(150, 2), F(15, 1), 0},
        {Fract64(), Fract64(0), 0},
        {Fract64(), F(0, 14), 0},
        {F(1, 14), Fract64(0), 1},
        {F(-1, 14), Fract64(0), -1},
        {Fract64(123), F(1229999, 4), 1},
        {F(-5, 1), F(-49, 2), -1},
        {Fract64::NaN(), Fract64(0), -1},
        {F(kMax, 0), F(kMin, 0), 1},
        // Aligning would leave 64 bits; the order is still exact.
        {F(500000000000000000, 0), F(1, 14), 1},
        {F(-500000000000000000, 0), F(1, 14), -1},
        {F(1, 14), F(500000000000000000, 0), -1},
        {F(-1, 14), F(-500000000000000000, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << Of(c.a) << " vs " << Of(c.b));
        // All six operators are derived from the one sign, so they cannot disagree with each other
        // on a pair without a failure.
        EXPECT_EQ(c.a == c.b, c.sign == 0);
        EXPECT_EQ(c.a != c.b, c.sign != 0);
        EXPECT_EQ(c.a < c.b, c.sign < 0);
        EXPECT_EQ(c.a <= c.b, c.sign <= 0);
        EXPECT_EQ(c.a > c.b, c.sign > 0);
        EXPECT_EQ(c.a >= c.b, c.sign >= 0);
    }
}

// One row for CheckOps: op selects the operator by its character, and expected is compared in
// taken-apart form, decimals included.
struct OpCase {
    char op;
    Fract64 a, b;
    Dm expected;
};

// Any character other than the four listed ends up as the remainder, so a mistyped op in a table
// would be computed as a % b.
Fract64 Apply(char op, const Fract64& a, const Fract64& b)
{
    switch (op) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    case '/':
        return a / b;
    default:
        return a % b;
    }
}

// The left operand comes in by value, so the compound operators change a copy and the table row
// stays intact for later use. The remainder goes through the binary operator here as well.
Fract64 ApplyInPlace(char op, Fract64 a, const Fract64& b)
{
    switch (op) {
    case '+':
        return a += b;
    case '-':
        return a -= b;
    case '*':
        return a *= b;
    case '/':
        return a /= b;
    default:
        return a % b;
    }
}

// Both forms must give the same mantissa and decimals. The trace names the operands, since a
// failure inside this shared loop would otherwise not say which row it came from.
void CheckOps(const std::vector<OpCase>& cases)
{
    for (const OpCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << Of(c.a) << " " << c.op << " " << Of(c.b));
        EXPECT_EQ(Of(Apply(c.op, c.a, c.b)), c.expected);
        EXPECT_EQ(Of(ApplyInPlace(c.op, c.a, c.b)), c.expected);
    }
}

// The operand with fewer decimals is scaled up to the other: 1.005 + 2.1 is 1005 + 2100 = 3105
// with 3 decimals. Trailing zeros stay, so the all-zero default, which reads as 2 decimals, turns
// 0 + 1 into 100 with 2. When the sum is too wide, twice kMax is 1152921504606846974 and loses its
// last digit together with one decimal.
TEST(Fract64Test, AdditionKeepsTheLargerDecimals)
{
    CheckOps({
        {'+', Fract64(), Fract64(1), {100, 2}},
        {'+', F(1005, 3), F(21, 1), {3105, 3}},
        {'+', F(150, 2), Fract64(1), {250, 2}},  // not trimmed
        {'-', Fract64(1), F(1005, 3), {-5, 3}},
        {'-', F(250, 2), F(25, 1), {0, 2}},
        {'+', F(kMin, 0), F(kMax, 0), {-1, 0}},
        // Overflow drops decimals, truncating toward zero...
        {'+', F(kMax, 2), F(kMax, 2), {115292150460684697, 1}},
        {'-', F(kMin, 2), F(kMax, 2), {-115292150460684697, 1}},
        // ...and gives NaN when none is left.
        {'+', F(kMax, 0), Fract64(1), kNaN},
        {'-', F(kMin, 0), Fract64(1), kNaN},
        // An aligned mantissa beyond 64 bits is summed exactly, then shortened.
        {'+', F(500000000000000000, 0), F(1, 14), {500000000000000000, 0}},
        {'-', F(1, 14), F(500000000000000000, 0), {-499999999999999999, 0}},
    });
}

// Unlike a sum, a product loses its trailing zeros: 2.5 * 4 is 100 with 1 decimal and comes out as
// 10 with 0. In the shortened case, 15 and 7 digits are three too many for 19, so the longer
// operand becomes 123456789012 with 0 decimals before multiplying. Two 12-digit operands must lose
// five digits but have four decimals between them, which leaves -1 and gives NaN.
TEST(Fract64Test, MultiplicationTrims)
{
    CheckOps({
        {'*', F(25, 1), Fract64(4), {10, 0}},
        {'*', F(12345678, 7), Fract64(1), {1234567, 6}},
        {'*', F(150, 2), Fract64(2), {3, 0}},
        {'*', F(-15, 1), F(15, 1), {-225, 2}},
        {'*', F(1, 6), F(1, 6), {0, 0}},  // digits beyond the sixth decimal are dropped
        {'*', F(-1234567, 4), F(3, 0), {-3703701, 4}},
        {'*', Fract64(), Fract64(), {0, 0}},
        // Operands shortened to 19 digits together: the longer one loses digits.
        {'*', F(123456789012345, 3), F(1234567, 2), {152415677640177804, 2}},
        // Both equally long: the right one is shortened first; the decimals
        // fall below 0, so the result cannot be represented.
        {'*', F(123456789012, 2), F(123456789012, 2), kNaN},
        {'*', F(kMax, 0), Fract64(2), kNaN},
        {'*', F(kMax, 1), Fract64(2), {kMax / 5, 0}},
    });
}

// The quotient is cut and not rounded: 1 / 7 gives 142857 with 6 decimals. Trailing zeros go as in
// a product, so 2 / 4 is 5 with 1 decimal. The divisor's decimals count against the quotient: 5e17
// / 0.01 would need 5e19, which the mantissa cannot hold, and becomes NaN.
TEST(Fract64Test, DivisionKeepsSixDecimals)
{
    CheckOps({
        {'/', Fract64(1), Fract64(3), {333333, 6}},
        {'/', Fract64(2), Fract64(4), {5, 1}},
        {'/', Fract64(1), Fract64(7), {142857, 6}},
        {'/', Fract64(-7), Fract64(2), {-35, 1}},
        {'/', F(100, 2), F(25, 2), {4, 0}},
        {'/', F(123456789012345678, 0), Fract64(1), {123456789012345678, 0}},
        {'/', F(kMax, 14), F(1, 14), {kMax, 0}},
        {'/', Fract64(5), F(3, 14), {166666666666666, 0}},
        {'/', F(500000000000000000, 0), F(1, 2), kNaN},  // decimals below 0
        // A zero divisor gives the base NaN whatever its decimals.
        {'/', Fract64(10), Fract64(0), kNaN},
        {'/', Fract64(10), F(0, 5), kNaN},
        {'/', Fract64(10), Fract64(), kNaN},
        {'/', Fract64(0), Fract64(0), kNaN},
    });
    // Of reduces every NaN to kNaN, so the code has to be read from the result itself.
    EXPECT_EQ((Fract64(10) / Fract64(0)).IsNaN(), 1);
}

// The result is a minus the integer part of a / b times b, so it carries the sign of the dividend.
// For 7.5 % 2 the quotient 3.75 is cut to 3, and 7.5 - 6 leaves 1.5; for -7 % 2 it is cut to -3,
// and -7 + 6 leaves -1.
TEST(Fract64Test, Remainder)
{
    CheckOps({
        {'%', Fract64(7), Fract64(2), {1, 0}},
        {'%', Fract64(-7), Fract64(2), {-1, 0}},
        {'%', Fract64(7), Fract64(-2), {1, 0}},
        {'%', F(75, 1), Fract64(2), {15, 1}},
        {'%', Fract64(6), Fract64(3), {0, 0}},
        // The NaN quotient reads as -678.189...; its integer part times 0 is 0.
        {'%', Fract64(7), Fract64(0), {7, 0}},
    });
}

// Negating kMin gives 2^59, one more than kMax, so with 3 decimals it drops a digit and with 0
// decimals it becomes NaN. Int cuts toward zero and always leaves 0 decimals in these cases, even
// for the all-zero value that otherwise reads as 2.
TEST(Fract64Test, UnaryOperations)
{
    struct Case {
        const char* what;
        Fract64 result;
        Dm expected;
    };
    // These two are changed while the table below is being initialised. The table keeps copies of
    // the results, and the variables are checked again after the loop to show that the operand
    // itself moved by one whole unit.
    Fract64 inc = F(150, 2);
    Fract64 dec = F(50, 2);
    const Case cases[] = {
        {"negate", -F(150, 2), {-150, 2}},
        {"negate zero", -Fract64(), {0, 2}},
        {"negate smallest", -F(kMin, 3), {57646075230342348, 2}},
        {"negate smallest integer", -F(kMin, 0), kNaN},
        {"abs", F(-150, 2).Abs(), {150, 2}},
        {"abs positive", F(150, 2).Abs(), {150, 2}},
        {"++ keeps decimals", ++inc, {250, 2}},
        {"-- keeps decimals", --dec, {-50, 2}},
        {"int", F(299, 2).Int(), {2, 0}},
        {"int negative", F(-299, 2).Int(), {-2, 0}},
        {"int of all zero", Fract64().Int(), {0, 0}},
        {"int of 14 decimals", F(kMax, 14).Int(), {5764, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Of(c.result), c.expected) << c.what;
    }
    EXPECT_EQ(Of(inc), (Dm{250, 2}));
    EXPECT_EQ(Of(dec), (Dm{-50, 2}));

    struct Conv {
        Fract64 value;
        int32_t expected;
    };
    // Decimals are cut toward zero first, so -7.9 gives -7. An integer part beyond 32 bits keeps
    // its low word: 2^40 + 3 gives 3, with no error reported.
    const Conv conversions[] = {
        {Fract64(5), 5},
        {F(500, 2), 5},
        {F(-79, 1), -7},
        {Fract64(-2000000000), -2000000000},
        {F((int64_t{1} << 40) + 3, 0), 3},
        {Fract64(), 0},
    };
    for (const Conv& c : conversions) {
        EXPECT_EQ(static_cast<int32_t>(c.value), c.expected) << Of(c.value);
    }
}

// The value is divided by the step, the quotient is rounded to an integer and multiplied by the
// step again, which also trims the result. For 0.125 with step 0.05 the quotient is 2.5: away from
// zero gives 3 and 0.15, toward zero gives 2 and 0.1. The half mode matters just for such exact
// halves; 0.13 gives 2.6 and goes to 0.15 either way. 0.025000005 gives 0.5000001, which is cut to
// 0.500000 and so counts as a half. A step of zero yields 0.
TEST(Fract64Test, Round)
{
    struct Case {
        Fract64 value, step;
        Fract64::Half halfUp;
        Dm expected;
    };
    const Fract64 cents5 = F(5, 2);
    constexpr auto kUp = Fract64::Half::AwayFromZero;
    constexpr auto kDown = Fract64::Half::TowardZero;
    const Case cases[] = {
        {F(125, 3), cents5, kUp, {15, 2}},
        {F(125, 3), cents5, kDown, {1, 1}},
        {F(-125, 3), cents5, kUp, {-15, 2}},
        {F(-125, 3), cents5, kDown, {-1, 1}},
        {F(13, 2), cents5, kUp, {15, 2}},
        {F(13, 2), cents5, kDown, {15, 2}},
        {F(12, 2), cents5, kUp, {1, 1}},
        {F(12, 2), cents5, kDown, {1, 1}},
        {F(123456789, 2), cents5, kUp, {12345679, 1}},
        {F(-123456789, 2), cents5, kUp, {-12345679, 1}},
        {F(1000, 2), cents5, kDown, {10, 0}},
        {Fract64(0), cents5, kDown, {0, 0}},
        {F(12345, 3), F(1, 2), kUp, {1235, 2}},
        {F(12345, 3), F(1, 2), kDown, {1234, 2}},
        {F(25, 1), Fract64(1), kUp, {3, 0}},
        {F(25, 1), Fract64(1), kDown, {2, 0}},
        {F(123456, 2), Fract64(1), kDown, {1235, 0}},
        {F(37, 0), Fract64(5), kUp, {35, 0}},
        // The quotient keeps 6 decimals: a 7th decimal does not save a half.
        {F(2500005, 8), cents5, kDown, {5, 2}},
        {F(25000005, 9), cents5, kDown, {0, 0}},
        {F(25000005, 9), cents5, kUp, {5, 2}},
        {F(555, 2), Fract64(0), kUp, {0, 0}},
        {F(-555, 2), Fract64(0), kDown, {0, 0}},
    };
    for (const Case& c : cases) {
        // Round works in place, so it gets a copy and the message can still show the original
        // value.
        Fract64 x = c.value;
        x.Round(c.step, c.halfUp);
        EXPECT_EQ(Of(x), c.expected) << Of(c.value) << " step " << Of(c.step) << " halfUp "
                                     << (c.halfUp == kUp);
    }
    // Rounding has to leave a NaN alone, code included. Run through the division like a number, it
    // would come out as some multiple of the step.
    for (int16_t code : {1, 2, 256}) {
        Fract64 n = Fract64::NaN(code);
        n.Round(cents5, kUp);
        EXPECT_EQ(n.IsNaN(), code);
    }
}

// CheckOverflow shortens sum and decimals together until the sum fits the mantissa. It stops at 0
// decimals and leaves a sum that is still too wide, as with 2^59, so it does not itself produce a
// NaN.
TEST(Fract64Test, CheckOverflow)
{
    struct Case {
        int64_t sum;
        int decimals;
        int64_t expectedSum;
        int expectedDecimals;
    };
    const Case cases[] = {
        {(int64_t{1} << 60) - 2, 2, 115292150460684697, 1},
        {int64_t{1} << 62, 3, 461168601842738790, 2},
        {int64_t{1} << 59, 0, int64_t{1} << 59, 0},  // nothing left to drop
        {-5, 3, -5, 3},
        {kMin, 4, kMin, 4},
    };
    for (const Case& c : cases) {
        Int64Plus sum(c.sum);
        int decimals = c.decimals;
        // The zero operands do not add up to the nonzero sums in the table, so each sum is taken
        // as it stands.
        Fract64::CheckOverflow(sum, Int64Plus(), Int64Plus(), decimals);
        EXPECT_EQ(static_cast<int64_t>(sum), c.expectedSum) << c.sum;
        EXPECT_EQ(decimals, c.expectedDecimals) << c.sum;
    }
}

// Given the two mantissas added, a sum that wrapped around 64 bits is read as
// the exact sum; without them (or when the sum is not theirs) as it stands.
TEST(Fract64Test, CheckOverflowOfWrappedSum)
{
    const int64_t big = int64_t{9} * 1000000000000000000;  // 9e18
    Int64Plus sum = Int64Plus(big) + Int64Plus(big);       // 18e18 wraps to a negative number
    int decimals = 3;
    Fract64::CheckOverflow(sum, Int64Plus(big), Int64Plus(big), decimals);
    // The exact sum 18e18 is recovered from the operands and needs two digits dropped: 1.8e18 is
    // still beyond kMax, 1.8e17 fits. The decimals go from 3 to 1.
    EXPECT_EQ(static_cast<int64_t>(sum), 180000000000000000);
    EXPECT_EQ(decimals, 1);

    // Beyond 64 bits at 0 decimals: held at the bound, which normalises to NaN.
    sum = Int64Plus(big) + Int64Plus(big);
    decimals = 0;
    Fract64::CheckOverflow(sum, Int64Plus(big), Int64Plus(big), decimals);
    EXPECT_EQ(static_cast<int64_t>(sum), INT64_MAX);
    EXPECT_EQ(decimals, 0);
    // The decimals are still 0 from the call before, so the negative sum has nothing to drop
    // either and is held at the lower bound.
    sum = Int64Plus(-big) + Int64Plus(-big);
    Fract64::CheckOverflow(sum, Int64Plus(-big), Int64Plus(-big), decimals);
    EXPECT_EQ(static_cast<int64_t>(sum), INT64_MIN);

    // A sum that is not the wrapped sum of a and b is taken as given.
    sum = Int64Plus(int64_t{1} << 62);
    decimals = 3;
    // The two operands wrap to -446744073709551616, which is not 2^62, so the given sum counts and
    // loses a single digit.
    Fract64::CheckOverflow(sum, Int64Plus(big), Int64Plus(big), decimals);
    EXPECT_EQ(static_cast<int64_t>(sum), 461168601842738790);
    EXPECT_EQ(decimals, 2);
}

// The printed text shows as many places as the value has decimals: trailing zeros stay, as in
// 1.250, and leading zeros are filled in, as in -0.05. A NaN prints its code, which tells NaNs
// apart in failure messages.
TEST(Fract64Test, PrintsTheValue)
{
    const std::pair<Fract64, const char*> cases[] = {
        {F(1250, 3), "1.250"},
        {F(-5, 2), "-0.05"},
        {Fract64(42), "42"},
        {Fract64(), "0.00"},
        {F(kMin, 0), "-576460752303423488"},
        {Fract64::NaN(), "NaN(1)"},
        {Fract64::NaN(7), "NaN(7)"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(::testing::PrintToString(value), text);
    }
}

}  // namespace
