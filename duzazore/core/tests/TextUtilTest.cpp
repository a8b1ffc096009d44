/*
 * Pins down the general text helpers: case folding, byte order, replacing, escaping, sorted lines,
 * file names and line splitting, and the texts looked up by number, such as day names and database
 * errors. Most tests call plain functions on literals written as Windows-1252 bytes. The lookups
 * depend on the active string table in the shared CLangState, so their fixture installs a small
 * table for each test and resets the state afterwards.
 */
#include "duzazore/core/TextUtil.h"

#include <gtest/gtest.h>

#include <memory>

#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubValue.h"
#include "platform/StringTable.h"

namespace {

TEST(TextUtilTest, AsciiCaseAndByteOrder)
{
    EXPECT_EQ(AsciiUpper(std::string("az\xE9Z09")), "AZ\xE9Z09");  // the accent stays
    EXPECT_EQ(CompareBytes("", ""), 0);
    EXPECT_EQ(CompareBytes("AB", "AB"), 0);
    // The result is exactly -1, 0 or 1, and a text sorts before a longer one that starts with it.
    EXPECT_EQ(CompareBytes("AB", "ABC"), -1);
    EXPECT_EQ(CompareBytes("B", "ABC"), 1);
    EXPECT_EQ(CompareBytes("\xE9", "Z"), 1);  // bytes compare unsigned
}

TEST(TextUtilTest, CodeNames)
{
    EXPECT_EQ(NameOfCode(2, {{1, "one"}, {2, "two"}}), "two (2)");
    // A code missing from the list still shows its number.
    EXPECT_EQ(NameOfCode(5, {{1, "one"}}), "unknown (5)");
    EXPECT_EQ(CDataBlock::ReadResultName(CDataBlock::kResultInherited), "inherited or no value object (3)");
    EXPECT_EQ(CDataBlock::ReadResultName(-1), "invalid (-1)");
    EXPECT_EQ(CRubValue::CalcOutcomeName(-2), "failed after evaluating (-2)");
}

TEST(TextUtilTest, SubstituteArg)
{
    std::string s = "Fichier %1 : %2 (%1)";
    SubstituteArg(s, "a%2", 1);  // the inserted value is not scanned again
    EXPECT_EQ(s, "Fichier a%2 : %2 (a%2)");
    // Each call scans the whole text, so the %2 brought in by the first argument is filled here as
    // well: "a%2" becomes "aX".
    SubstituteArg(s, "X", 2);
    EXPECT_EQ(s, "Fichier aX : X (aX)");
    std::string t = "100%";
    SubstituteArg(t, "v", 1);
    EXPECT_EQ(t, "100%");
}

TEST(TextUtilTest, Replacing)
{
    std::string s = "aaa";
    StringReplaceAll(s, "a", "aa");
    EXPECT_EQ(s, "aaaaaa");
    s = "";
    // An empty search text matches only an empty string; the next call leaves "x" alone.
    StringReplaceAll(s, "", "x");
    EXPECT_EQ(s, "x");
    StringReplaceAll(s, "", "y");
    EXPECT_EQ(s, "x");
    // The first two calls leave four line feeds between a and b. One pass over the pairs would
    // make two of them, so the replacing has to repeat until one is left.
    s = "a\r\n\r\n\r\n \nb";
    ReplaceUntilGone(s, "\r\n", "\n");
    ReplaceUntilGone(s, " \n", "\n");
    ReplaceUntilGone(s, "\n\n", "\n");
    EXPECT_EQ(s, "a\nb");
    s = "ab";
    ReplaceUntilGone(s, "a", "aa");  // would never end: done in one pass
    EXPECT_EQ(s, "aab");
    EXPECT_EQ(LeftExceptLast("abcdef", 2), "abcd");
    EXPECT_EQ(LeftExceptLast("ab", 5), "");
    // An escaped carriage return disappears, just as EscapeChar gives nothing for one.
    EXPECT_EQ(UnescapeText("a\\nb\\r\\tc\\\\"), "a\nb\tc\\");
    // "\n" goes first, so the n after an escaped backslash still makes a line feed.
    EXPECT_EQ(UnescapeText("\\\\n"), "\\\n");
    EXPECT_EQ(EscapeChar('\\'), "\\\\");
    EXPECT_EQ(EscapeChar('\n'), "\\n");
    EXPECT_EQ(EscapeChar('\r'), "");
    EXPECT_EQ(EscapeChar('\t'), "\\t");
    EXPECT_EQ(EscapeChar(';'), ";");
}

TEST(TextUtilTest, InsertSortedLineAndCopies)
{
    std::string lines;
    // An entry is stored as key, vertical tab and line. The two entries with key b end up as 0
    // before 2, although 2 was added first.
    InsertSortedLine(lines, "2\r\n", "b");
    InsertSortedLine(lines, "1\r\n", "a");
    InsertSortedLine(lines, "3\r\n", "c");
    InsertSortedLine(lines, "4\r\n", "\xE9");  // é sorts after the ASCII letters
    InsertSortedLine(lines, "0\r\n", "b");
    EXPECT_EQ(lines, "a\v1\r\nb\v0\r\nb\v2\r\nc\v3\r\n\xE9\v4\r\n");

    char buf[4];
    // The size includes the terminating zero, so three characters fit.
    CopyStringMax(buf, "abcdef", sizeof(buf));
    EXPECT_STREQ(buf, "abc");
    CopyStringMax(buf, "x", sizeof(buf));
    EXPECT_STREQ(buf, "x");

    std::string s = "\xE9t\xE9 \xE0";
    StringToUpper(s);
    EXPECT_EQ(s, "\xC9T\xC9 \xC0");
    StringToLower(s);
    EXPECT_EQ(s, "\xE9t\xE9 \xE0");
    StringToUpperNoAccent(s);
    EXPECT_EQ(s, "ETE A");
    EXPECT_EQ(ToUpperNoAccent('\xE7'), 'C');
    // Control codes stay as they are.
    std::string controls = "a\tb\x01"
                           "c";
    StringToUpper(controls);
    EXPECT_EQ(controls, "A\tB\x01"
                        "C");
    StringToLower(controls);
    EXPECT_EQ(controls, "a\tb\x01"
                        "c");
    StringToUpperNoAccent(controls);
    EXPECT_EQ(controls, "A\tB\x01"
                        "C");

    std::string secret = "Mot de passe \xE9";
    const std::string original = secret;
    // Scrambling changes the string in place and returns a copy of the result. Applying it twice
    // restores the text, and no zero byte may appear, as one would cut the result short when used
    // as a C string.
    const std::string copy = ScrambleString(secret);
    EXPECT_EQ(copy, secret);
    EXPECT_NE(secret, original);
    EXPECT_EQ(secret.find('\0'), std::string::npos);
    ScrambleString(secret);
    EXPECT_EQ(secret, original);
}

TEST(TextUtilTest, Paths)
{
    EXPECT_EQ(ChangeExtension("a\\b.sal", ".sal6"), "a\\b.sal6");
    EXPECT_EQ(ChangeExtension("a\\b.sal", "sal6"), "a\\b.sal6");
    // The dot in the folder name does not start an extension, so one is added at the end.
    EXPECT_EQ(ChangeExtension("dir.x/name", "txt"), "dir.x/name.txt");
    // The file's path serves as a folder, and the new file inside takes its base name: x.sal leads
    // to x.sal\x.DB0.
    EXPECT_EQ(MakeNestedPath("C:\\d\\x.sal", ".DB0"), "C:\\d\\x.sal\\x.DB0");
    EXPECT_EQ(MakeNestedPath("/d/x", "DB0"), "/d/x/x.DB0");
    std::string out = "untouched";
    // The part between the two dots of the file name is dropped, here 2000. With a single dot the
    // call returns 0 and leaves the output alone; the dot in the folder "d.e" does not count.
    EXPECT_EQ(MakeNestedPathFromDotted("C:\\d\\x.2000.sal", ".DB0", out), 1);
    EXPECT_EQ(out, "C:\\d\\x.sal\\x.DB0");
    out = "untouched";
    EXPECT_EQ(MakeNestedPathFromDotted("C:\\d.e\\x.sal", ".DB0", out), 0);
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(FindFileNamePart("a/b\\c.txt"), 4u);
    EXPECT_EQ(FindFileNamePart("c.txt"), 0u);

    struct Case {
        const char* name;
        int delta;
        const char* result;
    } cases[] = {
        {"SALAIRE9", 0, "SALAIR10"}, {"Copie 09", 0, "Copie 10"},
        {"x99", 0, "x100"},          {"Doc", 0, "Doc1"},
        {"Doc7", 0, "Doc8"},         {"Doc04", 0, "Doc05"},
        {"Doc004", 0, "Doc5"},       {"Doc5", 3, "Doc8"},
        {"Doc5", -9, "Doc0"},        {"Salaires du personnel 9", 0, "Salaires du personnel 10"},
        {"ABCDEFGH", 0, "ABCDEFG1"}, {"99999999", 0, "100000000"},
    };
    // A delta of 0 means one step up, and the number stops at 0 when going down. An 8-character
    // name stays at 8 by giving up a letter, as SALAIRE9 becomes SALAIR10, but 99999999 has none
    // to give and grows. Two digits keep their leading zero (04 to 05), three do not (004 to 5).
    for (const Case& c : cases)
        EXPECT_EQ(IncrementTrailingNumber(c.name, c.delta), c.result) << c.name;
    EXPECT_EQ(IncrementFileName("/home/u/Salaires 2024.sal6"), "/home/u/Salaires 2025.sal6");
    EXPECT_EQ(IncrementFileName("C:\\v1.0\\Copie"), "C:\\v1.0\\Copie1");

    const char* text = "one\r\ntwo\n\nthree\r";
    std::string line;
    std::vector<std::string> lines;
    // Each call moves the pointer past one line. CR LF, LF and a lone CR all end a line, and the
    // final CR does not open another, empty one.
    while (ReadTextLine(text, line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "three"}));

