/*
 * Pins down the byte layout of a string array after each kind of change, then the blocks that
 * Parse must refuse. A block is a 16-bit count, one 16-bit offset per element and the texts with
 * their terminators, low bytes first. An empty element has the offset 0xFFFF and no text.
 */
#include "gralm32/CStringArray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the block from numbers, because a string literal would end at the first zero byte.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

TEST(CStringArrayTest, BlockBytesAfterEachChange)
{
    CStringArray a;
    EXPECT_EQ(a.Serialize(), Bytes({0, 0}));
    a.SetText(2, "c");
    // Three elements need 2 + 3 * 2 = 8 bytes before the texts, hence offset 8 for "c".
    EXPECT_EQ(a.Serialize(), Bytes({3, 0, 0xFF, 0xFF, 0xFF, 0xFF, 8, 0, 'c', 0}));
    a.SetText(0, "ab");
    EXPECT_EQ(a.Serialize(), Bytes({3, 0, 8, 0, 0xFF, 0xFF, 11, 0, 'a', 'b', 0, 'c', 0}));
    a.InsertSlot(1);
    // The new slot adds two bytes in front of the texts, so offsets 8 and 11 become 10 and 13.
    EXPECT_EQ(a.Serialize(), Bytes({4, 0, 10, 0, 0xFF, 0xFF, 0xFF, 0xFF, 13, 0, 'a', 'b', 0, 'c', 0}));
    a.Clear(0);
    EXPECT_EQ(a.Serialize(), Bytes({4, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 10, 0, 'c', 0}));
    a.Remove(0);
    EXPECT_EQ(a.Serialize(), Bytes({3, 0, 0xFF, 0xFF, 0xFF, 0xFF, 8, 0, 'c', 0}));
    // Only empty elements are left before element 2, so the array shrinks to its bare count.
    a.ClearAndTrim(2);
    EXPECT_EQ(a.Serialize(), Bytes({0, 0}));
    EXPECT_EQ(a.UsedSize(), 2u);
}

TEST(CStringArrayTest, UnsoundBlocksAreRefused)
{
    CStringArray a;
    const std::string good = Bytes({2, 0, 6, 0, 8, 0, 'a', 0, 'b', 0});
    ASSERT_TRUE(a.Parse(reinterpret_cast<const uint8_t*>(good.data()), good.size()));
    EXPECT_EQ(*a.Text(1), "b");
    const std::string cases[] = {
        Bytes({2, 0, 6, 0}),                        // offsets cut
        Bytes({1, 0, 20, 0, 'a', 0}),               // text outside the block
        Bytes({1, 0, 4, 0, 'a'}),                   // not terminated
        Bytes({2, 0, 8, 0, 6, 0, 'a', 0, 'b', 0}),  // not in element order
        Bytes({0xC9, 0, 0, 0}),                     // 201 elements
        Bytes({0xFF, 0xFF}),                        // negative count
    };
    for (const auto& c : cases)
        EXPECT_FALSE(a.Parse(reinterpret_cast<const uint8_t*>(c.data()), c.size()))
            << ::testing::PrintToString(c);
}

}  // namespace
