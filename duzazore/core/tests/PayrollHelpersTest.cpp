/*
 * Exercises the payroll helpers in two groups. The first are plain string functions: random
 * idents, pipe-separated lists, the AVS check digit, replacing, finding typed text and postal
 * codes, mostly driven by tables of cases. The second look up the backup folder and the compare
 * program, which depend on a settings file and on registry values. Those tests share that stored
 * state through a fixture that wipes it before and after each test, and within a test the order of
 * the writes matters.
 */
#include "duzazore/core/PayrollHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "kestrom/CommonData.h"
#include "kestrom/RegistryStrings.h"
#include "platform/Registry.h"
#include "testsupport/TestRoot.h"

namespace {

TEST(MakeRandomIdent, EightCharactersOfTheAlphabetAndDigitsOneToSeven)
{
    std::set<std::string> seen;
    std::set<char> chars;
    // 2000 idents of 8 characters give 16,000 draws, enough to expect every common character at
    // least once. The lower-case "previous" would fail the range check if the old content were
    // kept.
    for (int i = 0; i < 2000; ++i) {
        std::string id = "previous";
        MakeRandomIdent(id);
        ASSERT_EQ(id.size(), 8u);
        for (char c : id) {
            ASSERT_TRUE((c >= 'A' && c <= 'Z') || (c >= '1' && c <= '7')) << id;
            chars.insert(c);
        }
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 2000u);
    // Every letter and the digits 1 to 6 come up; 7 needs r = 32,767 only.
    for (char c = 'A'; c <= 'Z'; ++c)
        EXPECT_TRUE(chars.count(c)) << c;
    for (char c = '1'; c <= '6'; ++c)
        EXPECT_TRUE(chars.count(c)) << c;
}

TEST(PipeField, GetField)
{
    // Fields count from 0. The result tells whether the field exists, not whether it has text:
    // "a||c" at 1 returns 1 with an empty field, while "a|b|c" at 3 returns 0. An empty list still
    // has one empty field. The "junk" shows that the output is cleared on failure.
    struct Case {
        const char* list;
        int n;
        int result;
        const char* field;
    } cases[] = {
        {"a|b|c", 0, 1, "a"}, {"a|b|c", 1, 1, "b"}, {"a|b|c", 2, 1, "c"}, {"a|b|c", 3, 0, ""},
        {"", 0, 1, ""},       {"", 1, 0, ""},       {"a||c", 1, 1, ""},   {"|x|", 2, 1, ""},
        {"a", 1, 0, ""},      {"a|b", -1, 0, ""},
    };
    for (const Case& c : cases) {
        std::string out = "junk";
        EXPECT_EQ(GetPipeField(out, c.list, c.n), c.result) << c.list << " " << c.n;
        EXPECT_EQ(out, c.field) << c.list << " " << c.n;
    }
}

TEST(PipeField, SetField)
{
    // Writing past the end adds the missing separators: "a|b" at 3 becomes "a|b||v", with field 2
    // left empty. A negative index changes nothing, so it is not read back below.
    struct Case {
        const char* list;
        int n;
        const char* value;
        const char* result;
    } cases[] = {
        {"a|b", 3, "v", "a|b||v"}, {"a|b|c", 1, "X", "a|X|c"}, {"a|b|c", 0, "", "|b|c"}, {"", 0, "v", "v"},
        {"", 1, "v", "|v"},        {"a|b", 2, "c", "a|b|c"},   {"a|b", -1, "v", "a|b"},
    };
    for (const Case& c : cases) {
        std::string list = c.list;
        SetPipeField(c.value, list, c.n);
        EXPECT_EQ(list, c.result) << c.list << " " << c.n;
        std::string back;
        if (c.n >= 0) {
            EXPECT_EQ(GetPipeField(back, list, c.n), 1);
            EXPECT_EQ(back, c.value);
        }
    }
}

TEST(CheckAvsDigit, EanThirteenCheck)
{
    // The first twelve digits are weighted 1 and 3 in turn: 33 + 3 * 30 = 123, and 7 brings that
    // to the next multiple of 10.
    EXPECT_EQ(CheckAvsDigit("7561234567897"), 1);
    EXPECT_EQ(CheckAvsDigit("7561234567890"), 0);
    EXPECT_EQ(CheckAvsDigit("7561234567898"), 0);
    // A number without the 756 prefix passes too, since only the check digit counts.
    EXPECT_EQ(CheckAvsDigit("4006381333931"), 1);
    EXPECT_EQ(CheckAvsDigit(""), 0);
    EXPECT_EQ(CheckAvsDigit("756.1234.5678.97"), 0);  // digits only: KeepDigits first
    std::string avs = "756.1234.5678.97";
    KeepDigits(avs);
    EXPECT_EQ(avs, "7561234567897");
    EXPECT_EQ(CheckAvsDigit(avs), 1);
}

TEST(ReplaceAllText, OnePassFromTheLeft)
{
    // Inserted text is not searched again, otherwise "a" to "aa" would never end. Matches do not
    // overlap, so "aaaa" holds two "aa". An empty search text changes nothing.
    struct Case {
        const char* text;
        const char* find;
        const char* with;
        const char* result;
    } cases[] = {
        {"aaa", "a", "aa", "aaaaaa"}, {"abcabc", "bc", "", "aa"}, {"abc", "", "x", "abc"},
        {"aaaa", "aa", "a", "aa"},    {"", "a", "b", ""},         {"x%1y%1", "%1", "%1%1", "x%1%1y%1%1"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ReplaceAllText(text, c.find, c.with);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(FindInsertedText, WhatWasJustTyped)
{
    // Start and end are offsets in the new text, the end being one past the insertion: "abc" to
    // "abXc" gives 2 and 3. The common beginning is matched first, so the letter added to "aa" is
    // reported at 2 rather than 0. Inside an open quote the offsets are still set but the text
    // stays empty.
    struct Case {
        const char* oldText;
        const char* newText;
        const char* out;
        int start;
        int end;
    } cases[] = {
        {"abc", "abXc", "X", 2, 3},
        {"abc", "Xabc", "X", 0, 1},
        {"abc", "abcXY", "XY", 3, 5},
        {"", "SOMME", "SOMME", 0, 5},
        {"aa", "aaa", "a", 2, 3},
        {"\"ab", "\"abX", "", 3, 4},             // inside an open quote
        {"\"ab\" + ", "\"ab\" + X", "X", 7, 8},  // after a closed quote
        {"abc", "aXc", "", 1, 1},                // a replacement: the last changed character is missed
        {"abc", "abc", "", 3, 3},
    };
    for (const Case& c : cases) {
        std::string out = "junk";
        int start = -1, end = -1;
        FindInsertedText(c.oldText, c.newText, out, start, end);
        EXPECT_EQ(out, c.out) << c.oldText << " -> " << c.newText;
        EXPECT_EQ(start, c.start) << c.oldText << " -> " << c.newText;
        EXPECT_EQ(end, c.end) << c.oldText << " -> " << c.newText;
    }
}

TEST(IsValidPostalCode, SwissFourDigits)
{
    for (const char* ok : {"", "1000", "9999", "8001"})
        EXPECT_EQ(IsValidPostalCode(ok), 1) << ok;
    // "1O00" contains the letter O, not a zero.
    for (const char* bad : {"0999", "100", "10000", "1O00", " 100", "12a4"})
        EXPECT_EQ(IsValidPostalCode(bad), 0) << bad;
}

// The settings file and registry values live below NORVALE_ROOT; each test
// starts without them.
class PayrollSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // Removing a file that does not exist is no error, so this also works before the first write.
    // Deleting the Norvale key takes the Setup values of both programs used below with it.
    static void Clear()
    {
        std::filesystem::remove(CommonAppDataPath(kPayrollSettingsFile).str());
        platform::Registry::DeleteTree(platform::RegRoot::LocalMachine, "Software\\Norvale");
    }
};

TEST_F(PayrollSettingsTest, BackupFolderFromSettingThenRegistry)
{
    EXPECT_EQ(GetBackupFolder(), "");

    // The string lists root, key, value name, an empty field and the data, separated by commas.
    ProcessRegistryString("HKLM,Software\\Norvale\\Tobrin Facturation\\Setup,BackupDir,,d:\\save");
    EXPECT_EQ(GetBackupFolder(), "d:\\save\\");

    SetCommonValue("BackupDir", "/srv/copies");
    EXPECT_EQ(GetBackupFolder(), "/srv/copies/");  // the setting comes first
    // A folder that already ends in a separator gets no second one.
    SetCommonValue("BackupDir", "/srv/other/");
    EXPECT_EQ(GetBackupFolder(), "/srv/other/");
}

TEST_F(PayrollSettingsTest, SetBackupFolderAppendsABackslash)
{
    // The file holds what other programs reading it expect; the folder reads
    // back with the separator of its own path.
    const struct {
        const char* folder;
        const char* stored;
        const char* read;
    } cases[] = {
        {"/home/u/save", "/home/u/save\\", "/home/u/save/"},
        {"/home/u/save/", "/home/u/save/", "/home/u/save/"},
        {"d:\\save", "d:\\save\\", "d:\\save\\"},
        {"d:\\save\\", "d:\\save\\", "d:\\save\\"},
        {"save", "save\\", "save/"},
    };
    // The cases run on the same store, so each call must also replace the folder left by the
    // previous one.
    for (const auto& c : cases) {
        SetBackupFolder(c.folder);
        EXPECT_EQ(GetCommonValue("BackupDir"), c.stored) << c.folder;
        EXPECT_EQ(GetBackupFolder(), c.read) << c.folder;
    }

    // Empty is stored as a lone backslash, which reads back empty and hides
    // the registry value.
    ProcessRegistryString("HKLM,Software\\Norvale\\Tobrin Facturation\\Setup,BackupDir,,/reg");
    SetBackupFolder("");
    EXPECT_EQ(GetCommonValue("BackupDir"), "\\");
    EXPECT_EQ(GetBackupFolder(), "");
    // A null pointer is treated like an empty folder.
    SetBackupFolder(nullptr);
    EXPECT_EQ(GetBackupFolder(), "");
    SetCommonValue("BackupDir", "/");  // as older versions stored it
    EXPECT_EQ(GetBackupFolder(), "");

    // The file holds one line per key.
    SetBackupFolder("");
    std::ifstream in(CommonAppDataPath(kPayrollSettingsFile).str());
    std::string line, all;
    while (std::getline(in, line)) {
        // Dropping the carriage return makes the comparison independent of the line ending in the
        // file.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        all += line + "|";
    }
    EXPECT_EQ(all, "BackupDir: \\|");
}

TEST_F(PayrollSettingsTest, CompareProgramIsAnExecutableFile)
{
    std::string out = "junk";
    EXPECT_EQ(FindCompareProgram(out), 0);
    EXPECT_EQ(out, "");

    const std::string dir = norvale::testing::MakeTestFolder("compare");
    const std::string program = dir + "/cmp tool";
    std::ofstream(program) << "#!/bin/sh\n";
    // The value has quotes and blanks around the path; both must be gone from the result, while
    // the blank inside "cmp tool" stays.
    ProcessRegistryString(
        ("HKLM,Software\\Norvale\\Tobrin Rozizuze\\Setup,CompareProgram,,\"  " + program + " \"").c_str());
    EXPECT_EQ(FindCompareProgram(out), 0);  // not executable
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    EXPECT_EQ(FindCompareProgram(out), 1);
    EXPECT_EQ(out, program);

    // Folders normally carry execute permission as well, so testing that bit alone would accept
    // this one.
    ProcessRegistryString(("HKLM,Software\\Norvale\\Tobrin Rozizuze\\Setup,CompareProgram,," + dir).c_str());
    EXPECT_EQ(FindCompareProgram(out), 0);  // a folder is no program

    // A bare name is looked up in the PATH, never in the current folder.
    const char* oldPath = std::getenv("PATH");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedPath = oldPath ? oldPath : "";
    // The leading colon makes an empty entry, which conventionally means the current folder, and
    // "relative" depends on it too. The program must be found through the absolute entry after
    // them.
    setenv("PATH", (":relative:" + dir).c_str(), 1);
    ProcessRegistryString("HKLM,Software\\Norvale\\Tobrin Rozizuze\\Setup,CompareProgram,,cmp tool");
    EXPECT_EQ(FindCompareProgram(out), 1);
    EXPECT_EQ(out, program);
    ProcessRegistryString("HKLM,Software\\Norvale\\Tobrin Rozizuze\\Setup,CompareProgram,,no-such-tool");
    EXPECT_EQ(FindCompareProgram(out), 0);
    // The checks above are EXPECT, which do not leave the test, so a failure still gets here and
    // later tests see the old PATH.
    setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
