#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252Test, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = platform::Cp1252ToUtf8(all);
    EXPECT_EQ(platform::Utf8ToCp1252(utf8), all);
}

TEST(Cp1252Test, KnownCharacters)
{
    struct Case {
        std::string cp1252;
        std::string utf8;
    } cases[] = {
        {"abc", "abc"},
        {"\x80", "\xE2\x82\xAC"},                  // euro sign
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},        // été
        {"\xA6", "\xC2\xA6"},                      // broken bar, a field separator
        {"\x9F", "\xC5\xB8"},                      // Y with diaeresis
        {"N\xB0", "N\xC2\xB0"},                    // degree sign
        {std::string("\x0F\x01", 2), "\x0F\x01"},  // control bytes stay
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(platform::Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(Cp1252Test, UnmappableAndMalformedBecomeReplacement)
{
    EXPECT_EQ(platform::Utf8ToCp1252("a\xE4\xB8\xAD"
                                     "b"),
              "a?b");                                            // CJK character
    EXPECT_EQ(platform::Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");  // emoji
    EXPECT_EQ(platform::Utf8ToCp1252("x\xC3"), "x?");            // truncated
    EXPECT_EQ(platform::Utf8ToCp1252("\x80z"), "?z");            // stray continuation
    EXPECT_EQ(platform::Utf8ToCp1252("\xC0\xAF"), "?");          // overlong '/'
    EXPECT_EQ(platform::Utf8ToCp1252("\xC3(", '_'), "_(");       // broken pair
}

TEST(Cp1252Test, UpperCaseKeepsAccents)
{
    EXPECT_EQ(platform::Cp1252Upper("Salaires Z\xFCrich 2024"), "SALAIRES Z\xDCRICH 2024");
    EXPECT_EQ(platform::Cp1252Upper("\xE9t\xE9 \xE0 Neuch\xE2tel"), "\xC9T\xC9 \xC0 NEUCH\xC2TEL");
    EXPECT_EQ(platform::Cp1252Upper("\x9A\x9C\x9E\xFF"), "\x8A\x8C\x8E\x9F");  // š œ ž ÿ
    // No capital in the code page: ß, µ; not letters: ÷, digits, signs.
    EXPECT_EQ(platform::Cp1252Upper("gro\xDF \xB5 \xF7 1-2"), "GRO\xDF \xB5 \xF7 1-2");
}

}  // namespace
