#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "install/CInstallMessages.h"
#include "platform/Cp1252.h"
#include "platform/StringTable.h"
#include "install/InstallFiles.h"
#include "install/InstallPaths.h"
#include "install/InstallText.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"

namespace {

using norvale::testing::MakeTestFolder;
using norvale::testing::PathExists;
using norvale::testing::WriteFileBytes;

TEST(InstallTextTest, FormatSize)
{
    struct Case {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        {1023, "1023 octets"},  {1536, "1.5 Ko"},       {1048575, "1023.9 Ko"},         {12478300, "11.9 Mo"},
        {3221225472, "3.0 Go"}, {1610612736, "1.5 Go"}, {10995116277760, "10240.0 Go"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSize(c.bytes, "Go", "Mo", "Ko", "octets"), c.text) << c.bytes;
}

TEST(InstallTextTest, CompareVersions)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
        int equal;
    } cases[] = {
        {"6.2.3", "6.10.0", -1, 1}, {"6.2.3", "6.2.3", 0, 2}, {"7.1.42", "7.1.41", 1, 2},
        {"7.1", "7.1.0", 0, 2},     {"8", "7.9.9", 1, 0},     {"", "0.0.0", 0, 2},
    };
    for (const Case& c : cases) {
        int equal = -1;
        const long d = CompareVersions(c.a, c.b, &equal);
        EXPECT_EQ((d > 0) - (d < 0), c.sign) << c.a << " " << c.b;
        EXPECT_EQ(equal, c.equal) << c.a << " " << c.b;
    }
    EXPECT_EQ(StripVersionWord("Version 7.1.41/F"), "7.1.41/F");
    EXPECT_EQ(StripVersionWord("7.1.41/F"), "7.1.41/F");
}

TEST(InstallTextTest, MonthYearTextInBothLanguages)
{
    CInstallMessages french, german;
    ASSERT_TRUE(french.Load('F'));
    ASSERT_TRUE(german.Load('D'));
    EXPECT_EQ(MonthYearText(1, french.Table()), "Janvier 2000");
    EXPECT_EQ(MonthYearText(13, french.Table()), "Janvier 2001");
    EXPECT_EQ(platform::Cp1252ToUtf8(MonthYearText(24, french.Table())), "Décembre 2001");
    EXPECT_EQ(MonthYearText(3, german.Table()), "M\xE4rz 2000");
    CInstallMessages english;
    ASSERT_TRUE(english.Load('E'));
    EXPECT_EQ(english.Text(30000), "octets");
}

// Every text the installer has in French it has in German too: a German
// installation never shows an empty message (a full disk during the copy).
TEST(InstallTextTest, BothLanguagesHaveTheSameNumbers)
{
    const auto numbers = [](char language) {
        std::set<std::string> found;
        std::ifstream file(platform::StringTable::PathFor("install", language));
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line[0] != '#')
                found.insert(line.substr(0, line.find('\t')));
        }
        return found;
    };
    const std::set<std::string> french = numbers('F');
    const std::set<std::string> german = numbers('D');
    ASSERT_FALSE(french.empty());
    for (const std::string& number : french)
        EXPECT_TRUE(german.count(number)) << number << " has no German text";
    for (const std::string& number : german)
        EXPECT_TRUE(french.count(number)) << number << " has no French text";
}

TEST(InstallTextTest, VariableTokensAndTextHelpers)
{
    EXPECT_EQ(FindVariableToken("a %X% b"), "%X%");
    EXPECT_EQ(FindVariableToken("50%"), "%");
    EXPECT_EQ(FindVariableToken("%% x"), "%%");
    EXPECT_FALSE(FindVariableToken("10 % off %x"));
    EXPECT_EQ(FindLastText("a/b/c", "/"), 3);
    EXPECT_EQ(FindLastText("abc", "x"), -1);
    std::string t = "a\\nb";
    ExpandLineBreaks(t);
    EXPECT_EQ(t, "a\nb");
    std::string q = "\"quoted\"";
    StripQuotes(q);
    EXPECT_EQ(q, "quoted");
    EXPECT_EQ(ParseLong("  -12x"), -12);
    EXPECT_EQ(ParseLong("99999999999999999999999"), ParseLong("999999999999999999999999999"));
}

TEST(InstallPathsTest, SeparatorsEitherWayWrittenAsSlash)
{
    EXPECT_EQ(AddBackslash("/a"), "/a/");
    EXPECT_EQ(AddBackslash("/a\\"), "/a\\");
    EXPECT_EQ(RemoveBackslash("/a/"), "/a");
    EXPECT_EQ(TrimBackslashes("\\a\\"), "a");
    EXPECT_EQ(JoinPath("/opt/", "\\bin\\"), "/opt/bin");
    EXPECT_EQ(FileNamePart("a\\b/c.txt"), "c.txt");
    EXPECT_EQ(FolderPart("a\\b/c.txt"), "a\\b");
    EXPECT_TRUE(HasDriveLetter("/x"));
    EXPECT_FALSE(HasDriveLetter("Programs/App"));
    std::string network = "\\\\server\\\\share";
    CollapseBackslashes(network);
    EXPECT_EQ(network, "\\\\server\\share");
    std::string doubled = "/opt//app//x";
    CollapseBackslashes(doubled);
    EXPECT_EQ(doubled, "/opt/app/x");
}

