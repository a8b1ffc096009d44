/*
 * Tests CRecordNumberList, which keeps 32-bit numbers as low and high 16-bit words in pages of
 * 1,024 entries. The tests cover when pages are taken, the saved form and its refusal when
 * damaged, and edits compared with a std::vector. The last one follows pages through the pool in
 * GralmState that lists share.
 */
#include "gralm32/CRecordNumberList.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gralm32/GralmState.h"

namespace {

std::vector<int32_t> Values(const CRecordNumberList& list)
{
    std::vector<int32_t> v;
    for (int32_t i = 0; i < list.Length(); ++i)
        v.push_back(list.Get(i));
    return v;
}

TEST(CRecordNumberListTest, PagesAreTakenOnlyWhenNeeded)
{
    CRecordNumberList list;
    EXPECT_EQ(list.Get(0), -1);
    EXPECT_EQ(list.Write(), "");
    // Index 1024 is the first entry of page 1, and 70000 = 1 * 65536 + 4464 needs a high word.
    // Page 0 is not taken, although the length becomes 1,025.
    ASSERT_TRUE(list.Set(1024, 70000));
    EXPECT_EQ(list.LowPages(), 1);
    EXPECT_EQ(list.HighPages(), 1);
    EXPECT_EQ(list.Get(1024), 70000);
    EXPECT_EQ(list.Get(-1), -1);
    const std::string saved = list.Write();
    // 1,025 low words, then the pair: page number 1 and its 1,024 high words.
    ASSERT_EQ(saved.size(), 1025u * 2 + 2 + 1024 * 2);
    EXPECT_EQ(saved[2050], 1);
    EXPECT_EQ(saved[2051], 0);
    CRecordNumberList back;
    // The saved bytes do not contain the length, so the caller has to supply it.
    ASSERT_TRUE(back.Read(saved, 1025));
    EXPECT_EQ(Values(back), Values(list));

    list.Set(1024, 5);  // a small value clears its high word
    EXPECT_EQ(list.Write().size(), 1025u * 2);
    list.Truncate(0);
    EXPECT_EQ(list.Length(), 0);
    EXPECT_EQ(list.LowPages() + list.HighPages(), 0);
}

TEST(CRecordNumberListTest, DamagedSavedListsAreRefused)
{
    CRecordNumberList list;
    // A page number followed by a full 2,048 bytes of high words: the size is right and the number
    // 100 is what gets it refused.
    std::string highPage100(2, '\0');
    highPage100[0] = 100;
    highPage100 += std::string(2048, '\0');
    EXPECT_FALSE(list.Read(highPage100, 0));
    // Three entries need 6 bytes of low words.
    EXPECT_FALSE(list.Read(std::string(4, '\0'), 3));        // shorter than its length
    EXPECT_FALSE(list.Read(std::string(2, '\0') + "x", 0));  // a high page cut short
    EXPECT_FALSE(list.Read(std::string(), CRecordNumberList::kCapacity + 1));
    // The refused reads leave the list empty.
    EXPECT_EQ(list.Length(), 0);
    EXPECT_TRUE(list.Read(std::string(), 0));
}

TEST(CRecordNumberListTest, InsertAndDeleteAcrossPagesMatchAVector)
{
    CRecordNumberList list;
    std::vector<int32_t> model;
    // The fixed seed makes a failure repeatable. With one delete to about three inserts, the list
    // grows to roughly 3,000 entries, so edits shift values across page borders.
    std::mt19937 rng(7);
    for (int step = 0; step < 6000; ++step) {
        const int32_t size = int32_t(model.size());
        if (size > 0 && rng() % 4 == 0) {
            const int32_t at = int32_t(rng() % uint32_t(size));
            ASSERT_TRUE(list.Delete(at));
            model.erase(model.begin() + at);
        } else {
            // size + 1 lets an insert also append at the end.
            const int32_t at = int32_t(rng() % uint32_t(size + 1));
            // Values up to 199,999 mix entries with and without a high word.
            const int32_t value = int32_t(rng() % 200000);
            ASSERT_TRUE(list.Insert(at, value));
            model.insert(model.begin() + at, value);
        }
    }
    ASSERT_EQ(Values(list), model);
    // Values may repeat, so Find has to return the first match, as std::find does.
    EXPECT_EQ(list.Find(model[100]),
              int32_t(std::find(model.begin(), model.end(), model[100]) - model.begin()));
    CRecordNumberList copy;
    copy.Copy(list);
    EXPECT_EQ(Values(copy), model);
    CRecordNumberList back;
    ASSERT_TRUE(back.Read(list.Write(), list.Length()));
    EXPECT_EQ(Values(back), model);
}

TEST(CRecordNumberListTest, GivenBackPagesArePooledUntilTheLastListGoes)
{
    // The pool is global, so the counts below need a known start.
    GralmState::Get().Reset();
    {
        CRecordNumberList a;
        {
            CRecordNumberList b;
            // Entry 3000 lies on page 2, and the value 1 needs no high word, so b takes a single
            // page. It goes to the pool when b ends because a still exists.
            b.Set(3000, 1);
        }
        EXPECT_EQ(GralmState::Get().PooledPages(), 1u);
        a.Set(0, 1);
        EXPECT_EQ(GralmState::Get().PooledPages(), 0u);  // reused
    }
    EXPECT_EQ(GralmState::Get().PooledPages(), 0u);
}

}  // namespace
