#include "duzazore/core/AvsNameCode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int Code(const std::string& surname)
{
    int code = -1;
    ComputeAvsNameCode(surname.c_str(), &code);
    return code;
}

TEST(AvsNameCodeTest, UmlautAndVowelPlusEGiveTheSameCode)
{
    // Texts are Windows-1252: 0xFC is u with diaeresis, 0xE4 a, 0xF6 o.
    EXPECT_EQ(Code("M\xFCller"), 671);  // MULL
    EXPECT_EQ(Code("Mueller"), 671);
    EXPECT_EQ(Code("M\xE4"
                   "der"),
              626);  // MAD
    EXPECT_EQ(Code("Maeder"), 626);
    EXPECT_EQ(Code("Sch\xF6ni"), 831);  // SCHON
    EXPECT_EQ(Code("Schoeni"), 831);
}

TEST(AvsNameCodeTest, SurnameWithoutLettersGivesTheDefault)
{
    EXPECT_EQ(Code(""), kAvsNameCodeDefault);
    EXPECT_EQ(Code("12 - '"), 975);
    EXPECT_EQ(Code("Yersin"), 975);  // no entry begins with Y
    EXPECT_EQ(Code("Xavier"), 975);
    int code = 0;
    ComputeAvsNameCode(nullptr, &code);
    EXPECT_EQ(code, 975);
}

TEST(AvsNameCodeTest, LastEntryReachedInAlphabeticalOrder)
{
    struct Case {
        const char* surname;
        int code;
    } cases[] = {
        {"Aaron", 100},     // A
        {"Baumann", 144},   // BAUM, not the BAUMB that follows
        {"Bauer", 143},     // BAUE: the E is the entry's own letter here
        {"de Pury", 282},   // DEP, blanks dropped
        {"Schmid", 821},    // SCHMID
        {"Schmidt", 822},   // SCHMIDA sorts before SCHMIDT
        {"Suter", 798},     // SUT: the SCH block after SV does not take it
        {"Stocker", 861},   // STO
        {"Zysset", 999},    // ZY, the last entry
        {"p\xE9rez", 707},  // PER, accents dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(Code(c.surname), c.code) << c.surname;
}

TEST(AvsNameCodeTest, SecondEAfterVowelIsKept)
{
    // Only one E is passed over, and only when a letter follows it.
    int skip = 0;
    EXPECT_EQ(NextNameChar("MUE", 2, &skip, 571), 'E');
    EXPECT_EQ(skip, 0);
    EXPECT_EQ(NextNameChar("MUELLER", 2, &skip, 571), 'L');
    EXPECT_EQ(skip, 1);
    EXPECT_EQ(NextNameChar("MUELLER", 4, &skip, 571), 'E');
    EXPECT_EQ(NextNameChar("MUELLER", 9, &skip, 571), '\0');
}

}  // namespace
