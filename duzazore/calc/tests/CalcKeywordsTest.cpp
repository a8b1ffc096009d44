/*
 * Checks how keywords are recognised in the text of a calculation and how month and weekday names
 * are read from tabbed lists. Keyword texts come from the active string table, so the fixture's
 * SetUp has to load the French one first. The matching functions take the position by reference: a
 * match moves it behind the keyword, and FindKeywordAt and MatchKeywordText leave it alone
 * otherwise.
 */
#include "duzazore/calc/CalcKeywords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "duzazore/calc/tests/CalcTestItems.h"
#include "platform/StringTable.h"

namespace {

using calctest::W;

// TearDown in the base class resets the language state, which matters here because one test puts
// its own table in place of the French one.
class CalcKeywordsTest : public calctest::CalcItems { };

TEST_F(CalcKeywordsTest, FindsTheLongestKeyword)
{
    struct Case {
        const char* text;
        size_t start;
        int code;
        size_t end;
    } cases[] = {
        {"minute(", 0, kKwMinute, 6},
        {"MIN(", 0, kKwMin, 3},
        {"MINU", 0, kKwMin, 3},  // MINUTE does not fit in the text
        {"a<=b", 1, kKwLessEqual, 3},
        {"a<b", 1, kKwLess, 2},
        {"x<>y", 1, kKwNotEqual, 3},
        {"année(", 0, kKwAnnee, 5},  // accents and case folded
        {"C%(1;2)", 0, kKwCPercent, 2},
        {"10 %", 3, kKwPercent, 4},
        {"SINONSOUMIS(", 0, kKwSiNonSoumis, 11},
        {"TOTTRIMESTRE", 0, kKwTotTrimestre, 12},
        {"xyz", 0, 0, 0},
        {"MIN", 5, 0, 5},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        size_t pos = c.start;
        EXPECT_EQ(FindKeywordAt(W(c.text), pos), c.code) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
    // Among equally long forms the lowest code wins.
    auto table = std::make_shared<platform::StringTable>();
    table->Parse("50060\tXY\n50052\txy\n50053\tXYZ\n");
    CLangState::Instance().SetActive(table);
    size_t pos = 0;
    // XYZ is longer but fails at the W. XY and xy both match with two characters since case is
    // folded, and 50052 wins though it stands second in the table.
    EXPECT_EQ(FindKeywordAt("XYW", pos), kKwMin);
    EXPECT_EQ(pos, 2u);
}

// The keywords are French words in every language table: a calculation
// typed in German compiles to the same tokens.
TEST_F(CalcKeywordsTest, GermanTableHasTheSameKeywords)
{
    platform::StringTable german;
    ASSERT_TRUE(german.Load("salaires", 'D'));
    for (int code = 1; code <= kCalcMaxKeywordCode; ++code) {
        const int id = kCalcKeywordStringBase + code;
        EXPECT_EQ(german.Get(id), LangString(id)) << code;
        // Codes without a text are gaps in the numbering, and IsCalcKeywordCode has to be false
        // for just those.
        EXPECT_EQ(IsCalcKeywordCode(code), !german.Get(id).empty()) << code;
    }
}

TEST_F(CalcKeywordsTest, MatchesOneKeywordText)
{
    size_t pos = 2;
    EXPECT_TRUE(MatchKeywordText("1+si(", pos, "SI"));
    EXPECT_EQ(pos, 4u);
    pos = 0;
    EXPECT_FALSE(MatchKeywordText("S", pos, "SI"));
    EXPECT_FALSE(MatchKeywordText("SI", pos, ""));
    EXPECT_EQ(pos, 0u);
    pos = 3;
    EXPECT_FALSE(MatchKeywordText("SI", pos, "SI"));
}

TEST_F(CalcKeywordsTest, MatchesWordBoundedKeywords)
{
    // end leaves out blanks behind the keyword but includes those before or inside it: "SI " ends
    // at 2, "  si (" at 4 and "N ON;" at 4.
    struct Case {
        const char* text;
        const char* keyword;
        bool match;
        size_t end;
    } cases[] = {
        {"SI(", "SI", true, 2},        {"  si (", "SI", true, 4},
        {"SIMPLE", "SI", false, 0},    {"SI x", "SI", false, 0},  // what follows after blanks is no delimiter
        {"SI", "SI", true, 2},         {"SI ", "SI", true, 2},
        {"N ON;", "NON", true, 4},  // blanks skipped inside
        {"Élève+1", "ELEVE", true, 5}, {"SI(", "", false, 0},
        {"SI(", "  ", false, 0},
    };
    for (const Case& c : cases) {
        size_t pos = 0;
        EXPECT_EQ(MatchKeywordAt(W(c.text), pos, W(c.keyword)), c.match) << c.text;
        if (c.match) {
            EXPECT_EQ(pos, c.end) << c.text;
        }
    }
}

TEST_F(CalcKeywordsTest, Delimiters)
{
    for (char c : std::string("\n\r !$%&()*+,-./:;<=>?@[]{}"))
        EXPECT_TRUE(IsCalcDelimiter(c)) << c;
    for (char c : std::string("aZ09_\"#'\\^|~\t"))
        EXPECT_FALSE(IsCalcDelimiter(c)) << c;
}

TEST_F(CalcKeywordsTest, LoadsTabbedNames)
{
    struct Case {
        // n counts from first, so the element read is n - first: month 12 with first 1 is the
        // twelfth name, weekday 6 with first 0 the seventh. An n outside first to last gives an
        // empty name.
        int baseId, n, first, last, language;
        const char* name;
    } cases[] = {
        {50300, 1, 1, 12, 0, "janvier"},
        {50300, 12, 1, 12, 0, "décembre"},
        {50300, 3, 1, 12, 1, "März"},
        {50300, 8, 1, 12, 2, "August"},
        {50300, 2, 1, 12, 3, "febbraio"},
        {50300, 2, 1, 12, 9, "février"},  // other languages: the current one
        {50310, 0, 0, 6, 0, "lundi"},
        {50310, 6, 0, 6, 1, "Sonntag"},
        {50300, 13, 1, 12, 0, ""},
        {50300, 0, 1, 12, 0, ""},
        {50300, 13, 1, 20, 0, ""},  // past the last element of the list
    };
    for (const Case& c : cases) {
        std::string out = "old";
        LoadTabbedName(c.baseId, c.n, c.first, c.last, c.language, out);
        EXPECT_EQ(out, W(c.name)) << c.baseId << " " << c.n << " " << c.language;
    }
}

}  // namespace
