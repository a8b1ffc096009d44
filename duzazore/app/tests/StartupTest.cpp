#include <gtest/gtest.h>

#include <set>

#include "duzazore/app/StartupCommandLine.h"
#include "duzazore/app/StartupRules.h"
#include "duzazore/app/WindowPlacement.h"

namespace {

TEST(StartupCommandLineTest, SwitchesAreWholeArgumentsInAnyCase)
{
    struct Case {
        std::vector<std::string> args;
        bool link;
        bool vkOpen;
        std::string document;
    };
    const Case cases[] = {
        {{}, false, false, ""},
        {{"/LINK"}, true, false, ""},
        {{"/home/a/linkage/Paie.sal6"}, false, false, "/home/a/linkage/Paie.sal6"},
        {{"/tmp/link"}, false, false, "/tmp/link"},
        {{"/home/a/X.sal6", "/VkOpen"}, false, true, "/home/a/X.sal6"},
        {{"\"/home/a/My", "Pay.sal6\"", "/vkopen"}, false, true, "/home/a/My Pay.sal6"},
        {{"x.sal6", "/vkopen", "other.sal6"}, false, true, "x.sal6"},
        {{"x.sal6", "/link"}, true, false, "x.sal6"},
    };
    for (const Case& c : cases) {
        const StartupCommandLine line = StartupCommandLine::Parse(c.args);
        EXPECT_EQ(line.link, c.link) << c.document;
        EXPECT_EQ(line.vkOpen, c.vkOpen) << c.document;
        EXPECT_EQ(line.document, c.document);
        EXPECT_EQ(line.empty, c.args.empty());
    }
}

TEST(StartupRulesTest, DefaultYearTurnsInOctober)
{
    EXPECT_EQ(startup::DefaultYear(2026, 9), 2026);
    EXPECT_EQ(startup::DefaultYear(2026, 10), 2027);
    EXPECT_EQ(startup::DefaultYear(2026, 12), 2027);
    EXPECT_EQ(startup::DefaultYear(2026, 1), 2026);
}

TEST(StartupRulesTest, MissingSal6FallsBackToSal)
{
    std::set<std::string> files = {"/d/Old.SAL", "/d/Both.sal6", "/d/Both.sal"};
    auto exists = [&](const std::string& p) { return files.count(p) != 0; };
    EXPECT_EQ(startup::ResolveOpenPath("/d/Old.SAL6", exists), "/d/Old.SAL");
    EXPECT_EQ(startup::ResolveOpenPath("/d/Both.sal6", exists), "/d/Both.sal6");
    EXPECT_EQ(startup::ResolveOpenPath("/d/None.sal6", exists), "/d/None.sal6");
    EXPECT_EQ(startup::ResolveOpenPath("/d/x.txt", exists), "/d/x.txt");
}

TEST(StartupRulesTest, WorkingDirAlwaysEndsInSeparator)
{
    EXPECT_EQ(startup::WorkingDir("/w", "/s/", "/p"), "/w/");
    EXPECT_EQ(startup::WorkingDir("/w/", "/s/", "/p"), "/w/");
    EXPECT_EQ(startup::WorkingDir("", "/s", "/p"), "/s/");
    EXPECT_EQ(startup::WorkingDir("", "", "/p"), "/p/");
}

TEST(StartupRulesTest, TemporaryCopyOutsidePrivateFolderIsNeverDeleted)
{
    EXPECT_TRUE(startup::MayDeleteTemporaryCopy("/t/priv/ilv.bin", "/t/priv"));
    EXPECT_FALSE(startup::MayDeleteTemporaryCopy("/home/u/important", "/t/priv"));
    EXPECT_FALSE(startup::MayDeleteTemporaryCopy("/t/priv/../etc", "/t/priv"));
    EXPECT_FALSE(startup::MayDeleteTemporaryCopy("/t/private/x", "/t/priv"));
    EXPECT_FALSE(startup::MayDeleteTemporaryCopy("/t/priv/sub/x", "/t/priv"));
    EXPECT_FALSE(startup::MayDeleteTemporaryCopy("/t/priv/x", ""));
}

TEST(StartupRulesTest, TheSecondNameStartsTheSuiteMode)
{
    EXPECT_TRUE(startup::IsSuiteProgram("/opt/salaires/salaires-vk"));
    EXPECT_TRUE(startup::IsSuiteProgram("salaires-vk"));
    for (const char* other :
         {"/opt/salaires/salaires", "/opt/salaires-vk/salaires", "salaires-vk2", "SALAIRES-VK", ""})
        EXPECT_FALSE(startup::IsSuiteProgram(other)) << other;
}

TEST(WindowPlacementTest, RoundTripAndIncompleteValues)
{
    WindowPlacement p;
    p.flags = WindowPlacement::kRestoreToMaximized;
    p.showCmd = WindowPlacement::kShowMaximized;
    p.minX = -1;
    p.minY = -1;
    p.left = 10;
    p.top = 20;
    p.right = 810;
    p.bottom = 620;
    const auto back = WindowPlacement::Parse(p.Format());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, p);
    EXPECT_FALSE(WindowPlacement::Parse("0,1,0,0,0,0,10,20,30").has_value());
    EXPECT_FALSE(WindowPlacement::Parse("").has_value());
    EXPECT_FALSE(WindowPlacement::Parse("a,1,0,0,0,0,10,20,30,40").has_value());
}

}  // namespace
