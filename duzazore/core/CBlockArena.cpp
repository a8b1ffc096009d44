#include "duzazore/core/CBlockArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

constexpr size_t kArenaPiece = size_t(2) << 20;
// The memory's unit of transfer, and how much of a block is fetched ahead.
constexpr size_t kArenaCacheLine = 64;
constexpr size_t kFetchedAhead = 512;
// A thread's list goes to the arena when it holds this many blocks.
constexpr size_t kKeptBlocks = 4096;
// New blocks a thread takes at once.
constexpr size_t kCarvedBlocks = 64;

void*& NextFree(void* block)
{
    return *static_cast<void**>(block);
}

// The first block of the list. The next one lies in memory that a reader of a
// document last touched long ago, and the reader writes most of it: its
// lines are fetched for writing while this block is filled.
void* PopBlock(CBlockArena::List& list, size_t size)
{
    void* p = list.head;
    list.head = NextFree(p);
    if (--list.count == 0)
        list.tail = nullptr;
    if (list.head != nullptr) {
        for (size_t at = 0; at < std::min(size, kFetchedAhead); at += kArenaCacheLine)
            __builtin_prefetch(static_cast<char*>(list.head) + at, 1);
    }
    return p;
}

// The thread's own lists. Trivially destroyed: blocks that static objects
// drop at exit, after the thread's end, still find them, closed.
struct ThreadBlocks {
    CBlockArena::List lists[CBlockArena::kKinds];
    bool closed = false;
};
thread_local ThreadBlocks t_blocks;

// Gives the thread's lists to the arena when the thread ends.
struct ThreadBlocksEnd {
    bool armed = false;
    ~ThreadBlocksEnd();
};
thread_local ThreadBlocksEnd t_blocksEnd;

// The thread's list of the kind; null once the thread has ended.
CBlockArena::List* MyBlocks(CBlockArena::Kind kind)
{
    if (t_blocks.closed)
        return nullptr;
    t_blocksEnd.armed = true;
    return &t_blocks.lists[kind];
}

}  // namespace

CBlockArena& CBlockArena::Get()
{
    // Never destroyed: blocks of static objects may go after it.
    static CBlockArena* arena = new CBlockArena;
    return *arena;
}

void* CBlockArena::Take(Kind kind, size_t size)
{
    List* mine = MyBlocks(kind);
    if (mine == nullptr || mine->head == nullptr)
        return Get().TakeShared(kind, size, mine);
    return PopBlock(*mine, size);
}

void CBlockArena::Give(Kind kind, void* p)
{
    List* mine = MyBlocks(kind);
    if (mine == nullptr) {
        NextFree(p) = nullptr;
        Get().GiveShared(kind, List{p, p, 1});
        return;
    }
    NextFree(p) = mine->head;
    if (mine->head == nullptr)
        mine->tail = p;
    mine->head = p;
    if (++mine->count >= kKeptBlocks) {
        Get().GiveShared(kind, *mine);
        *mine = List();
    }
}

// With the thread's list empty (or the thread ended): the list given last,
// which becomes the thread's, or a new block.
void* CBlockArena::TakeShared(Kind kind, size_t size, List* mine)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    std::vector<List>& lists = m_lists[kind];
    if (!lists.empty()) {
        List& last = lists.back();
        if (mine == nullptr) {
            void* p = PopBlock(last, size);
            if (last.count == 0)
                lists.pop_back();
            return p;
        }
        *mine = last;
        lists.pop_back();
        lock.unlock();
        return PopBlock(*mine, size);
    }
    if (m_left < size && !Grow())
        return ::operator new(size);
    // New blocks, several at once for the thread: the next ones come without
    // the lock.
    const size_t count = mine == nullptr ? 1 : std::min(kCarvedBlocks, m_left / size);
    void* p = m_next;
    for (size_t i = 1; i < count; ++i) {
        void* block = m_next + i * size;
        NextFree(block) = i + 1 < count ? m_next + (i + 1) * size : nullptr;
    }
    if (count > 1)
        *mine = List{m_next + size, m_next + (count - 1) * size, count - 1};
    m_next += count * size;
    m_left -= count * size;
    return p;
}

void CBlockArena::GiveShared(Kind kind, const List& list)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_lists[kind].push_back(list);
}

bool CBlockArena::Grow()
{
    // Twice the piece, so that an aligned piece lies within.
    void* mapped = mmap(nullptr, 2 * kArenaPiece, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return false;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kArenaPiece - 1) & ~(kArenaPiece - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + kArenaPiece), start + 2 * kArenaPiece - aligned - kArenaPiece);
    madvise(reinterpret_cast<void*>(aligned), kArenaPiece, MADV_HUGEPAGE);
    m_next = reinterpret_cast<char*>(aligned);
    m_left = kArenaPiece;
    return true;
}

void CBlockArena::ThreadEnded()
{
    for (int kind = 0; kind < kKinds; ++kind) {
        List& list = t_blocks.lists[kind];
        if (list.head != nullptr)
            Get().GiveShared(Kind(kind), list);
        list = List();
    }
    t_blocks.closed = true;
}

ThreadBlocksEnd::~ThreadBlocksEnd()
{
    if (armed)
        CBlockArena::ThreadEnded();
}