    const std::string folder = GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
}

class TextUtilStringsTest : public ::testing::Test {
protected:
    void SetUp() override { Use(""); }
    void TearDown() override { CLangState::Instance().Reset(); }
    // The extra lines come after the standard ones, so an entry repeated there replaces the first:
    // "6\tD" switches the names from French to German.
    void Use(const std::string& extra)
    {
        auto table = std::make_shared<platform::StringTable>();
        table->Parse(
            "6\tF\n"
            "1217\t%s, le %d. %s %d %02d:%02d:%02d\n"
            "41034\tErreur avec le logiciel\n"
            "46000\tErreur avec le module GRALM.DLL !\n"
            "46105\tFichier introuvable\n"
            "50300\tjanvier\tf\xC3\xA9vrier\tmars\tavril\tmai\tjuin\tjuillet\tao\xC3\xBBt\tseptembre\toctobre\t"
            "novembre\td\xC3\xA9"
            "cembre\n"
            "50301\tJanuar\tFebruar\tM\xC3\xA4rz\tApril\tMai\tJuni\tJuli\tAugust\tSeptember\tOktober\tNovember\t"
            "Dezember\n"
            "50310\tlundi\tmardi\tmercredi\tjeudi\tvendredi\tsamedi\tdimanche\n"
            "50311\tMontag\tDienstag\tMittwoch\tDonnerstag\tFreitag\tSamstag\tSonntag\n" +
            extra);
        CLangState::Instance().SetActive(table);
    }
};

