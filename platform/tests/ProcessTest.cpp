#include "platform/Process.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/DesktopTools.h"
#include "testsupport/TestRoot.h"

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ProcessTest, ArgumentsReachTheProgramUnchangedWithoutShell)
{
    const std::string dir = norvale::testing::MakeTestFolder("args");
    auto p = platform::Process::Start(
        {{"sh", "-c", "printf '%s|' \"$@\" > out; echo $(nice) > nice", "sh", "a b", "$HOME;x", "*"},
         dir,
         19});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Wait(), 0);
    EXPECT_TRUE(p->Ended());
    EXPECT_EQ(ReadAll(dir + "/out"), "a b|$HOME;x|*|");  // no shell expanded them
    EXPECT_EQ(ReadAll(dir + "/nice"), std::to_string(std::min(19 + getpriority(PRIO_PROCESS, 0), 19)) + "\n");
}

TEST(ProcessTest, ExitCodesAndMissingPrograms)
{
    auto p = platform::Process::Start({{"sh", "-c", "exit 3"}, "", 0});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Wait(), 3);
    EXPECT_FALSE(platform::Process::Start({{"no-such-program-here"}, "", 0}));
    EXPECT_FALSE(platform::Process::Start({{"/etc/passwd"}, "", 0}));  // not executable
    EXPECT_FALSE(platform::Process::Start({{"sh"}, "/no/such/folder", 0}));
    EXPECT_FALSE(platform::Process::Start({{}, "", 0}));
    EXPECT_EQ(platform::Process::FindProgram("sh").front(), '/');
}

TEST(ProcessTest, WithoutXdgEmailTheComposerIsUnavailable)
{
    const std::string empty = norvale::testing::MakeTestFolder("nopath");
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", empty.c_str(), 1);
    EXPECT_EQ(platform::RunMailComposer({"", "a@b.ch", "s", "t", "/tmp/x"}), platform::kMailUnavailable);
    EXPECT_FALSE(platform::RunDesktopOpener("https://example.org"));
    setenv("PATH", saved.c_str(), 1);
}

TEST(ProcessTest, MailComposerGetsTheMessageAsArguments)
{
    const std::string dir = norvale::testing::MakeTestFolder("mailbin");
    {
        std::ofstream script(dir + "/xdg-email");
        script << "#!/bin/sh\nprintf '%s|' \"$@\" > \"${0%/*}/args\"\nexit 4\n";
    }
    std::filesystem::permissions(dir + "/xdg-email", std::filesystem::perms::owner_all);
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir.c_str(), 1);
    EXPECT_EQ(platform::RunMailComposer({"Support", "-x@y", "Sujet \xE9t\xE9", "Texte", "/d/a.sk1"}), 4);
    setenv("PATH", saved.c_str(), 1);
    // The address that looks like an option is left out.
    EXPECT_EQ(ReadAll(dir + "/args"),
              "--utf8|--subject|Sujet \xC3\xA9t\xC3\xA9|--body|Texte|--attach|/d/a.sk1|");
}

}  // namespace
