#include "duzazore/core/CRubValuePool.h"

#include <cstddef>
#include <new>

#include "duzazore/core/CBlockArena.h"

CRubValuePool::~CRubValuePool()
{
    while (m_pieces != nullptr) {
        Piece* piece = m_pieces;
        m_pieces = piece->next;
        CBlockArena::Give(CBlockArena::kValuePiece, piece);
    }
}

void CRubValuePool::Reserve(size_t count)
{
    while (m_freeCount < count) {
        // Not initialised: each slot is made a free-list link below, the
        // first slot of the piece first in the list.
        auto* piece = static_cast<Piece*>(CBlockArena::Take(CBlockArena::kValuePiece, sizeof(Piece)));
        piece->next = m_pieces;
        m_pieces = piece;
        for (size_t i = kPieceSlots; i-- > 0;) {
            piece->cells[i].pool = this;
            piece->cells[i].next = m_free;
            m_free = &piece->cells[i];
        }
        m_freeCount += kPieceSlots;
        m_capacity += kPieceSlots;
    }
}

CRubValuePool::Ptr CRubValuePool::Make(CRubrique* item)
{
    if (m_free == nullptr)
        Reserve(1);
    Slot* slot = m_free;
    m_free = slot->next;
    --m_freeCount;
    // The next slot lies in memory that a dropped document may have left out
    // of the cache, and making an object writes all of it: its lines are
    // fetched for writing while this object is made and read.
    if (m_free != nullptr) {
        for (size_t at = 0; at < sizeof(Slot); at += CDataBlock::kCacheLine)
            __builtin_prefetch(reinterpret_cast<const char*>(m_free) + at, 1);
    }
    return Ptr(new (slot->bytes) CRubValue(item));
}

void CRubValuePool::Deleter::operator()(CRubValue* value) const
{
    auto* bytes = reinterpret_cast<unsigned char*>(value) - offsetof(Slot, bytes);
    reinterpret_cast<Slot*>(bytes)->pool->Destroy(value);
}

void CRubValuePool::Destroy(CRubValue* value)
{
    if (value == nullptr)
        return;
    value->~CRubValue();
    Slot* slot = reinterpret_cast<Slot*>(reinterpret_cast<unsigned char*>(value) - offsetof(Slot, bytes));
    slot->next = m_free;
    m_free = slot;
    ++m_freeCount;
}
