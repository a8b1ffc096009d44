#include "duzazore/core/CBlockArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "duzazore/core/Prefetch.h"

namespace {

constexpr size_t kArenaPiece = size_t(2) << 20;
// How much of a block is fetched ahead, and how many blocks ahead of the one
// taken.
constexpr size_t kFetchedAhead = 512;
constexpr size_t kBlocksAhead = 4;
// A thread's stack holds this many blocks; a full one gives half to the
// arena, an empty one takes up to half from it.
constexpr size_t kKeptBlocks = 4096;
constexpr size_t kMovedBlocks = kKeptBlocks / 2;
// New blocks a thread takes at once.
constexpr size_t kCarvedBlocks = 64;

// The top block of the stack. The one a few places down lies in memory that
// a reader of a document last touched long ago, and the reader writes most
// of it: its lines are fetched for writing while the blocks above it are
// filled.
void* PopBlock(CBlockArena::Stack& stack, size_t size)
{
    void* p = stack.blocks[--stack.count];
    if (stack.count >= kBlocksAhead)
        PrefetchBytesForWrite(stack.blocks[stack.count - kBlocksAhead], std::min(size, kFetchedAhead));
    return p;
}

// The thread's own stacks, their room made at the first block. Trivially
// destroyed: blocks that static objects drop at exit, after the thread's
// end, still find them, closed.
struct ThreadBlocks {
    CBlockArena::Stack stacks[CBlockArena::kKinds];
    bool closed = false;
};
thread_local ThreadBlocks t_blocks;

// Gives the thread's stacks to the arena when the thread ends.
struct ThreadBlocksEnd {
    bool armed = false;
    ~ThreadBlocksEnd();
};
thread_local ThreadBlocksEnd t_blocksEnd;

// The thread's stack of the kind; null once the thread has ended.
CBlockArena::Stack* MyBlocks(CBlockArena::Kind kind)
{
    if (t_blocks.closed)
        return nullptr;
    CBlockArena::Stack& stack = t_blocks.stacks[kind];
    if (stack.blocks == nullptr) {
        stack.blocks = new void*[kKeptBlocks];
        t_blocksEnd.armed = true;
    }
    return &stack;
}

}  // namespace

CBlockArena& CBlockArena::Get()
{
    // Never destroyed: blocks of static objects may go after it.
    static CBlockArena* arena = new CBlockArena;
    return *arena;
}

CBlockArena::Kind CBlockArena::ArrayKind(size_t bytes)
{
    for (int kind = kArray4K; kind <= kArray128K; ++kind) {
        if (bytes <= ArraySize(Kind(kind)))
            return Kind(kind);
    }
    return kKinds;
}

void* CBlockArena::Take(Kind kind, size_t size)
{
    Stack* mine = MyBlocks(kind);
    if (mine == nullptr || mine->count == 0)
        return Get().TakeShared(kind, size, mine);
    return PopBlock(*mine, size);
}

void CBlockArena::Give(Kind kind, void* p)
{
    Stack* mine = MyBlocks(kind);
    if (mine == nullptr) {
        Get().GiveShared(kind, &p, 1);
        return;
    }
    if (mine->count == kKeptBlocks) {
        // The older half goes; the blocks dropped last stay on top.
        Get().GiveShared(kind, mine->blocks, kMovedBlocks);
        std::copy(mine->blocks + kMovedBlocks, mine->blocks + kKeptBlocks, mine->blocks);
        mine->count -= kMovedBlocks;
    }
    mine->blocks[mine->count++] = p;
}

// With the thread's stack empty (or the thread ended): the blocks given last,
// which fill the thread's stack, or new blocks.
void* CBlockArena::TakeShared(Kind kind, size_t size, Stack* mine)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    std::vector<void*>& shared = m_free[kind];
    if (!shared.empty()) {
        if (mine == nullptr) {
            void* p = shared.back();
            shared.pop_back();
            return p;
        }
        const size_t moved = std::min(kMovedBlocks, shared.size());
        std::copy(shared.end() - ptrdiff_t(moved), shared.end(), mine->blocks);
        shared.resize(shared.size() - moved);
        mine->count = moved;
        lock.unlock();
        return PopBlock(*mine, size);
    }
    if (m_left < size && !Grow())
        return ::operator new(size);
    // New blocks, several at once for the thread: the next ones come without
    // the lock. Their memory is not touched until they are taken.
    const size_t count = mine == nullptr ? 1 : std::min(kCarvedBlocks, m_left / size);
    void* p = m_next;
    for (size_t i = count; i-- > 1;)
        mine->blocks[mine->count++] = m_next + i * size;
    m_next += count * size;
    m_left -= count * size;
    return p;
}

void CBlockArena::GiveShared(Kind kind, void* const* blocks, size_t count)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_free[kind].insert(m_free[kind].end(), blocks, blocks + count);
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
        Stack& stack = t_blocks.stacks[kind];
        if (stack.count > 0)
            Get().GiveShared(Kind(kind), stack.blocks, stack.count);
        delete[] stack.blocks;
        stack = Stack();
    }
    t_blocks.closed = true;
}

ThreadBlocksEnd::~ThreadBlocksEnd()
{
    if (armed)
        CBlockArena::ThreadEnded();
}
