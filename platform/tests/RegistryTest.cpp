#include "platform/Registry.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testsupport/TestRoot.h"

namespace {

using platform::Registry;
using platform::RegRoot;

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (RegRoot r :
             {RegRoot::LocalMachine, RegRoot::ClassesRoot, RegRoot::CurrentUser, RegRoot::Users}) {
            std::remove(Registry::StorePath(r).c_str());
        }
    }
};

TEST_F(RegistryTest, StoresLieBelowTheRoot)
{
    const std::string root = norvale::testing::TestRoot();
    for (RegRoot r : {RegRoot::LocalMachine, RegRoot::ClassesRoot, RegRoot::CurrentUser, RegRoot::Users}) {
        EXPECT_EQ(Registry::StorePath(r).rfind(root + "/", 0), 0u);
    }
    EXPECT_NE(Registry::StorePath(RegRoot::LocalMachine), Registry::StorePath(RegRoot::CurrentUser));
}

// A user's settings name his files and folders: his store and its lock are
// as private as his payroll files whatever the umask; the machine's store
// is read by every user.
TEST_F(RegistryTest, AUsersStoreIsPrivateTheMachinesReadByAll)
{
    const std::string key = "Software\\Norvale\\Tobrin Rozizuze\\Settings";
    const mode_t umaskBefore = umask(022);
    for (RegRoot r : {RegRoot::CurrentUser, RegRoot::Users, RegRoot::LocalMachine}) {
        std::remove((Registry::StorePath(r) + ".lock").c_str());
        EXPECT_TRUE(Registry::CreateKey(r, key));
    }
    umask(umaskBefore);
    const auto modeOf = [](const std::string& path) {
        struct stat st { };
        return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    for (RegRoot r : {RegRoot::CurrentUser, RegRoot::Users}) {
        EXPECT_EQ(modeOf(Registry::StorePath(r)), 0600u);
        EXPECT_EQ(modeOf(Registry::StorePath(r) + ".lock"), 0600u);
    }
    EXPECT_EQ(modeOf(Registry::StorePath(RegRoot::LocalMachine)), 0644u);
}

TEST_F(RegistryTest, KeysAndTypedValues)
{
    const std::string key = "Software\\Norvale\\Tobrin Rozizuze\\Setup";
    EXPECT_FALSE(Registry::KeyExists(RegRoot::LocalMachine, key));
    EXPECT_FALSE(Registry::SetString(RegRoot::LocalMachine, key, "WorkingDir", "x"));  // no key yet
    ASSERT_TRUE(Registry::CreateKey(RegRoot::LocalMachine, key));
    EXPECT_TRUE(Registry::KeyExists(RegRoot::LocalMachine, "Software\\Norvale"));
    EXPECT_TRUE(Registry::KeyExists(RegRoot::LocalMachine, "software\\NORVALE\\tobrin rozizuze\\setup\\"));
    EXPECT_FALSE(Registry::KeyExists(RegRoot::CurrentUser, key));

    ASSERT_TRUE(Registry::SetString(RegRoot::LocalMachine, key, "WorkingDir",
                                    "C:\\Donn\xE9"
                                    "es"));
    ASSERT_TRUE(Registry::SetDword(RegRoot::LocalMachine, key, "Language", 0x01020304));
    ASSERT_TRUE(Registry::SetValue(RegRoot::LocalMachine, key, "",
                                   {platform::kRegBinary, std::string("\0\x01=\n", 4)}));
    ASSERT_TRUE(Registry::SetString(RegRoot::LocalMachine, key, "odd [name]=%:\\", "v"));

    EXPECT_EQ(Registry::GetString(RegRoot::LocalMachine, key, "workingdir"), "C:\\Donn\xE9"
                                                                             "es");
    EXPECT_EQ(Registry::GetValue(RegRoot::LocalMachine, key, "WorkingDir")->data.size(), 11u);  // zero kept
    EXPECT_EQ(Registry::GetDword(RegRoot::LocalMachine, key, "Language"), 0x01020304u);
    EXPECT_EQ(Registry::GetValue(RegRoot::LocalMachine, key, "Language")->data, "\x04\x03\x02\x01");
    auto binary = Registry::GetValue(RegRoot::LocalMachine, key, "");
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->type, platform::kRegBinary);
    EXPECT_EQ(binary->data, std::string("\0\x01=\n", 4));
    EXPECT_EQ(Registry::GetString(RegRoot::LocalMachine, key, "odd [name]=%:\\"), "v");
    EXPECT_FALSE(Registry::GetString(RegRoot::LocalMachine, key, "Language"));  // not a string
    EXPECT_FALSE(Registry::GetValue(RegRoot::LocalMachine, key, "Missing"));

    // Replacing keeps the stored case of the name and one value only.
    ASSERT_TRUE(Registry::SetString(RegRoot::LocalMachine, key, "WORKINGDIR", "D"));
    EXPECT_EQ(Registry::ValueNames(RegRoot::LocalMachine, key),
              (std::vector<std::string>{"WorkingDir", "Language", "", "odd [name]=%:\\"}));
    EXPECT_TRUE(Registry::DeleteValue(RegRoot::LocalMachine, key, "language"));
    EXPECT_FALSE(Registry::DeleteValue(RegRoot::LocalMachine, key, "language"));
    EXPECT_FALSE(Registry::GetDword(RegRoot::LocalMachine, key, "Language"));
}

