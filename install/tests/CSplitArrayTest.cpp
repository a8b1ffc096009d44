#include "install/CSplitArray.h"

#include <gtest/gtest.h>

namespace {

TEST(CSplitArrayTest, CutsAtSeparatorsAsTheTableSays)
{
    struct Case {
        const char* text;
        const char* separators;
        std::vector<std::string> tokens;
    } cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {"", ",", {}},
        {"\"x,y\",z", ",", {"x,y", "z"}},
        {"  a\t, b ", ",", {"a", "b"}},
        {"NAME = \"C:\\a=b\"", "=", {"NAME", "C:\\a=b"}},
        {"'it,s', x", ",", {"it,s", "x"}},
        {"a\"b\"c,d", ",", {"abc", "d"}},
        {"a b;c", " ;", {"a", "b", "c"}},
        {",", ",", {""}},
    };
    for (const Case& c : cases) {
        const CSplitArray split(c.text, c.separators);
        EXPECT_EQ(split.Tokens(), c.tokens) << c.text;
        EXPECT_EQ(split.GetSize(), static_cast<int>(c.tokens.size()));
    }
    EXPECT_EQ(CSplitArray("a", ",").GetAt(5), "");
}

}  // namespace
