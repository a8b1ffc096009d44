#include <gtest/gtest.h>

#include "duzazore/shell/UiTextHelpers.h"

namespace {

TEST(UiTextHelpersTest, ZeroTextsCharactersAndPictures)
{
    for (const char* zero : {"", "0", " 0.00", "*+0.0 "})
        EXPECT_TRUE(IsZeroText(zero)) << zero;
    for (const char* other : {"-0", "0'000", "0.01", "a"})
        EXPECT_FALSE(IsZeroText(other)) << other;
    std::string text = "1'234.50 CHF";
    RemoveChars(text, "' ");
    EXPECT_EQ(text, "1234.50CHF");
    const int images[][2] = {{1, 1}, {2, 2}, {3, 0},  {5, 4},  {6, 5},
                             {7, 6}, {8, 7}, {11, 9}, {12, 0}, {-1, 0}};
    for (const auto& [type, image] : images)
        EXPECT_EQ(FieldKindToImage(type), image) << type;
}

}  // namespace