TEST_F(TextUtilStringsTest, NamesAndErrorTexts)
{
    // Day 1 is Sunday although the table's list starts with Monday, so the index has to wrap to
    // the last name.
    EXPECT_EQ(GetDayName(1), "dimanche");
    EXPECT_EQ(GetDayName(2), "lundi");
    EXPECT_EQ(GetDayName(7), "samedi");
    EXPECT_EQ(GetDayName(0), "");
    EXPECT_EQ(GetMonthName(2), "f\xE9vrier");
    EXPECT_EQ(GetMonthName(12), "d\xE9"
                                "cembre");
    EXPECT_EQ(GetMonthName(13), "");
    // Code 105 finds its own text at 46105. 106 has no entry and falls back to the general text at
    // 46000, while a low code such as 5 gets the one at 41034.
    EXPECT_EQ(GetDatabaseErrorText(105), "Fichier introuvable");
    EXPECT_EQ(GetDatabaseErrorText(106), "Erreur avec le module GRALM.DLL !");
    EXPECT_EQ(GetDatabaseErrorText(5), "Erreur avec le logiciel");

    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 3;
    // -1 lets mktime work out daylight saving itself, so the hour comes back unchanged in any time
    // zone.
    t.tm_isdst = -1;
    const std::time_t time = std::mktime(&t);
    EXPECT_EQ(FormatDateTimeLong(1217, time), "mardi, le 5. mars 2024 09:07:03");

    Use("6\tD\n");
    EXPECT_EQ(GetDayName(2), "Montag");
    EXPECT_EQ(GetMonthName(3), "M\xE4rz");
}

TEST_F(TextUtilStringsTest, PatternTextIsNeverAFormatString)
{
    // Texts and numbers are taken from separate queues: the second %s gets the month, and the two
    // number fields get day 1 and year 2024. Unsupported specifiers are copied as they stand and
    // use up no argument.
    Use("1217\t%s %n %p %s %d %99999d %02d%%\n");
    std::tm t{};
    t.tm_year = 124;
    t.tm_mday = 1;
    t.tm_isdst = -1;
    EXPECT_EQ(FormatDateTimeLong(1217, std::mktime(&t)), "lundi %n %p janvier 1 %99999d 2024%");
}

TEST(TextUtilTest, SplittingKeepsEmptyPiecesButNotAFinalLineFeed)
{
    using Pieces = std::vector<std::string>;
    // An empty text is one empty piece for SplitAt but no line at all for SplitLines.
    EXPECT_EQ(SplitAt("", '|'), Pieces{""});
    EXPECT_EQ(SplitAt("a||b|", '|'), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(SplitLines(""), Pieces{});
    // Only the line feed separates lines, so a carriage return stays at the end of its piece.
    EXPECT_EQ(SplitLines("a\r\n\nb"), (Pieces{"a\r", "", "b"}));
    EXPECT_EQ(SplitLines("a\n\n"), (Pieces{"a", ""}));
}

}  // namespace
