#include "kestrom/TextFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "kestrom/KestromClock.h"

namespace {

class ClockScope {
public:
    explicit ClockScope(LocalTime t)
    {
        KestromClock::Set([t] { return t; });
    }
    ~ClockScope() { KestromClock::Set({}); }
};

TEST(TextFunctionsTest, ReplaceParam)
{
    std::string text = "Impossible de cr\xE9"
                       "er le fichier %1.";
    ReplaceParam(text, "C:\\x%1", 1);
    EXPECT_EQ(text, "Impossible de cr\xE9"
                    "er le fichier C:\\x%1.");

    text = "%1 et %2 puis %1%1";
    ReplaceParam(text, "a", 1);
    EXPECT_EQ(text, "a et %2 puis aa");
    ReplaceParam(text, "", 2);
    EXPECT_EQ(text, "a et  puis aa");
}

TEST(TextFunctionsTest, GetSepField)
{
    struct Case {
        const char* text;
        int n;
        const char* field;
    } cases[] = {
        {"a\xA6"
         "b\xA6"
         "c",
         1, "a"},
        {"a\xA6"
         "b\xA6"
         "c",
         2, "b"},
        {"a\xA6"
         "b\xA6"
         "c",
         3, "c"},
        {"a\xA6"
         "b\xA6"
         "c",
         4, ""},
        {"abc", 1, "abc"},
        {"abc", 2, ""},
        {"\xA6x", 1, ""},
        {"\xA6x", 2, "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSepField(c.text, c.n, '\xA6'), c.field) << c.text << " " << c.n;
}

TEST(TextFunctionsTest, WriteDigitsAndFriends)
{
    struct Case {
        int n;
        int digits;
        const char* text;
    } cases[] = {
        {7, 2, "07"},
        {123, 2, "23"},
        {-5, 0, "-5"},
        {0, 0, "0"},
        {0, 3, "000"},
        {-42, 4, "-0042"},
        {INT_MAX, 0, "2147483647"},
        {INT_MIN, 0, "-2147483648"},
        {5, 12, "000000000005"},
    };
    for (const auto& c : cases) {
        char buffer[32];
        std::fill(std::begin(buffer), std::end(buffer), 'X');
        char* cursor = buffer;
        WriteDigits(&cursor, c.n, c.digits);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(*cursor, '\0');
        EXPECT_EQ(cursor - buffer, static_cast<long>(std::strlen(c.text)));

        std::string appended = "N";
        AppendNumber(appended, c.n, c.digits);
        EXPECT_EQ(appended, std::string("N") + c.text);
        EXPECT_EQ(NumberText(c.n, c.digits), c.text);
    }
}

TEST(TextFunctionsTest, ReadIntAt)
{
    struct Case {
        const char* text;
        int value;
        int consumed;
    } cases[] = {
        {"123abc", 123, 3}, {"+45", 45, 3}, {"-45 ", -45, 3}, {"+-7", -7, 3},
        {"-+7", 0, 1},      {"x", 0, 0},    {"", 0, 0},       {"007,", 7, 3},
    };
    for (const auto& c : cases) {
        const char* cursor = c.text;
        int value = 99;
        ReadIntAt(&cursor, &value);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(cursor - c.text, c.consumed) << c.text;
        EXPECT_EQ(ReadInt(c.text), c.value);
    }
}

TEST(TextFunctionsTest, TodayTextAndBackupIdFollowTheClock)
{
    {
        ClockScope clock({2024, 3, 5, 14, 2, 9});
        std::string today = "old";
        TodayText(today);
        EXPECT_EQ(today, "05.03.2024");
    }
    struct Case {
        LocalTime time;
        int id;
    } cases[] = {
        {{1990, 1, 1, 0, 0, 0}, 0},    {{1990, 1, 2, 0, 0, 0}, 86400},       {{1990, 2, 1, 0, 0, 0}, 2678400},
        {{1990, 1, 1, 1, 1, 1}, 3661}, {{1991, 1, 1, 0, 0, 0}, 372 * 86400},
    };
    for (const auto& c : cases) {
        ClockScope clock(c.time);
        EXPECT_EQ(MakeBackupId(), c.id);
    }
    ClockScope early({2055, 12, 31, 23, 59, 59});
    const int before = MakeBackupId();
    ClockScope later({2056, 1, 1, 0, 0, 0});
    EXPECT_GT(MakeBackupId(), before);
}

TEST(TextFunctionsTest, PathCutting)
{
    struct Case {
        const char* path;
        const char* kept;
        const char* dropped;
    } cases[] = {
        {"c:\\data\\x.sal6", "c:\\data\\", "x.sal6"},
        {"/home/u/x.sal6", "/home/u/", "x.sal6"},
        {"c:\\data/x", "c:\\data/", "x"},
        {"x.sal6", "x", "x.sal6"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string kept = c.path;
        KeepFolder(kept);
        EXPECT_EQ(kept, c.kept);
        std::string dropped = c.path;
        DropFolder(dropped);
        EXPECT_EQ(dropped, c.dropped);
    }
    std::string path = "c:\\my.dir\\file";
    ReplaceExtension(path, ".txt");
    EXPECT_EQ(path, "c:\\my.txt");
    path = "noext";
    ReplaceExtension(path, ".bak");
    EXPECT_EQ(path, "noext.bak");
}

TEST(TextFunctionsTest, FindUnquotedBlankAndRandomLetters)
{
    EXPECT_EQ(FindUnquotedBlank("\"a b\" c"), 5);
    EXPECT_EQ(FindUnquotedBlank("prog arg"), 4);
    EXPECT_EQ(FindUnquotedBlank("\"a b c"), -1);
    EXPECT_EQ(FindUnquotedBlank(""), -1);

    std::string text = "x";
    AppendRandomLetters(text);
    ASSERT_EQ(text.size(), 13u);
    for (size_t i = 1; i < text.size(); ++i)
        EXPECT_TRUE(text[i] >= 'A' && text[i] <= 'Z');
}

}  // namespace

TEST(TextFunctionsTest, SplitArgumentsAtBlanksOutsideQuotes)
{
    using Args = std::vector<std::string>;
    EXPECT_EQ(SplitArguments("\"C:\\Program Files\\x.exe\"  -a  \"b c\" d"),
              (Args{"C:\\Program Files\\x.exe", "-a", "b c", "d"}));
    EXPECT_EQ(SplitArguments("a \"\" b"), (Args{"a", "", "b"}));
    EXPECT_EQ(SplitArguments("x\"y z\"w"), (Args{"xy zw"}));
    EXPECT_EQ(SplitArguments("   "), Args{});
}
