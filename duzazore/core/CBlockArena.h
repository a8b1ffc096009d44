#pragma once
// The memory of the value blocks (CDataBlock), of the value objects
// (CRubValuePool) and of the value sets' arrays of them: large pieces asked of the system at once, in huge pages where it gives them, so that a document's
// tens of thousands of blocks cost a few page faults rather than one per few
// blocks. Dropped blocks are kept for the next ones, and the pieces stay with
// the process for the next documents.
//
// Each thread keeps the blocks it dropped, and new blocks it took several at
// once, in a stack of their addresses for each kind, which it takes from and
// gives to without a lock: reading a document and closing one make and drop
// blocks by the ten thousand in a row. The stack holds addresses rather than
// blocks linked through their bytes, so that taking a block never waits for
// the memory of the one before, and the blocks a few places down are asked
// of the memory while the top one is filled. Half of a full stack, and the
// stack of a thread that ends, go to the arena, for any thread to take.
#include <cstddef>
#include <mutex>
#include <vector>

class CBlockArena {
public:
    // The kinds of blocks, each of one size: value blocks, pieces of the
    // value objects' pools (CRubValuePool), and arrays of 4 KB, 8 KB and so
    // on to 128 KB (CArenaArray).
    enum Kind { kValueBlock, kValuePiece, kArray4K, kArray128K = kArray4K + 5, kKinds };

    // The smallest array kind that holds the bytes; kKinds when none does.
    static Kind ArrayKind(size_t bytes);
    static size_t ArraySize(Kind kind) { return size_t(4096) << (kind - kArray4K); }

    static void* Take(Kind kind, size_t size);
    static void Give(Kind kind, void* p);
    // The calling thread ends: its blocks go to the arena, and the blocks it
    // still drops go there one by one.
    static void ThreadEnded();

    // The addresses of dropped blocks, most recent on top.
    struct Stack {
        void** blocks = nullptr;
        size_t count = 0;
    };

private:
    static CBlockArena& Get();
    void* TakeShared(Kind kind, size_t size, Stack* mine);
    void GiveShared(Kind kind, void* const* blocks, size_t count);
    bool Grow();

    std::mutex m_mutex;
    std::vector<void*> m_free[kKinds];
    char* m_next = nullptr;
    size_t m_left = 0;
};
