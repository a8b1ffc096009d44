/*
 * Checks that a calculation finds a keyword in its tokens by code or by string number, and does
 * not mistake bytes inside a reference for one.
 */
#include "duzazore/calc/CCalcul.h"

#include <gtest/gtest.h>

#include "duzazore/calc/tests/CalcTestItems.h"

namespace {

using calctest::Kw;

TEST(CCalculKeywordTest, UsesKeywordByCodeOrStringNumber)
{
    CCalcul calc;
    EXPECT_FALSE(calc.UsesKeyword(kKwTotEmployes));
    calc.SetText("1+" + Kw(kKwTotEmployes) + Kw(kKwOpen) + "2" + Kw(kKwClose));
    EXPECT_TRUE(calc.UsesKeyword(kKwTotEmployes));
    EXPECT_TRUE(calc.UsesKeyword(kCalcKeywordStringBase + kKwTotEmployes));
    EXPECT_TRUE(calc.UsesKeyword(kKwOpen));
    EXPECT_FALSE(calc.UsesKeyword(kKwTotAnnee));
    // Inside a reference the same bytes are no keyword.
    calc.SetText(calctest::Ref(std::string{kCalcKeywordByte, char(kKwTotAnnee)} + "ABCDEF", 1));
    EXPECT_FALSE(calc.UsesKeyword(kKwTotAnnee));
}

}  // namespace
