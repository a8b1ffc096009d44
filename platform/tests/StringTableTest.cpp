#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"

namespace {

TEST(StringTableTest, ParsesEntriesEscapesAndComments)
{
    platform::StringTable table;
    table.Parse("# comment line\r\n"
                "101\tKESTROM-1.4\r\n"
                "40005\tImpossible de cr\xC3\xA9"
                "er le fichier %1.\n"
                "61000\tLigne 1\\r\\nLigne 2\\tx\\\\y\n"
                "2001\tHKLM,\"Software\\Norvale\\Tobrin Rozizuze\\Setup\"\n"
                "\n"
                "abc\tnot a number\n"
                "77 no tab\n"
                "99999999999\ttoo large a number\n"
                "5\t\n");
    EXPECT_EQ(table.Get(101), "KESTROM-1.4");
    EXPECT_EQ(table.Get(40005), "Impossible de cr\xE9"
                                "er le fichier %1.");  // Windows-1252
    EXPECT_EQ(table.Get(61000), "Ligne 1\r\nLigne 2\tx\\y");
    EXPECT_EQ(table.Get(2001), "HKLM,\"Software\\Norvale\\Tobrin Rozizuze\\Setup\"");
    EXPECT_TRUE(table.Has(5));
    EXPECT_EQ(table.Get(5), "");
    EXPECT_FALSE(table.Has(77));
    EXPECT_EQ(table.Get(12345), "");
    EXPECT_EQ(table.Size(), 5u);
}

class StringTableFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = platform::ProgramFolder() + "/resources/zz_test_deliverable";
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    void Write(char letter, const std::string& content)
    {
        std::ofstream(m_dir + "/strings-" + letter + ".txt", std::ios::binary) << content;
    }
    std::string m_dir;
};

TEST_F(StringTableFileTest, LoadsByDeliverableAndLanguageWithVersionCheck)
{
    Write('F', "101\tV-1\n1\tOui\n");
    Write('D', "101\tV-1\n1\tJa\n");
    Write('I', "101\tV-0\n1\tS\xC3\xAC\n");
    const std::string version = "V-1";

    platform::StringTable table;
    ASSERT_TRUE(table.Load("zz_test_deliverable", 'f', &version));
    EXPECT_EQ(table.Language(), 'F');
    EXPECT_EQ(table.Get(1), "Oui");

    ASSERT_TRUE(table.Load("zz_test_deliverable", 'D', &version));
    EXPECT_EQ(table.Get(1), "Ja");

    // Another version, or a missing file, is refused and the table stays as it was.
    EXPECT_FALSE(table.Load("zz_test_deliverable", 'I', &version));
    EXPECT_FALSE(table.Load("zz_test_deliverable", 'E', &version));
    EXPECT_EQ(table.Language(), 'D');
    EXPECT_EQ(table.Get(1), "Ja");

    // Without a version to expect, any table is taken.
    ASSERT_TRUE(table.Load("zz_test_deliverable", 'I'));
    EXPECT_EQ(table.Get(1), "S\xEC");
}

}  // namespace
