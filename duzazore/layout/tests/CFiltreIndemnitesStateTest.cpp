// The allowance filter dialog's rules: an empty filter is not compiled, a
// filter that does not compile keeps the dialog.
#include "duzazore/layout/CFiltreIndemnitesState.h"

#include <gtest/gtest.h>

#include "duzazore/layout/tests/LayoutTestSupport.h"
#include "testsupport/TestUi.h"

namespace {

using layouttest::LayoutTest;
using norvale::testing::TestUi;
using CFiltreIndemnitesStateTest = LayoutTest;

TEST_F(CFiltreIndemnitesStateTest, EmptyFiltersAreNotCompiledAndBadOnesAreRefused)
{
    CRubriqueTable table;
    CFiltreIndemnitesState state(nullptr, &table, std::string());
    EXPECT_EQ(state.Text(), "");
    for (const char* empty : {"", "\"\""}) {
        CFiltreIndemnitesState cleared(nullptr, &table, std::string());
        ASSERT_TRUE(cleared.Accept(empty));
        EXPECT_EQ(cleared.Filter(), "");
    }
    TestUi().ExpectMessageText("faux");
    EXPECT_FALSE(state.Accept("%"));
    EXPECT_EQ(state.Filter(), "");
}

}  // namespace
