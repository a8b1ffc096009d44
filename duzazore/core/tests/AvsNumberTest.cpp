#include "duzazore/core/AvsNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(AvsNumberTest, OldNumberBirthDigitsReadBackAsWritten)
{
    std::string avs = "123.45.678.901";
    ASSERT_TRUE(EncodeOldAvsBirth(avs, 1965, 8, 14, true));
    EXPECT_EQ(avs, "123.65.745.901");  // quarter 3, second month: 31 + 14, plus 400
    OldAvsBirth birth;
    ASSERT_TRUE(DecodeOldAvs(avs, 2024, birth));
    EXPECT_EQ(birth.year, 1965);
    EXPECT_EQ(birth.month, 8);
    EXPECT_EQ(birth.day, 14);
    EXPECT_TRUE(birth.woman);
    EXPECT_FALSE(EncodeOldAvsBirth(avs, 1899, 1, 1, false));
    EXPECT_EQ(avs, "123.65.745.901");

    for (const char* bad : {"", "123.45.678", "123-45.678.901", "123.45.67x.901", "123.45.678.9012"})
        EXPECT_FALSE(DecodeOldAvs(bad, 2024, birth)) << bad;
    EXPECT_TRUE(DecodeOldAvs("123.45.678.9xx", 2024, birth));  // a serial not given yet
}

TEST(AvsNumberTest, OldNumberFollowsSurnameAndSex)
{
    // Only a whole number takes the surname's code.
    for (const char* kept : {"", "12", "xxx.xx.xxx.xxx", "123.45.178.9xx", "123.45.178.9011"}) {
        std::string avs = kept;
        SetOldAvsSurname(avs, "Muster");
        EXPECT_EQ(avs, kept);
    }
    std::string avs = "123.45.178.901";
    SetOldAvsSurname(avs, "");
    EXPECT_EQ(avs, "123.45.178.901");
    SetOldAvsSurname(avs, "Muster");
    EXPECT_EQ(avs, AvsSurnameCode("Muster") + ".45.178.901");

    avs = "123.45.178.901";
    SetOldAvsSex(avs, true);
    EXPECT_EQ(avs, "123.45.578.901");
    SetOldAvsSex(avs, false);
    EXPECT_EQ(avs, "123.45.178.901");
    EXPECT_EQ(DottedOldAvs("12345 178901"), "123.45.178.901");
    EXPECT_EQ(DottedOldAvs(""), "");
}

TEST(AvsNumberTest, NewNumberIsCheckedAndDotted)
{
    std::string formatted;
    EXPECT_EQ(FormatNewAvs("756 1234 5678 97", formatted), NewAvsCheck::Valid);
    EXPECT_EQ(formatted, "756.1234.5678.97");
    EXPECT_EQ(FormatNewAvs("7561234567890", formatted), NewAvsCheck::Bad);
    EXPECT_EQ(FormatNewAvs("756123456789", formatted), NewAvsCheck::Bad);
    EXPECT_EQ(FormatNewAvs("4006381333931", formatted), NewAvsCheck::NotSwiss);
}

}  // namespace
