/*
 * Checks the functions that take a registry entry as one comma-separated text (root, key, value
 * name, type, value) and run it against the registry stores. Splitting is tested first, because
 * the number of fields a text yields decides whether the later calls act or give up. Entries
 * written with ProcessRegistryString are then looked at through the reading calls and directly
 * through Registry, so the stored form and the returned result are checked apart. The registry
 * tests share the stores, which the fixture deletes before each test.
 */
#include "kestrom/RegistryStrings.h"

#include <gtest/gtest.h>

#include "kestrom/CFieldArray.h"

namespace {

using platform::Registry;
using platform::RegRoot;

TEST(FieldArrayTest, SplittingQuotingAndTrimming)
{
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    } cases[] = {
        {"HKLM, Software\\X , Path", {"HKLM", "Software\\X", "Path"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},                  // no empty field after a closing comma
        {"a,b, ", {"a", "b", ""}},             // but one after a comma and a blank
        {"x,\"a, b\",y", {"x", "a, b", "y"}},  // the comma inside quotes does not split
        {"'x', ' y '", {"x", " y "}},          // blanks inside quotes stay
        {"\"it's\"", {"it's"}},                // both kinds: only the double quotes go
        {"'say \"hi\"'", {"say \"hi\""}},
        {"a,\"open, to the end", {"a", "open, to the end"}},
        {"\t tabbed \t", {"tabbed"}},
        {"", {}},
        {",", {""}},
        {"HKCR,\"TobrinBackupType\", \"EditFlags\" , \"hex\" , \"00000100\"",
         {"HKCR", "TobrinBackupType", "EditFlags", "hex", "00000100"}},
    };
    for (const auto& c : cases) {
        const CFieldArray fields(c.text, ",");
        // The cast picks the vector inside the field array, so one comparison covers the number,
        // order and text of the fields.
        EXPECT_EQ(static_cast<const std::vector<std::string>&>(fields), c.fields) << c.text;
        EXPECT_EQ(fields.GetSize(), static_cast<int>(c.fields.size()));
    }
}

class RegistryStringsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Entries left by an earlier test would upset the checks for absent keys and exact name
        // lists. The result of the removal is ignored, as a store that does not exist yet is no
        // error here.
        for (RegRoot r :
             {RegRoot::LocalMachine, RegRoot::ClassesRoot, RegRoot::CurrentUser, RegRoot::Users}) {
            std::remove(Registry::StorePath(r).c_str());
        }
    }
};

TEST_F(RegistryStringsTest, RootNamesAreExact)
{
    EXPECT_EQ(GetRootKey("HKLM"), RegRoot::LocalMachine);
    EXPECT_EQ(GetRootKey("HKCR"), RegRoot::ClassesRoot);
    EXPECT_EQ(GetRootKey("HKCU"), RegRoot::CurrentUser);
    EXPECT_EQ(GetRootKey("HKU"), RegRoot::Users);
    for (const char* bad : {"hklm", "HKEY_LOCAL_MACHINE", "HKLM ", "", "HK"})
        EXPECT_FALSE(GetRootKey(bad)) << bad;
    EXPECT_FALSE(GetRootKey(nullptr));
}

TEST_F(RegistryStringsTest, WriteAndRead)
{
    ProcessRegistryString("HKLM, Software\\X , Path , , C:\\Prog");
    CDllString out("before");
    EXPECT_EQ(GetRegistryKey("HKLM, Software\\X , Path", out), 1);
    EXPECT_EQ(out, "C:\\Prog");
    // The stored data holds the closing zero byte: 7 characters and the zero make 8. The length
    // must be given, or the expected string would end before the zero.
    EXPECT_EQ(Registry::GetValue(RegRoot::LocalMachine, "Software\\X", "Path")->data,
              std::string("C:\\Prog\0", 8));

    // A known text shows which failures touch the output: a bad root, too few fields or a missing
    // key leave it alone, while a key that opens without the value clears it.
    out = CDllString("keep");
    EXPECT_EQ(GetRegistryKey("hklm, Software\\X , Path", out), 0);  // root names are case-sensitive
    EXPECT_EQ(out, "keep");
    EXPECT_EQ(GetRegistryKey("HKLM,Software\\X", out), 0);  // too few fields
    EXPECT_EQ(out, "keep");
    EXPECT_EQ(GetRegistryKey("HKLM,Software\\Missing,Path", out), 0);  // missing key
    EXPECT_EQ(out, "keep");
    EXPECT_EQ(GetRegistryKey("HKLM,Software\\X,Other", out), 0);  // missing value empties out
    EXPECT_EQ(out, "");

    // Empty name and type: the key's default value as a string.
    ProcessRegistryString("HKCU,Software\\X,,,Hello");
    EXPECT_EQ(GetRegistryKey("HKCU,Software\\X,\"\"", out), 1);  // a closing comma alone gives no field
    EXPECT_EQ(out, "Hello");
    EXPECT_EQ(Registry::GetString(RegRoot::CurrentUser, "Software\\X", ""), "Hello");

    ProcessRegistryString("HKCU,Software\\X,List,,\"a, b\"");
    EXPECT_EQ(Registry::GetString(RegRoot::CurrentUser, "Software\\X", "List"), "a, b");

    // Too few fields or an unknown root write nothing.
    ProcessRegistryString("HKCU,Software\\Y,Name,");
    ProcessRegistryString("HKXX,Software\\Y,Name,,v");
    // The first text gives just three fields, since its closing comma adds none, so not even the
    // key is created.
    EXPECT_FALSE(Registry::KeyExists(RegRoot::CurrentUser, "Software\\Y"));

    // A value too long for the reading buffer does not read.
    Registry::SetString(RegRoot::CurrentUser, "Software\\X", "Long", std::string(600, 'x'));
    EXPECT_EQ(GetRegistryKey("HKCU,Software\\X,Long", out), 0);
    // The output still held "Hello" from the read above, so the empty text shows that this failure
    // clears it.
    EXPECT_EQ(out, "");
}

