#include "duzazore/core/ListChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "¦1¦Célibataire¦2¦Marié¦3¦Divorcé¦¦Inconnu" in Windows-1252.
const std::string kList = "\xA6"
                          "1\xA6"
                          "C\xE9libataire\xA6"
                          "2\xA6Mari\xE9\xA6"
                          "3\xA6"
                          "Divorc\xE9\xA6\xA6Inconnu";

TEST(ListChoiceTest, LabelOfTheWholePartOfTheValue)
{
    EXPECT_EQ(ListLabelOfValue(kList, Fract64(2)), "Mari\xE9");
    EXPECT_EQ(ListLabelOfValue(kList, Fract64(35, 1)), "Divorc\xE9");
    EXPECT_EQ(ListLabelOfValue(kList, Fract64::NaN()), "Inconnu");
    EXPECT_EQ(ListLabelOfValue(kList, Fract64(4)), "");
    EXPECT_EQ(ListLabelOfValue(std::string(), Fract64(1)), "");
}

TEST(ListChoiceTest, CodeOfALabelExactThenUpperCaseThenWithoutAccents)
{
    struct Case {
        const char* input;
        int code;
    } cases[] = {
        {"Mari\xE9", 2},                      // exact
        {"MARI\xC9", 2},                      // upper case
        {"mari\xE9", 2}, {"celibataire", 1},  // without accents
        {"DIVORCE", 3},
    };
    for (const Case& c : cases) {
        Fract64 value;
        ASSERT_TRUE(ListValueOfLabel(kList, c.input, value)) << c.input;
        EXPECT_EQ(value, Fract64(c.code)) << c.input;
    }
    Fract64 value(9);
    ASSERT_TRUE(ListValueOfLabel(kList, "inconnu", value));
    EXPECT_TRUE(value.Fast_IsNaN());
    EXPECT_FALSE(ListValueOfLabel(kList, "Veuf", value));
    EXPECT_FALSE(ListValueOfLabel(kList, "Mari", value));  // a label is matched whole
}

}  // namespace
