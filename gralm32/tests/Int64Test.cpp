/*
 * Checks the 64-bit integer Int64 and its companion Int64Plus by converting results to int64_t and
 * comparing them with exact values. Tables cover the edges: signs, carries between the two 32-bit
 * words, wrap-around, zero divisors and odd number bases. A seeded random run then compares the
 * basic arithmetic with 128-bit integers. The last tests cover the decimal helpers of Int64Plus:
 * counting digits, powers of ten and scaling.
 */
#include "gralm32/Int64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Comparing plain int64_t values lets googletest print both numbers when a check fails.
int64_t V(const Int64& x)
{
    return static_cast<int64_t>(x);
}

TEST(Int64Test, WordsAndConversions)
{
    const Int64 minusOne(-1);
    EXPECT_EQ(minusOne.Low(), 0xFFFFFFFFu);
    EXPECT_EQ(minusOne.High(), 0xFFFFFFFFu);

    // The low word comes first and is negative as an int32_t. It must not be sign-extended over
    // the high word, which would turn 0x01234567 into something else.
    const Int64 fromWords(static_cast<int32_t>(0x89ABCDEF), 0x01234567);
    EXPECT_EQ(V(fromWords), 0x0123456789ABCDEF);
    EXPECT_EQ(V(Int64(UnionInt64{0x89ABCDEF, 0x01234567})), 0x0123456789ABCDEF);
    // Narrowing conversions keep the lowest bits: 32 of them here, eight for char.
    EXPECT_EQ(static_cast<int32_t>(fromWords), static_cast<int32_t>(0x89ABCDEF));
    EXPECT_EQ(static_cast<char>(fromWords), static_cast<char>(0xEF));

    // Same layout in memory as the two words, low word first.
    uint32_t words[2];
    std::memcpy(words, &fromWords, sizeof words);
    EXPECT_EQ(words[0], 0x89ABCDEFu);
    EXPECT_EQ(words[1], 0x01234567u);

    EXPECT_EQ(V(Int64()), 0);
    EXPECT_EQ(V(Int64(int32_t{-5})), -5);  // sign-extended
    EXPECT_EQ(V(Int64Plus(7, 1)), (int64_t{1} << 32) + 7);
}

// The lt and gt columns hold the signed order, ult and ugt the unsigned one. -1 is below 5 as a
// signed number but is 2^64 - 1 as an unsigned one. The last row has 2^32 against 2^32 - 1: the
// high words must decide, since the low words alone would give the opposite answer.
TEST(Int64Test, SignedAndUnsignedComparisons)
{
    struct Case {
        int64_t a, b;
        bool lt, gt, ult, ugt;
    };
    const Case cases[] = {
        {5, -1, false, true, true, false},
        {-1, 5, true, false, false, true},
        {3, 3, false, false, false, false},
        {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), true, false, false, true},
        {int64_t{1} << 32, 0xFFFFFFFF, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        const Int64 a(c.a), b(c.b);
        EXPECT_EQ(a < b, c.lt);
        EXPECT_EQ(a > b, c.gt);
        // The inclusive comparisons have no columns of their own; each must be the exact opposite
        // of a strict one.
        EXPECT_EQ(a <= b, !c.gt);
        EXPECT_EQ(a >= b, !c.lt);
        EXPECT_EQ(a == b, c.a == c.b);
        EXPECT_EQ(a != b, c.a != c.b);
        EXPECT_EQ(a.lower(b), c.ult);
        EXPECT_EQ(a.greater(b), c.ugt);
        EXPECT_EQ(a.lowerequal(b), !c.ugt);
        EXPECT_EQ(a.greaterequal(b), !c.ult);
    }
}

