// The date format dialog's rules: the example date and the separators.
#include "duzazore/layout/CFormatDateState.h"

#include <gtest/gtest.h>

#include "duzazore/layout/tests/LayoutTestSupport.h"

namespace {

using layouttest::LayoutTest;
using CFormatDateStateTest = LayoutTest;

TEST_F(CFormatDateStateTest, TheExampleFollowsThePartsAndSeparators)
{
    CFormatDateState state{CDateAspect()};
    EXPECT_EQ(state.Example(), "1.2.2001");
    EXPECT_EQ(state.SeparatorText(0), ".");
    // A separator typed after another keeps the last character only.
    const auto cut =
        state.Change({CDateAspect::kDay2, CDateAspect::kMonth2, CDateAspect::kYear2}, {"-/", ""});
    EXPECT_EQ(cut[0], "/");
    EXPECT_EQ(cut[1], "");
    EXPECT_EQ(state.Aspect().separator1, '/');
    EXPECT_EQ(state.Aspect().separator2, 0);
    EXPECT_EQ(state.Example(), "01/0201");
    state.SetMode(CDateAspect::kNoLimit);
    EXPECT_EQ(state.Aspect().limit, CDateAspect::kNoLimit);
}

}  // namespace
