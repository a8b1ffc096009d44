#include "duzazore/core/CBlockArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "duzazore/core/CDataBlock.h"

namespace {

// The arena holds blocks of one size.
constexpr size_t kSize = sizeof(CDataBlock);

std::vector<void*> TakeMany(size_t n)
{
    std::vector<void*> blocks;
    for (size_t i = 0; i < n; ++i)
        blocks.push_back(CBlockArena::Take(CBlockArena::kValueBlock, kSize));
    return blocks;
}

// A thread takes again the blocks it dropped last, first; the blocks a
// thread dropped before it ended go whole to the next thread that takes
// blocks without any of its own, never lost and never handed out twice.
TEST(CBlockArenaTest, BlocksOfAnEndedThreadGoToTheNextTaker)
{
    std::vector<void*> dropped;
    std::thread worker([&] {
        dropped = TakeMany(100);
        for (void* p : dropped)
            CBlockArena::Give(CBlockArena::kValueBlock, p);
        // The last one dropped comes back first.
        void* again = CBlockArena::Take(CBlockArena::kValueBlock, kSize);
        EXPECT_EQ(again, dropped.back());
        CBlockArena::Give(CBlockArena::kValueBlock, again);
    });
    worker.join();

    std::vector<void*> taken;
    std::thread next([&] {
        taken = TakeMany(dropped.size());
        for (void* p : taken)
            CBlockArena::Give(CBlockArena::kValueBlock, p);
    });
    next.join();
    EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), taken.size());
    std::sort(taken.begin(), taken.end());
    std::sort(dropped.begin(), dropped.end());
    EXPECT_EQ(taken, dropped);
}

}  // namespace