// In every row a equals q * b + r in wrapping arithmetic, and a nonzero rest has the sign of the
// dividend. The minimum divided by -1 would be 2^63, which int64_t cannot hold; native division is
// undefined there, while this type is expected to wrap back to the minimum.
TEST(Int64Test, DivisionTruncatesTowardZero)
{
    struct Case {
        int64_t a, b, q, r;
    };
    const Case cases[] = {
        {7, 2, 3, 1},
        {-7, 2, -3, -1},
        {7, -2, -3, 1},
        {-7, -2, 3, -1},
        {6, 3, 2, 0},
        {0, -5, 0, 0},
        {std::numeric_limits<int64_t>::min(), -1, std::numeric_limits<int64_t>::min(), 0},  // wraps
        {std::numeric_limits<int64_t>::min(), 10, -922337203685477580, -8},
        // A zero divisor does not trap: quotient 0, the dividend is the rest.
        {42, 0, 0, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
        EXPECT_EQ(V(Int64(c.a) / Int64(c.b)), c.q);
        EXPECT_EQ(V(Int64(c.a) % Int64(c.b)), c.r);
        Int64Plus q(c.a);
        Int64 rest;
        // DivMod works in place: q goes in as the dividend and comes out as the quotient, and the
        // rest is returned through the second argument.
        q.DivMod(Int64(c.b), rest);
        EXPECT_EQ(V(q), c.q);
        EXPECT_EQ(V(rest), c.r);
        Int64 x(c.a);
        x /= Int64(c.b);
        EXPECT_EQ(V(x), c.q);
        // The division above has overwritten x, so it is set again before the remainder is tested.
        x = Int64(c.a);
        x %= Int64(c.b);
        EXPECT_EQ(V(x), c.r);
    }
}

TEST(Int64Test, WrappingArithmeticAndBits)
{
    const int64_t max = std::numeric_limits<int64_t>::max();
    const int64_t min = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(V(Int64(max) + Int64(1)), min);
    EXPECT_EQ(V(Int64(min) - Int64(1)), max);
    // The minimum has no positive counterpart in 64 bits, so negating it gives the minimum again.
    EXPECT_EQ(V(-Int64(min)), min);
    EXPECT_EQ(V(-Int64(5)), -5);
    EXPECT_EQ(V(Int64(-3) * Int64(4)), -12);
    EXPECT_EQ(V(Int64(-3) * Int64(-4)), 12);
    // The true product is 2^64, and its low 64 bits are all zero.
    EXPECT_EQ(V(Int64(int64_t{1} << 62) * Int64(4)), 0);

    Int64 x(0xFFFFFFFF);
    EXPECT_EQ(V(++x), int64_t{1} << 32);  // carry into the high word
    EXPECT_EQ(V(--x), 0xFFFFFFFF);
    // From here x runs from 0xFFFFFFFF to 2^32, then to 0xFFFFFFFE, crossing the border between
    // the words in both directions before it is tripled.
    x += Int64(1);
    x -= Int64(2);
    x *= Int64(3);
    EXPECT_EQ(V(x), 3 * int64_t{0xFFFFFFFE});

    EXPECT_EQ(V(Int64(0x0F00) | Int64(0x00F1)), 0x0FF1);
    EXPECT_EQ(V(Int64(1) << 31), int64_t{1} << 31);
    EXPECT_EQ(V(Int64(3) << 40), int64_t{3} << 40);
    EXPECT_EQ(V(Int64(int64_t{1} << 40) >> 8), int64_t{1} << 32);
    EXPECT_EQ(V(Int64(-256) >> 4), -16);  // the sign is copied in
    // Shift counts of 64 and more are undefined for native integers. Here a left shift has to
    // empty the value and a right shift has to leave nothing but copies of the sign.
    EXPECT_EQ(V(Int64(-1) << 64), 0);
    EXPECT_EQ(V(Int64(-8) >> 70), -1);
    Int64 y(5);
    // 5 becomes 20, then 21, and the right shift drops the lowest bit to give 10.
    y <<= 2;
    y |= Int64(1);
    y >>= 1;
    EXPECT_EQ(V(y), 10);
}

TEST(Int64Test, RandomArithmeticMatchesWideIntegers)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 rng(20261214);
    for (int i = 0; i < 200000; ++i) {
        // Mix full-range words with small values so that signs and carries vary.
        const int64_t a = static_cast<int64_t>(rng()) >> (rng() % 64);
        const int64_t b = static_cast<int64_t>(rng()) >> (rng() % 64);
        // Sums, differences and products of two 64-bit values fit in 128 bits, so these results
        // are exact. The casts below keep the low 64 bits, which is what wrapping arithmetic must
        // produce.
        const __int128 wa = a, wb = b;
        // ASSERT ends the test at the first mismatch, where EXPECT could report up to 200000 times
        // per line.
        ASSERT_EQ(V(Int64(a) + Int64(b)), static_cast<int64_t>(static_cast<uint64_t>(wa + wb)));
        ASSERT_EQ(V(Int64(a) - Int64(b)), static_cast<int64_t>(static_cast<uint64_t>(wa - wb)));
        ASSERT_EQ(V(Int64(a) * Int64(b)), static_cast<int64_t>(static_cast<uint64_t>(wa * wb)));
        ASSERT_EQ(Int64(a) < Int64(b), a < b);
        ASSERT_EQ(Int64(a).lower(Int64(b)), static_cast<uint64_t>(a) < static_cast<uint64_t>(b));
        // Small values make a zero divisor likely, and dividing the 128-bit integers by it would
        // be undefined. The division table above covers that case.
        if (b != 0) {
            const __int128 q = wa / wb;  // truncates toward zero
            ASSERT_EQ(V(Int64(a) / Int64(b)), static_cast<int64_t>(static_cast<uint64_t>(q)));
            ASSERT_EQ(V(Int64(a) % Int64(b)), static_cast<int64_t>(wa - q * wb));
        }
    }
}

