#include "duzazore/app/CSosOpenMruState.h"

#include <gtest/gtest.h>

namespace {

TEST(SosOpenTest, RecentFilesThenABlankLineThenAnyFile)
{
    CSosOpenMruState state({"/paie/2026.sal6", "/autre/2025.sal6"}, "/paie");
    EXPECT_EQ(state.Lines("< quelconque >"),
              (std::vector<std::string>{"2026.sal6", "/autre/2025.sal6", " ", "< quelconque >"}));
    EXPECT_FALSE(state.OkEnabled(2));
    EXPECT_FALSE(state.Choose(2));
    EXPECT_TRUE(state.Choose(1));
    EXPECT_EQ(state.m_path, "/autre/2025.sal6");
    EXPECT_FALSE(state.m_anyFile);
    EXPECT_TRUE(state.Choose(3));
    EXPECT_TRUE(state.m_anyFile);
    EXPECT_EQ(state.m_path, "");

    CSosOpenMruState empty({}, "/paie");
    EXPECT_EQ(empty.Lines("x"), (std::vector<std::string>{" ", "x"}));
    EXPECT_FALSE(empty.OkEnabled(0));
    EXPECT_TRUE(empty.Choose(1));
    EXPECT_TRUE(empty.m_anyFile);
}

}  // namespace
