/*
 * Checks text copies that change case or drop accents, the character tables that go with them, and
 * wildcard matching with its pattern checks. Text is in a single-byte code, written as hex escapes
 * where it leaves ASCII, so one byte is one character. The matching tests go from a single pattern
 * with its detailed result codes to lists of patterns with folding flags. The pattern checks at
 * the end use a separate set of negative error codes.
 */
#include "gralm32/TextFold.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lets one call test any of the copy functions, which share a signature. The text must stay below
// 64 characters to fit the buffer, and the copy must write its own terminator, because the
// returned string is built up to it. The default n of -1 means no limit.
std::string Copy(char* (*copy)(char*, const char*, int), const char* src, int n = -1)
{
    char out[64];
    copy(out, src, n);
    return out;
}

TEST(TextFoldTest, FoldingCopies)
{
    EXPECT_EQ(Copy(strcpyminmajnoaccent, "\xC9l\xE8ve"), "ELEVE");  // Élève
    // The literal is split because C and O follow the escape: C is a hex digit and would be read
    // as part of \xC9.
    EXPECT_EQ(Copy(strcpymajmin, "\xC9"
                                 "COLE"),
              "\xE9"
              "cole");  // ÉCOLE -> école
    EXPECT_EQ(Copy(strcpyminmaj, "\xE9t\xE9 \xE0 l'\xEEle"), "\xC9T\xC9 \xC0 L'\xCELE");
    EXPECT_EQ(Copy(strcpynoaccent, "\xC7\xE0 et l\xE0"), "Ca et la");
    EXPECT_EQ(Copy(strcopy, "abc\tdef"), "abc\tdef");
    // A control code ends every folding copy; line feed and carriage return stay.
    for (auto copy : {strcpyminmaj, strcpymajmin, strcpyminmajnoaccent, strcpynoaccent}) {
        // Compared with the copy of the shortened text, so the check holds for all four foldings
        // without spelling out each result.
        EXPECT_EQ(Copy(copy, "ab\tcd"), Copy(copy, "ab"));
        EXPECT_EQ(Copy(copy, "a\x01z"), Copy(copy, "a"));
        EXPECT_EQ(Copy(copy, "a\r\nb").size(), 4u);
        // The limit counts characters without the terminator, and 0 copies nothing; it does not
        // mean unlimited.
        EXPECT_EQ(Copy(copy, "abcdef", 3).size(), 3u);
        EXPECT_EQ(Copy(copy, "abcdef", 0), "");
    }
    EXPECT_EQ(Copy(strcopy, "abcdef", 2), "ab");
}

// Each row gives one code and its image in the four tables. Tab maps to 0 in all of them, the
// value of a string terminator, which fits the copies ending at a control code. The last column is
// tested separately because it is not the third one upper-cased: 0xF8 keeps its form without
// accents but becomes O in the combined table.
TEST(TextFoldTest, TablesCharacterByCharacter)
{
    struct Case {
        unsigned char in, upper, lower, noAccent, upperNoAccent;
    } cases[] = {
        {'a', 'A', 'a', 'a', 'A'},      {'Z', 'Z', 'z', 'Z', 'Z'},
        {'5', '5', '5', '5', '5'},      {0x09, 0, 0, 0, 0},
        {0x0A, 0x0A, 0x0A, 0x0A, 0x0A}, {0x0D, 0x0D, 0x0D, 0x0D, 0x0D},
        {0x8A, 0x8A, 0x8A, 0x8A, 0x8A},  // Š stays (below 192)
        {0xC0, 0xC0, 0xE0, 'A', 'A'},    // À
        {0xC6, 0xC6, 0xE6, 0xC6, 0xC6},  // Æ
        {0xC9, 0xC9, 0xE9, 'E', 'E'},    // É
        {0xD0, 0xD0, 0xD0, 'D', 'D'},    // Ð
        {0xD7, 0xD7, 0xD7, 0xD7, 0xD7},  // ×
        {0xD8, 0xD8, 0xD8, 'O', 'O'},    // Ø
        {0xDF, 0xDF, 0xDF, 0xDF, 0xDF},  // ß
        {0xE6, 0xE6, 0xE6, 0xE6, 0xE6},  // æ
        {0xE9, 0xC9, 0xE9, 'e', 'E'},    // é
        {0xF0, 0xD0, 0xD0, 'd', 'D'},    // ð: the lower-case table turns it into Ð
        {0xF7, 0xF7, 0xF7, 0xF7, 0xF7},  // ÷
        {0xF8, 0xD8, 0xD8, 0xF8, 'O'},   // ø
        {0xFD, 0xDD, 0xFD, 'y', 'Y'},    // ý
        {0xFE, 0xFE, 0xFE, 0xFE, 0xFE},  // þ
        {0xFF, 'Y', 'y', 'y', 'Y'},      // ÿ
    };
    for (const Case& c : cases) {
        const char in = static_cast<char>(c.in);
        SCOPED_TRACE(static_cast<int>(c.in));
        // char may be signed, so the results are compared as unsigned codes; otherwise 0xC9 would
        // come back as -55.
        EXPECT_EQ(static_cast<unsigned char>(mminmaj(in)), c.upper);
        EXPECT_EQ(static_cast<unsigned char>(mmajmin(in)), c.lower);
        EXPECT_EQ(static_cast<unsigned char>(noaccent(in)), c.noAccent);
        EXPECT_EQ(static_cast<unsigned char>(minmajnoaccent(in)), c.upperNoAccent);
    }
}