TEST_F(RegistryStringsTest, HexValues)
{
    ProcessRegistryString("HKCR,\"TobrinBackupType\", \"EditFlags\" , \"hex\" , \"00000100\"");
    auto value = Registry::GetValue(RegRoot::ClassesRoot, "TobrinBackupType", "EditFlags");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, platform::kRegBinary);
    // Each pair of digits becomes one byte in the order written, 00 00 01 00. The explicit length
    // keeps the zero bytes in the comparison.
    EXPECT_EQ(value->data, std::string("\x00\x00\x01\x00", 4));

    ProcessRegistryString("HKCU,K,Long,hex,0a0b0c0dffff");  // only the first 8 digits count
    EXPECT_EQ(Registry::GetValue(RegRoot::CurrentUser, "K", "Long")->data, "\x0a\x0b\x0c\x0d");

    // Refused in turn: six digits instead of eight, a capital A, and a blank among eight
    // characters.
    for (const char* refused :
         {"HKCU,K,Short,hex,000001", "HKCU,K,Capital,hex,0000010A", "HKCU,K,Junk,hex,0000 010"}) {
        ProcessRegistryString(refused);
    }
    // Must come before the next write, which adds a second name under the same key.
    EXPECT_EQ(Registry::ValueNames(RegRoot::CurrentUser, "K"), (std::vector<std::string>{"Long"}));

    // Any other spelling of the type falls back to a string, so the eight digits are stored as
    // text.
    ProcessRegistryString("HKCU,K,Upper,HEX,00000100");  // "hex" in small letters only
    EXPECT_EQ(Registry::GetString(RegRoot::CurrentUser, "K", "Upper"), "00000100");
}

TEST_F(RegistryStringsTest, IfRegistryEntry)
{
    ProcessRegistryString("HKLM,Software\\Norvale\\Kestrom,Debug,,Yes");
    // Only the deeper key was written, yet its parent counts as an entry too.
    EXPECT_EQ(IfRegistryEntry("HKLM,Software\\Norvale"), 1);
    EXPECT_EQ(IfRegistryEntry("HKLM,Software\\Norvale\\Kestrom,Ignored"), 1);
    EXPECT_EQ(IfRegistryEntry("HKLM,Software\\Other"), 0);
    EXPECT_EQ(IfRegistryEntry("HKLM"), 0);
    EXPECT_EQ(IfRegistryEntry("Hklm,Software"), 0);
}

TEST_F(RegistryStringsTest, RecursiveSearch)
{
    ProcessRegistryString("HKCU,Software\\S\\A\\A1,Id,,other");
    ProcessRegistryString("HKCU,Software\\S\\B\\B1\\B2,Id,,wanted");
    ProcessRegistryString("HKCU,Software\\S\\C,Id,,wanted");
    CDllString out("none");
    // A1 holds another value, so the search goes on into B and stops at B2. C matches as well and
    // lies less deep, but its turn comes later.
    EXPECT_EQ(SeachRegistryKey("HKCU,Software\\S", "Id", "wanted", out), 1);
    EXPECT_EQ(out, "HKCU,Software\\S\\B\\B1\\B2");  // depth first, in the order of the subkeys
    // The starting key is itself compared, and the result keeps the quotes of the text passed in.
    EXPECT_EQ(SeachRegistryKey("HKCU,\"Software\\S\\C\"", "Id", "wanted", out), 1);
    EXPECT_EQ(out, "HKCU,\"Software\\S\\C\"");
    out = CDllString("none");
    EXPECT_EQ(SeachRegistryKey("HKCU,Software\\S", "Id", "WANTED", out), 0);  // exact text only
    EXPECT_EQ(SeachRegistryKey("HKCU,Software\\Missing", "Id", "wanted", out), 0);
    EXPECT_EQ(SeachRegistryKey("HKCU", "Id", "wanted", out), 0);
    // None of the three failed searches has changed the output.
    EXPECT_EQ(out, "none");
}

TEST_F(RegistryStringsTest, SubtreeRemoval)
{
    // One branch of Sub has a further level, so the removal has to work through nested keys, while
    // Keep beside it must survive.
    ProcessRegistryString("HKCU,Software\\R\\Sub\\A\\Deep,V,,1");
    ProcessRegistryString("HKCU,Software\\R\\Sub\\B,V,,2");
    ProcessRegistryString("HKCU,Software\\R\\Keep,V,,3");
    EXPECT_EQ(RemoveRegistryKey("HKCU,Software\\R,Sub"), 1);
    EXPECT_FALSE(Registry::KeyExists(RegRoot::CurrentUser, "Software\\R\\Sub"));
    EXPECT_TRUE(Registry::KeyExists(RegRoot::CurrentUser, "Software\\R\\Keep"));

    EXPECT_EQ(RemoveRegistryKey("HKCU,Software\\R,Sub"), 1);      // nothing left to delete
    EXPECT_EQ(RemoveRegistryKey("HKCU,Software\\Missing,X"), 1);  // key cannot be opened
    EXPECT_EQ(RemoveRegistryKey("HKCU,Software\\R"), 0);          // too few fields
    // The blank after the comma makes an empty third field, so this passes the field count that
    // the line above fails.
    EXPECT_EQ(RemoveRegistryKey("HKCU,Software\\R, "), 1);        // no subkey named: nothing removed
    // An empty subkey name must not be taken for the key itself, or all of Software\R would go.
    EXPECT_TRUE(Registry::KeyExists(RegRoot::CurrentUser, "Software\\R\\Keep"));
}

}  // namespace