TEST_F(RegistryTest, SubkeysAndDeletion)
{
    for (const char* k : {"A\\B1\\C", "A\\B2", "A\\B3"})
        ASSERT_TRUE(Registry::CreateKey(RegRoot::CurrentUser, k));
    EXPECT_EQ(Registry::SubKeys(RegRoot::CurrentUser, "A"), (std::vector<std::string>{"B1", "B2", "B3"}));
    EXPECT_TRUE(Registry::SubKeys(RegRoot::CurrentUser, "Missing").empty());
    EXPECT_FALSE(Registry::DeleteKey(RegRoot::CurrentUser, "A\\B1"));  // has a subkey
    EXPECT_TRUE(Registry::DeleteKey(RegRoot::CurrentUser, "A\\B2"));
    EXPECT_FALSE(Registry::DeleteKey(RegRoot::CurrentUser, "A\\B2"));
    EXPECT_FALSE(Registry::DeleteKey(RegRoot::CurrentUser, ""));  // the root stays
    EXPECT_TRUE(Registry::DeleteTree(RegRoot::CurrentUser, "a\\b1"));
    EXPECT_EQ(Registry::SubKeys(RegRoot::CurrentUser, "A"), (std::vector<std::string>{"B3"}));
}

TEST_F(RegistryTest, DamagedLinesAreSkipped)
{
    ASSERT_TRUE(Registry::CreateKey(RegRoot::Users, "K"));
    ASSERT_TRUE(Registry::SetString(RegRoot::Users, "K", "good", "1"));
    std::ofstream(Registry::StorePath(RegRoot::Users), std::ios::app)
        << "garbage line\n[K]\nbad=1:zz\nbad2=x:00\nfine=4:01000000\n[%ZZ]\nlost=1:00\n";
    EXPECT_EQ(Registry::GetString(RegRoot::Users, "K", "good"), "1");
    EXPECT_EQ(Registry::GetDword(RegRoot::Users, "K", "fine"), 1u);
    EXPECT_FALSE(Registry::GetValue(RegRoot::Users, "K", "bad"));
    EXPECT_FALSE(Registry::GetValue(RegRoot::Users, "K", "bad2"));
    EXPECT_EQ(Registry::SubKeys(RegRoot::Users, ""), (std::vector<std::string>{"K"}));
}

// Every key is written with its full path: nesting is bounded, so that a
// change to a damaged store with a deep key does not make it huge.
TEST_F(RegistryTest, NestingDepthIsBounded)
{
    std::string deep;
    for (int i = 0; i < 64; ++i)
        deep += "k\\";
    EXPECT_TRUE(Registry::CreateKey(RegRoot::Users, deep));
    EXPECT_TRUE(Registry::SetString(RegRoot::Users, deep, "v", "x"));
    EXPECT_EQ(Registry::GetString(RegRoot::Users, deep, "v"), "x");
    EXPECT_FALSE(Registry::CreateKey(RegRoot::Users, deep + "k"));
    EXPECT_TRUE(Registry::SubKeys(RegRoot::Users, deep).empty());

    // A damaged store naming a key 4000 deep: that section is dropped.
    std::string line = "[";
    for (int i = 0; i < 4000; ++i)
        line += "a\\";
    std::ofstream(Registry::StorePath(RegRoot::Users), std::ios::app)
        << line << "]\nlost=1:00\n[b]\nkept=1:00\n";
    ASSERT_TRUE(Registry::SetString(RegRoot::Users, "", "fuzz", "x"));
    EXPECT_LT(std::filesystem::file_size(Registry::StorePath(RegRoot::Users)), 20000u);
    EXPECT_FALSE(Registry::KeyExists(RegRoot::Users, "a"));
    EXPECT_TRUE(Registry::GetValue(RegRoot::Users, "b", "kept"));
    EXPECT_EQ(Registry::GetString(RegRoot::Users, deep, "v"), "x");
}

TEST_F(RegistryTest, TwoProcessesWritingOneKeyLoseNothing)
{
    ASSERT_TRUE(Registry::CreateKey(RegRoot::CurrentUser, "Shared"));
    constexpr int kEach = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            bool ok = true;
            for (int i = 0; i < kEach; ++i) {
                ok = Registry::SetDword(RegRoot::CurrentUser, "Shared",
                                        "p" + std::to_string(c) + "_" + std::to_string(i),
                                        static_cast<uint32_t>(i)) &&
                     ok;
            }
            _exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Registry::ValueNames(RegRoot::CurrentUser, "Shared").size(), 2u * kEach);
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < kEach; ++i) {
            EXPECT_EQ(Registry::GetDword(RegRoot::CurrentUser, "Shared",
                                         "p" + std::to_string(c) + "_" + std::to_string(i)),
                      static_cast<uint32_t>(i));
        }
    }
}

}  // namespace