// A base outside the usable range is pulled to its nearest end: 20 acts as 16, and 1 and -3 act as
// 2, so 5 is written as 101. Letters are upper case.
TEST(Int64Test, Ltoascii)
{
    struct Case {
        int64_t value;
        int base;
        const char* text;
    };
    const Case cases[] = {
        {255, 16, "FF"},
        {255, 20, "FF"},
        {5, 1, "101"},
        {5, -3, "101"},
        {0, 10, "0"},
        {0, 2, "0"},
        {1234567890, 10, "1234567890"},
        {std::numeric_limits<int64_t>::max(), 10, "9223372036854775807"},
        {std::numeric_limits<int64_t>::max(), 16, "7FFFFFFFFFFFFFFF"},
        {35, 8, "43"},
        // A negative value is written as its unsigned bits, never a hang.
        {-1, 16, "FFFFFFFFFFFFFFFF"},
    };
    for (const Case& c : cases) {
        // Base 2 needs up to 64 digits and a terminator, so callers must provide at least 65
        // characters.
        char buffer[80];
        // The number to convert is passed as an argument; the value of the object it is called on
        // plays no part.
        const Int64 any;
        EXPECT_EQ(any.ltoascii(Int64(c.value), buffer, c.base), buffer);
        EXPECT_STREQ(buffer, c.text) << c.value << " base " << c.base;
    }
    char wide[80];
    EXPECT_EQ(std::strlen(Int64().ltoascii(Int64(-1), wide, 2)), 64u);
}

// In contrast to ltoascii, a negative value gets a minus sign. The minimum is the critical case
// because negating it first would not make it positive; its text takes 20 characters plus the
// terminator.
TEST(Int64Test, Ltodec)
{
    char buffer[32];
    const Int64 any;
    EXPECT_EQ(any.ltodec(Int64(-1234), buffer), buffer);
    EXPECT_STREQ(buffer, "-1234");
    EXPECT_STREQ(any.ltodec(Int64(0), buffer), "0");
    EXPECT_STREQ(any.ltodec(Int64(std::numeric_limits<int64_t>::min()), buffer), "-9223372036854775808");
}

// log10 is the number of decimal digits minus one, with the sign ignored, and -1 stands for zero.
// The minimum is listed because its magnitude does not fit a signed 64-bit value.
TEST(Int64PlusTest, Log10AndPwr10)
{
    struct Case {
        int64_t value;
        int log;
    };
    const Case cases[] = {
        {0, -1},
        {1, 0},
        {9, 0},
        {-9, 0},
        {10, 1},
        {99, 1},
        {100, 2},
        {-100, 2},
        {999999999999999999, 17},
        {100000000000000000, 17},
        {1000000000000000000, 18},
        {std::numeric_limits<int64_t>::max(), 18},
        {std::numeric_limits<int64_t>::min(), 18},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Int64Plus(c.value).log10(), c.log) << c.value;
    }
    int64_t p = 1;
    // Tests both sides of each power: 1000 has log 3 and 999 has log 2. At i = 0 the lower
    // neighbour is 0, whose -1 fits the same formula.
    for (int i = 0; i <= 18; ++i) {
        EXPECT_EQ(V(Int64Plus::Pwr10(i)), p);
        EXPECT_EQ(Int64Plus(p).log10(), i);
        EXPECT_EQ(Int64Plus(p - 1).log10(), i - 1);
        // 10^19 exceeds the int64_t range, so p must not be multiplied after the last round.
        if (i < 18) {
            p *= 10;
        }
    }
    // Exponents outside 0 to 18 give 0 and not a wrapped power, so a caller has to check the range
    // before dividing by the result.
    EXPECT_EQ(V(Int64Plus::Pwr10(19)), 0);
    EXPECT_EQ(V(Int64Plus::Pwr10(-1)), 0);
}

// ScaleLeft appends up to n zeros, stops once the value has 17 digits and reports in n how many it
// appended. 12345 has 5 digits, so of 20 requested zeros it takes 12. A caller needs that count to
// adjust its decimals by the right amount.
TEST(Int64PlusTest, ScaleLeftAndScale10)
{
    struct Case {
        int64_t value;
        int n;
        int64_t scaled;
        int done;
    };
    const Case cases[] = {
        {12345, 20, 12345000000000000, 12},  // stops at 17 digits
        {-12345, 20, -12345000000000000, 12},
        {12345, 3, 12345000, 3},
        {1, 14, 100000000000000, 14},
        {0, 5, 0, 5},  // zero never reaches 17 digits
        {12345678901234567, 4, 12345678901234567, 0},
        {1234567890123456, 4, 12345678901234560, 1},
        {7, 0, 7, 0},
    };
    for (const Case& c : cases) {
        Int64Plus x(c.value);
        // ScaleLeft overwrites n with the count done, so the const table row is copied first.
        int n = c.n;
        x.ScaleLeft(n);
        EXPECT_EQ(V(x), c.scaled) << c.value;
        EXPECT_EQ(n, c.done) << c.value;
    }
    Int64Plus x(-42);
    // Scale10 multiplies by the given power of ten and reports no count; a power of 0 leaves the
    // value alone.
    x.Scale10(3);
    EXPECT_EQ(V(x), -42000);
    x.Scale10(0);
    EXPECT_EQ(V(x), -42000);
}

}  // namespace