TEST(InstallFilesTest, TextLinesKeepTheirLastCharacter)
{
    const std::string folder = MakeTestFolder("lines");
    WriteFileBytes(folder + "/t.txt", "one\r\ntwo\nthree\xA0x\r\nlast");
    std::vector<std::string> lines{"before"};
    ASSERT_TRUE(ReadTextLines(folder + "/t.txt", lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"before", "one", "two", "three x", "last"}));
    EXPECT_FALSE(ReadTextLines(folder + "/none.txt", lines));
}

TEST(InstallFilesTest, DeleteTreeTakesHiddenFilesAndNeverFollowsALink)
{
    const std::string root = MakeTestFolder("tree");
    const std::string outside = MakeTestFolder("outside");
    WriteFileBytes(outside + "/keep.txt", "k");
    MakeTestFolder("tree/kill/sub");
    WriteFileBytes(root + "/kill/.hidden", "h");
    WriteFileBytes(root + "/kill/sub/f", "f");
    ASSERT_EQ(symlink(outside.c_str(), (root + "/kill/link").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), (root + "/linked").c_str()), 0);
    EXPECT_TRUE(DeleteTree(root + "/kill"));
    EXPECT_FALSE(PathExists(root + "/kill"));
    EXPECT_TRUE(PathExists(outside + "/keep.txt"));
    EXPECT_FALSE(DeleteTree(root + "/linked"));
    EXPECT_TRUE(PathExists(outside + "/keep.txt"));
}

TEST(InstallFilesTest, RemoveEmptyFoldersKeepsFoldersWithFiles)
{
    const std::string root = MakeTestFolder("prune");
    MakeTestFolder("prune/a/b/c");
    MakeTestFolder("prune/d");
    WriteFileBytes(root + "/d/file", "x");
    RemoveEmptyFolders(root);
    EXPECT_FALSE(PathExists(root + "/a"));
    EXPECT_TRUE(PathExists(root + "/d/file"));
    RemoveEmptyFolders(root + "/a");
    MakeTestFolder("prune2/e");
    RemoveEmptyFolders(norvale::testing::TestRoot() + "/prune2");
    EXPECT_FALSE(PathExists(norvale::testing::TestRoot() + "/prune2"));
}

TEST(InstallFilesTest, DeleteFilesLikeMatchesRegularFilesOnly)
{
    const std::string root = MakeTestFolder("pattern");
    for (const char* name : {"a.tmp", "b.tmp", ".c.tmp", "d.txt"})
        WriteFileBytes(root + "/" + name, "x");
    MakeTestFolder("pattern/e.tmp");
    DeleteFilesLike(root + "\\*.tmp");
    EXPECT_EQ(MatchingFiles(root, "*"), (std::vector<std::string>{"d.txt"}));
    EXPECT_TRUE(PathExists(root + "/.c.tmp"));
    EXPECT_TRUE(PathExists(root + "/e.tmp"));
    std::vector<std::string> all;
    ListFilesRecursive(root + "/", all);
    EXPECT_EQ(all, (std::vector<std::string>{root + "/.c.tmp", root + "/d.txt"}));
}

TEST(InstallFilesTest, FileTimesCompareAndCopy)
{
    const std::string root = MakeTestFolder("times");
    WriteFileBytes(root + "/a", "a");
    WriteFileBytes(root + "/b", "b");
    const struct timespec old[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (root + "/a").c_str(), old, 0), 0);
    EXPECT_EQ(CompareFileTimes(root + "/a", root + "/b"), -1);
    EXPECT_EQ(CompareFileTimes(root + "/b", root + "/a"), 1);
    EXPECT_EQ(CompareFileTimes(root + "/a", root + "/none"), -2);
    ASSERT_TRUE(CopyFileTimes(root + "/a", root + "/b"));
    EXPECT_EQ(CompareFileTimes(root + "/a", root + "/b"), 0);
}

TEST(InstallFilesTest, FolderSearchFindsTheFirstFolderHoldingEveryName)
{
    const std::string root = MakeTestFolder("search");
    for (int i = 0; i < 12; ++i)
        MakeTestFolder("search/a/" + std::to_string(100 + i));
    MakeTestFolder("search/b/app");
    WriteFileBytes(root + "/b/app/SALAIRES", "x");
    WriteFileBytes(root + "/b/app/kestrom.so", "x");
    ASSERT_EQ(symlink((root + "/b").c_str(), (root + "/a/0link").c_str()), 0);
    std::vector<std::string> shown;
    const std::string found = FindFolderWithFiles(root, {"salaires", "KESTROM.so"},
                                                  [&](const std::string& f) { shown.push_back(f); });
    EXPECT_EQ(found, root + "/b/app");
    EXPECT_EQ(shown.size(), 1u);  // 16 folders visited
    EXPECT_EQ(FindFolderWithFiles(root, {"none"}, {}), "");
}

TEST(InstallFilesTest, FreeSpaceInKilobytes)
{
    EXPECT_EQ(KilobytesFree(8ull * 1024 * 1024 * 1024), 8388608);
    EXPECT_EQ(KilobytesFree(std::nullopt), -1);
    EXPECT_GE(GetFreeDiskKB(norvale::testing::TestRoot()), 0);
    EXPECT_EQ(GetFreeDiskKB("/no/such/place"), -1);
}

}  // namespace
