#pragma once
// The memory of the value blocks (CDataBlock) and of the value objects
// (CRubValuePool): large pieces asked of the system at once, in huge pages where it gives them, so that a document's
// tens of thousands of blocks cost a few page faults rather than one per few
// blocks. Dropped blocks are linked through their first bytes for the next
// ones, and the pieces stay with the process for the next documents.
//
// Each thread keeps the blocks it dropped, and new blocks it took several at
// once, in a list of its own for each kind, which it takes from and gives to without a
// lock: reading a document and closing one make and drop blocks by the ten
// thousand in a row. A list grown long, and the list of a thread that ends,
// go to the arena whole, for any thread to take whole.
#include <cstddef>
#include <mutex>
#include <vector>

class CBlockArena {
public:
    // The kinds of blocks, each of one size: value blocks, and pieces of the
    // value objects' pools (CRubValuePool).
    enum Kind { kValueBlock, kValuePiece, kKinds };

    static void* Take(Kind kind, size_t size);
    static void Give(Kind kind, void* p);
    // The calling thread ends: its list goes to the arena, and the blocks it
    // still drops go there one by one.
    static void ThreadEnded();

    // Dropped blocks linked through their first bytes, most recent first.
    struct List {
        void* head = nullptr;
        void* tail = nullptr;
        size_t count = 0;
    };

private:
    static CBlockArena& Get();
    void* TakeShared(Kind kind, size_t size, List* mine);
    void GiveShared(Kind kind, const List& list);
    bool Grow();

    std::mutex m_mutex;
    std::vector<List> m_lists[kKinds];
    char* m_next = nullptr;
    size_t m_left = 0;
};
