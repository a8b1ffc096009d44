#pragma once
#include <cstddef>
#include <memory>

#include "duzazore/core/CRubValue.h"

class CRubrique;

// Storage for the value objects of one value set. A set makes and drops
// them by the hundred at a time (reading a file, a new year, a copy), and a
// heap allocation of its own for each cost more than reading its values.
// Slots of destroyed objects are used again, before new ones. The memory
// comes in pieces of a few slots from the value arena (CBlockArena), which
// keeps the pieces of dropped documents for the next ones; a piece's slots
// are handed out in order, untouched until then, and the pieces go back with
// the pool, which must outlive every object made from it.
class CRubValuePool {
public:
    // Destroys the object and gives its slot back to its pool, which the
    // slot names: a set holds a pointer for each item of the table, most of
    // them null, and one without a deleter's state costs half the memory.
    struct Deleter {
        void operator()(CRubValue* value) const;
    };
    using Ptr = std::unique_ptr<CRubValue, Deleter>;

    CRubValuePool() = default;
    ~CRubValuePool();
    CRubValuePool(const CRubValuePool&) = delete;
    CRubValuePool& operator=(const CRubValuePool&) = delete;

    // A value object for the item (CRubValue's constructor).
    Ptr Make(CRubrique* item);
    // Room for count free objects.
    void Reserve(size_t count);
    // The objects made and not destroyed.
    size_t InUse() const { return m_inUse; }

private:
    struct Slot {
        CRubValuePool* pool;
        union {
            Slot* next;
            alignas(CRubValue) unsigned char bytes[sizeof(CRubValue)];
        };
    };

    // The slots of a piece, and the link to the pool's next piece.
    static constexpr size_t kPieceSlots = 16;
    struct Piece {
        Slot cells[kPieceSlots];
        Piece* next;
    };

    void Destroy(CRubValue* value);
    // The next slot never used: of the piece being handed out, or of a new
    // one.
    Slot* NewSlot();
    static Piece* TakePiece();
    size_t FreeCount() const;

    // Pieces handed out, and pieces taken ahead (Reserve), not yet touched.
    Piece* m_pieces = nullptr;
    Piece* m_ahead = nullptr;
    size_t m_aheadCount = 0;
    // Slots of destroyed objects, and the unused rest of the first piece.
    Slot* m_free = nullptr;
    size_t m_freeCount = 0;
    Slot* m_unused = nullptr;
    Slot* m_unusedEnd = nullptr;
    size_t m_inUse = 0;
};
