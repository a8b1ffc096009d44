#include "duzazore/core/CBlockArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "duzazore/core/CArenaArray.h"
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

// The blocks of a thread, dropped, then taken by another thread.
std::vector<void*> DroppedThenTakenElsewhere(size_t n)
{
    std::vector<void*> dropped;
    std::thread worker([&] {
        dropped = TakeMany(n);
        for (void* p : dropped)
            CBlockArena::Give(CBlockArena::kValueBlock, p);
    });
    worker.join();
    std::vector<void*> taken;
    std::thread next([&] {
        taken = TakeMany(n);
        for (void* p : taken)
            CBlockArena::Give(CBlockArena::kValueBlock, p);
    });
    next.join();
    EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), taken.size());
    std::sort(taken.begin(), taken.end());
    std::sort(dropped.begin(), dropped.end());
    EXPECT_EQ(taken, dropped);
    return dropped;
}

// A thread takes again the blocks it dropped last, first; the blocks a
// thread dropped before it ended go whole to the next thread that takes
// blocks without any of its own, never lost and never handed out twice.
TEST(CBlockArenaTest, BlocksOfAnEndedThreadGoToTheNextTaker)
{
    std::thread worker([&] {
        const std::vector<void*> dropped = TakeMany(100);
        for (void* p : dropped)
            CBlockArena::Give(CBlockArena::kValueBlock, p);
        // The last one dropped comes back first.
        void* again = CBlockArena::Take(CBlockArena::kValueBlock, kSize);
        EXPECT_EQ(again, dropped.back());
        CBlockArena::Give(CBlockArena::kValueBlock, again);
    });
    worker.join();
    DroppedThenTakenElsewhere(100);
    // More than a thread keeps: the blocks it handed over while dropping
    // them, and the rest at its end.
    DroppedThenTakenElsewhere(10000);
}

// Arrays go to the smallest kind that holds them (none past the largest:
// those come from the heap), and a dropped array's memory is the next one's
// of its kind.
TEST(CBlockArenaTest, ArraysTakeTheSmallestKindAndReuseItsMemory)
{
    const struct {
        size_t bytes;
        CBlockArena::Kind kind;
    } cases[] = {{1, CBlockArena::kArray4K},
                 {4096, CBlockArena::kArray4K},
                 {4097, CBlockArena::Kind(CBlockArena::kArray4K + 1)},
                 {992 * 8, CBlockArena::Kind(CBlockArena::kArray4K + 1)},
                 {size_t(128) << 10, CBlockArena::kArray128K},
                 {(size_t(128) << 10) + 1, CBlockArena::kKinds}};
    for (const auto& c : cases)
        EXPECT_EQ(CBlockArena::ArrayKind(c.bytes), c.kind) << c.bytes;

    using Array = std::vector<void*, CArenaArray<void*>>;
    const void* first = nullptr;
    {
        Array array(992);
        first = array.data();
    }
    Array again(992);
    EXPECT_EQ(again.data(), first);
    EXPECT_EQ(std::count(again.begin(), again.end(), nullptr), 992);
}

}  // namespace