// The result says how the match ended: 1 for a match, 2 when text is left over, 3 when the text
// runs out first, 4 when a set rejects the character, 5 for a differing literal and 6 for a
// malformed set. A star that finds no fitting tail also reports 3, as in a*c against abbbd. A
// range may be written backwards, and an unclosed set gives 6 even if the character was already
// found in it.
TEST(TextFoldTest, WildcardMatcheResults)
{
    struct Case {
        const char* pattern;
        const char* text;
        int result;
    } cases[] = {
        {"a*", "a", 1},
        {"a?", "a", 3},
        {"ab", "abc", 2},
        {"[]", "x", 6},
        {"[!a]", "a", 4},
        {"abc", "abd", 5},
        {"*", "", 1},
        {"", "", 1},
        {"*", "anything", 1},
        {"a*c", "abbbc", 1},
        {"a*c", "abbbd", 3},
        {"*.sal", "x.sal", 1},
        {"?b", "ab", 1},
        {"*?", "", 3},
        {"[a-c]x", "bx", 1},
        {"[c-a]x", "bx", 1},
        {"[a-c]", "d", 4},
        {"[!a-c]", "d", 1},
        {"[^a]", "b", 1},
        {"[a-", "a", 6},
        {"[a-]", "b", 6},
        {"[ab", "c", 6},
        {"[ab", "a", 6},
        {"[\\]]", "]", 1},
        {"[\\-]", "-", 1},
        {"*[0-9]", "ab7", 1},
        {"*[0-9]", "abc", 3},
        {"a*[]", "ab", 6},
        {"a\\b", "a\\b", 1},         // no escape outside sets
        {"[\xC0-\xFF]", "\xE9", 1},  // high codes compare as signed: 0xC0..0xFF is a range
        // 0xE9 lies below 'a' as a signed code: the range runs from it up to 'a'
        {"[a-\xE9]", "Z", 1},
        {"[a-\xE9]", "b", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wildcardmatche(c.pattern, c.text), c.result) << c.pattern << " / " << c.text;
    }
}

// Patterns are separated by a bar and one match is enough. Empty entries are skipped, so a list of
// bars does not match even an empty text, although a single empty pattern does in wildcardmatche.
// Flag 0x100 ignores case, 0x200 ignores accents, and 0x300 does both.
TEST(TextFoldTest, WildcardMatchLists)
{
    EXPECT_EQ(wildcardmatch("xyz|ab*", "abc", 0), 1);
    EXPECT_EQ(wildcardmatch("||", "abc", 0), 0);
    EXPECT_EQ(wildcardmatch("||", "", 0), 0);
    EXPECT_EQ(wildcardmatch("", "abc", 0), 0);
    EXPECT_EQ(wildcardmatch("|abc|", "abc", 0), 1);
    EXPECT_EQ(wildcardmatch("\xC9T\xC9", "ete", 0x300), 1);  // ÉTÉ
    EXPECT_EQ(wildcardmatch("\xC9T\xC9", "ete", 0), 0);
    EXPECT_EQ(wildcardmatch("\xC9T\xC9", "\xE9t\xE9", 0x100), 1);  // upper case keeps accents
    EXPECT_EQ(wildcardmatch("\xC9T\xC9", "ete", 0x100), 0);
    EXPECT_EQ(wildcardmatch("\xE9t\xE9", "ete", 0x200), 1);  // accents dropped, case kept
    EXPECT_EQ(wildcardmatch("\xE9t\xE9", "ETE", 0x200), 0);
    // A list longer than the copy limit is cut, not overrun.
    std::string longList(40000, 'x');
    longList += "|abc";
    EXPECT_EQ(wildcardmatch(longList.c_str(), "abc", 0), 0);
}

// The error tells what is wrong with a set: -1 for a backslash at the end, -2 for a range without
// an upper end, -3 for a missing bracket and -4 for an empty set. A backslash at the end of a
// range counts as -1, not -2.
TEST(TextFoldTest, PatternChecks)
{
    struct Case {
        const char* pattern;
        int valid, error;
    } cases[] = {
        {"ab[c", 0, -3},   {"[a-]", 0, -2},  {"[a-", 0, -2},    {"[]", 0, -4},   {"[!]", 0, -4},
        {"[ab\\", 0, -1},  {"[a-\\", 0, -1}, {"[", 0, -3},      {"[a-z", 0, -3}, {"*.[ch]", 1, 0},
        {"a[\\]]b", 1, 0}, {"plain", 1, 0},  {"[a-z]?*", 1, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a valid pattern passes only if the function
        // really writes 0.
        int error = 99;
        EXPECT_EQ(is_valid_pattern(c.pattern, error), c.valid) << c.pattern;
        EXPECT_EQ(error, c.error) << c.pattern;
    }
    EXPECT_EQ(is_pattern("abc"), 0);
    EXPECT_EQ(is_pattern("a*"), 1);
    EXPECT_EQ(is_pattern("a?"), 1);
    // An opening bracket is enough here; whether the set is well formed is left to
    // is_valid_pattern.
    EXPECT_EQ(is_pattern("[a"), 1);
}

}  // namespace
