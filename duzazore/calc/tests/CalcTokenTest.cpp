#include "duzazore/calc/CalcToken.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Kw(int code)
{
    return std::string{kCalcKeywordByte, static_cast<char>(code)};
}
std::string Ref(const char* ident9)
{
    return std::string(1, kCalcRefByte) + ident9;
}

TEST(CalcTokenTest, TokenSizes)
{
    struct Case {
        std::string text;
        int size;
    } cases[] = {
        {"", 0},
        {"a", 1},
        {Kw(kKwMin), 2},
        {Ref("ABCDEFGH1"), 10},
        {std::string{kCalcOldRefByte, 6, 20}, 3},
        {std::string(1, kCalcKeywordByte), -1},
        {Ref("ABCD"), -1},
        {std::string{kCalcOldRefByte, 6}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcTokenSize(c.text.c_str()), c.size) << c.text.size();
}

TEST(CalcTokenTest, SkipBlanksAndComments)
{
    const std::string text =
        " \t\r\n\xA0" + Kw(kKwComment) + "SI(\n  " + Kw(kKwComment) + "x\n" + Kw(kKwComment) + "end";
    const char* p = text.c_str();
    SkipCalcBlanks(p);
    EXPECT_EQ(*p, '\0') << "a comment runs to the end of the string";

    const std::string text2 = "  " + Kw(kKwComment) + "a\n\tx";
    p = text2.c_str();
    SkipCalcBlanks(p);
    EXPECT_EQ(*p, 'x');
}

TEST(CalcTokenTest, NextTokenConsumesOnlyWhenAsked)
{
    const std::string text = " " + Kw(kKwSeparator) + " " + Kw(kKwClose) + "b";
    const char* p = text.c_str();
    EXPECT_EQ(NextCalcToken(p, kKwClose), kKwSeparator);
    EXPECT_EQ(*p, kCalcKeywordByte) << "not consumed: another code was expected";
    EXPECT_EQ(NextCalcToken(p, 0), kKwSeparator);
    EXPECT_EQ(NextCalcToken(p, kKwClose), kKwClose);
    EXPECT_EQ(NextCalcToken(p, 0), 0) << "a character is no keyword token";
    EXPECT_EQ(*p, 'b');

    const std::string cut(1, kCalcKeywordByte);
    p = cut.c_str();
    EXPECT_EQ(NextCalcToken(p, 0), 0);
    EXPECT_EQ(p, cut.c_str()) << "a cut token is not stepped over";
}

TEST(CalcTokenTest, KeywordSearchesStepOverWholeTokens)
{
    // The identifier bytes of a reference and the numbers of an old reference
    // may look like keyword tokens; they must not be taken for them.
    const std::string hidden =
        Ref(std::string{kCalcKeywordByte, char(kKwTotEmployes), 'A', 'B', 'C', 'D', 'E', 'F', '1'}.c_str()) +
        std::string{kCalcOldRefByte, kCalcKeywordByte, char(kKwTotAnnee)};
    EXPECT_EQ(CalcUsesTotEmployes(hidden), -1);
    EXPECT_EQ(CalcPeriodTotalKind(hidden), 0);

    EXPECT_EQ(CalcUsesTotEmployes(""), 0);
    EXPECT_EQ(CalcUsesTotEmployes("1+2"), -1);
    EXPECT_EQ(CalcUsesTotEmployes("a" + Kw(kKwTotEmployes) + Kw(kKwOpen)), 1);

    EXPECT_EQ(CalcPeriodTotalKind(Kw(kKwTotTrimestre) + Kw(kKwTotAnnee)), 2);
    EXPECT_EQ(CalcPeriodTotalKind("x" + Kw(kKwTotAnnee) + Kw(kKwTotTrimestre)), 1);
    EXPECT_EQ(CalcPeriodTotalKind(""), 0);

    EXPECT_TRUE(CalcHasKeyword("1" + Kw(kKwCumul), kKwCumul));
    EXPECT_FALSE(CalcHasKeyword("1" + Kw(kKwCumul) + std::string(1, kCalcRefByte) + "AB", kKwSi));
}

TEST(CalcTokenTest, KeywordTable)
{
    int count = 0;
    for (int code = 0; code <= kCalcMaxKeywordCode; ++code)
        count += IsCalcKeywordCode(code);
    EXPECT_EQ(count, 109);
    EXPECT_FALSE(IsCalcKeywordCode(0));
    EXPECT_FALSE(IsCalcKeywordCode(135));
    EXPECT_TRUE(IsCalcKeywordCode(kKwTantQue));
    EXPECT_TRUE(IsCalcFilterKeyword(kKwSiRubSoumise));
    EXPECT_FALSE(IsCalcFilterKeyword(kKwSi));
}

}  // namespace
