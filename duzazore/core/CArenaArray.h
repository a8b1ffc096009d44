#pragma once
#include <cstddef>
#include <new>

#include "duzazore/core/CBlockArena.h"

// An allocator for arrays that a document makes and drops by the thousand,
// one for each value set: those up to 128 KB take their memory from the
// value arena (CBlockArena), which keeps it for the next document, rather
// than from the heap, which gives it back to the system at each close and
// faults it in again page by page at the next read.
template <class T> struct CArenaArray {
    using value_type = T;

    CArenaArray() = default;
    template <class U> CArenaArray(const CArenaArray<U>&) { }

    T* allocate(size_t count)
    {
        const size_t bytes = count * sizeof(T);
        const CBlockArena::Kind kind = CBlockArena::ArrayKind(bytes);
        if (kind == CBlockArena::kKinds)
            return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(CBlockArena::Take(kind, CBlockArena::ArraySize(kind)));
    }
    void deallocate(T* p, size_t count)
    {
        const CBlockArena::Kind kind = CBlockArena::ArrayKind(count * sizeof(T));
        if (kind == CBlockArena::kKinds)
            ::operator delete(p);
        else
            CBlockArena::Give(kind, p);
    }

    template <class U> bool operator==(const CArenaArray<U>&) const { return true; }
};
