#include "duzazore/calc/CalcFilter.h"

#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/tests/CalcTestItems.h"

using calctest::W;

namespace {

class CalcFilterTest : public calctest::CalcItems {
protected:
    void SetUp() override
    {
        CalcItems::SetUp();
        AddBase(5, "BASEAVS1", "AVS|AHV");
        AddBase(6, "BASEAC11", "AC|ALV");
        AddItem(7, "SALAIRE1", 2, "AVS");  // an allowance is no base, whatever its name
    }
};

TEST_F(CalcFilterTest, CompilesWords)
{
    struct Case {
        const char* source;
        const char* compiled;
        // Counted in Windows-1252 bytes, since W converts the source first: "@Déd:" with its
        // quotes ends at 7, where UTF-8 would make it 8. Text after the closing quote, such as ")"
        // or ";1", is left unread.
        size_t end;  // position after the closing quote
    } cases[] = {
        {"\"AVS\"", "\"=BASEAVS1\"", 5},
        {"\"avs&!ac\")", "\"=BASEAVS1&!=BASEAC11\"", 9},
        {"\"AHV|ALV\"", "\"=BASEAVS1|=BASEAC11\"", 9},  // the codes of every language
        {"\"2.1|10.1|14.\"", "\"-1|-9|-17\"", 14},
        {"\"!RARURA:raison UN&RARURA:Non déclaré\"", "\"!#RAISON01&#00000000\"", 38},
        {"\"@Déd:\"", "\"=0\"", 7},
        {"\"@déd\"", "\"=0\"", 6},
        {"\"@E.Déd:\";1", "\"=1\"", 9},
    };
    for (const Case& c : cases) {
        size_t pos = 0;
        std::string out;
        int error = 99;
        EXPECT_EQ(CompileCalcFilter(&reasons, &table, W(c.source), pos, out, error), 1) << c.source;
        EXPECT_EQ(out, c.compiled) << c.source;
        EXPECT_EQ(pos, c.end) << c.source;
        EXPECT_EQ(error, -1) << c.source;
    }
}

TEST_F(CalcFilterTest, RefusesWords)
{
    struct Case {
        const char* source;
        // Position of the error. In "AVS&AC|AHV" the opening quote is 0 and AVS fills 1 to 3, so
        // the second operator stands at 7. An unknown word is reported behind its last letter (XYZ
        // gives 4), an unknown reason or a wrong @ prefix at the start of its term (1).
        int error;
    } cases[] = {
        {"\"AVS&AC|AHV\"", 7},  // '&' and '|' mixed
        {"\"AVS|AC&AHV\"", 7},
        {"\"XYZ\"", 4},       // names nothing
        {"\"\"", 1},          // empty
        {"\"AVS & AC\"", 4},  // a blank ends a term
        {"\"AVS", 4},         // no closing quote
        {"\"@Ind:\"", 1},     // not a deduction prefix
        {"\"RARURA:inconnue\"", 1},
        {"AVS", 0},  // no opening quote
    };
    for (const Case& c : cases) {
        size_t pos = 0;
        std::string out;
        int error = 99;
        EXPECT_EQ(CompileCalcFilter(&reasons, &table, W(c.source), pos, out, error), 0) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
    // Without a document, RARURA: is no term of its own.
    size_t pos = 0;
    std::string out;
    int error = 99;
    EXPECT_EQ(CompileCalcFilter(nullptr, &table, "\"RARURA:Raison un\"", pos, out, error), 0);
}

TEST_F(CalcFilterTest, DecompilesToWords)
{
    struct Case {
        const char* compiled;
        const char* words;
    } cases[] = {
        {"\"=BASEAVS1&!=BASEAC11\"", "\"AVS&!AC\""},
        {"  \"-1|-9|-22\"", "\"2.1|10.1|10.1\""},
        {"\"#RAISON02|!#00000000|#ABSENT00\"",
         "\"RARURA:Raison deux|!RARURA:non déclaré|RARURA:non déclaré\""},
        {"\"=0\"", "\"@Déd:\""},
        {"\"=1\"", "\"@E.Déd:\""},
        {"\"=SALAIRE1&=INCONNU1\"", "\"&\""},  // no base there: nothing to show
        {"\"#RAI", "\"RARURA:non déclaré\""},  // cut short
        {"\"-99\"", "\"\""},
    };
    for (const Case& c : cases) {
        const std::string tokens = c.compiled;
        size_t pos = 0;
        std::string out;
        DecompileCalcFilter(&reasons, &table, tokens, pos, out);
        EXPECT_EQ(out, W(c.words)) << c.compiled;
        EXPECT_EQ(pos, tokens.size()) << c.compiled;
    }
}

TEST_F(CalcFilterTest, ParsesCompiledFilters)
{
    struct Case {
        const char* compiled;
        int result;
        const char* inclusions;
        const char* exclusions;
        int mode;
    } cases[] = {
        {" \"=BASEAVS1&!=BASEAC11\"  ;", 0, "BASEAVS1|", "BASEAC11|", kCalcFilterAll},
        {"\"-1|#RAISON01|!-9\"", 0, "-1|#RAISON01|", "-9|", kCalcFilterAny},
        {"\"=0\"", 0, "", "", kCalcFilterDeductions},
        {"\"=1\"", 0, "", "", kCalcFilterEmployerDeductions},
        {"\"\"", 1, "", "", kCalcFilterAll},
        {"\"=SALAIRE1\"", 1, "", "", kCalcFilterAll},  // not a base
        {"\"=INCONNU1\"", 1, "", "", kCalcFilterAll},
        {"\"X1\"", 1, "", "", kCalcFilterAll},
        {"\"-1", 1, "-1|", "", kCalcFilterAll},  // cut short: no closing quote
        {"AVS", 1, "", "", -7},
        {"", 1, "", "", -7},
    };
    for (const Case& c : cases) {
        const std::string tokens = c.compiled;
        const char* p = tokens.c_str();
        std::string inclusions, exclusions;
        // -7 is no mode and tells two kinds of refusal apart: without an opening quote mode is
        // left untouched, while after one it becomes kCalcFilterAll even when no term is valid.
        int mode = -7;
        EXPECT_EQ(ParseCalcFilter(&table, p, inclusions, exclusions, mode), c.result) << c.compiled;
        // After a refusal only the result and the mode are compared; the lists and p promise
        // nothing there. The condition also keeps the empty row away from tokens.back(), which
        // needs at least one character.
        if (c.result == 0) {
            EXPECT_EQ(inclusions, c.inclusions) << c.compiled;
            EXPECT_EQ(exclusions, c.exclusions) << c.compiled;
            EXPECT_EQ(*p, tokens.back() == ';' ? ';' : '\0') << c.compiled;
        }
        EXPECT_EQ(mode, c.mode) << c.compiled;
    }
    // Terms are appended to what the lists hold.
    const std::string tokens = "\"=BASEAVS1\"";
    const char* p = tokens.c_str();
    std::string inclusions = "BASEAC11|", exclusions;
    int mode = 0;
    ASSERT_EQ(ParseCalcFilter(&table, p, inclusions, exclusions, mode), 0);
    EXPECT_EQ(inclusions, "BASEAC11|BASEAVS1|");
}

TEST(CalcFilterMatchTest, MatchesItems)
{
    // raison counts from 1 into this list, and the code before the blank is compared with the
    // term: 2 meets #RAISON02, 3 lies past the end. 0 is an undeclared reason and meets #00000000.
    const CalcReasonList reasons{"RAISON01 un", "RAISON02 deux"};
    struct Case {
        const char* determinantFor;
        // -1 means no box. The '-' that opens a term is a mark, not a sign: "-5|" is met by point
        // 5, and "-1|" is not met by point -1.
        int point;
        int raison;
        const char* inclusions;
        const char* exclusions;
        int mode;
        int match;
    } cases[] = {
        {"|A|B|", -1, 0, "A|B|", "", kCalcFilterAll, 1},
        {"|A|", -1, 0, "A|B|", "", kCalcFilterAll, 0},
        {"|A|", -1, 0, "B|A|", "", kCalcFilterAny, 1},
        {"|C|", -1, 0, "A|B|", "", kCalcFilterAny, 0},
        // All terms: no inclusion, one exclusion term.
        {"|A|", -1, 0, "", "B|", kCalcFilterAll, 1},
        {"|B|", -1, 0, "", "B|", kCalcFilterAll, 0},
        // Any term: one exclusion term that does not hold is enough.
        {"|B|", -1, 0, "A|", "C|", kCalcFilterAny, 1},
        {"|B|", -1, 0, "A|", "B|", kCalcFilterAny, 0},
        // A filter without terms matches nothing.
        {"|A|", -1, 0, "", "", kCalcFilterAll, 0},
        {"|A|", -1, 0, "", "", kCalcFilterAny, 0},
        // Certificate boxes; 22 and 23 count as 9 and 10 once a box term is met.
        {"", 5, 0, "-5|", "", kCalcFilterAll, 1},
        {"", 22, 0, "-9|", "", kCalcFilterAll, 1},
        {"", 23, 0, "-10|", "", kCalcFilterAll, 1},
        {"", 22, 0, "-22|", "", kCalcFilterAll, 0},
        {"", -1, 0, "-1|", "", kCalcFilterAll, 0},
        // Salary reasons.
        {"", -1, 0, "#00000000|", "", kCalcFilterAll, 1},
        {"", -1, 2, "#RAISON02|", "", kCalcFilterAll, 1},
        {"", -1, 1, "#RAISON02|", "", kCalcFilterAll, 0},
        {"", -1, 3, "#RAISON02|", "", kCalcFilterAll, 0},  // no such reason
        {"", -1, 2, "", "#RAISON02|", kCalcFilterAll, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchCalcFilter(c.determinantFor, c.point, c.raison, &reasons, c.inclusions, c.exclusions,
                                  c.mode),
                  c.match)
            << c.determinantFor << " " << c.point << " " << c.inclusions << " / " << c.exclusions;
    }
    EXPECT_EQ(MatchCalcFilter("", -1, 1, nullptr, "#RAISON01|", "", kCalcFilterAll), 0);
}

}  // namespace
