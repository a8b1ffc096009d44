#include "duzazore/core/CRubValuePool.h"

#include <cstddef>
#include <new>

#include "duzazore/core/CBlockArena.h"
#include "duzazore/core/Prefetch.h"

namespace {

// How many slots ahead of the one handed out are asked of the memory.
constexpr ptrdiff_t kSlotsAhead = 2;

}  // namespace

CRubValuePool::~CRubValuePool()
{
    for (Piece* list : {m_pieces, m_ahead}) {
        while (list != nullptr) {
            Piece* piece = list;
            list = piece->next;
            CBlockArena::Give(CBlockArena::kValuePiece, piece);
        }
    }
}

size_t CRubValuePool::FreeCount() const
{
    return m_freeCount + size_t(m_unusedEnd - m_unused) + m_aheadCount * kPieceSlots;
}

void CRubValuePool::Reserve(size_t count)
{
    for (size_t free = FreeCount(); free < count; free += kPieceSlots) {
        Piece* piece = TakePiece();
        piece->next = m_ahead;
        m_ahead = piece;
        ++m_aheadCount;
    }
}

CRubValuePool::Piece* CRubValuePool::TakePiece()
{
    return static_cast<Piece*>(CBlockArena::Take(CBlockArena::kValuePiece, sizeof(Piece)));
}

CRubValuePool::Slot* CRubValuePool::NewSlot()
{
    if (m_unused == m_unusedEnd) {
        Piece* piece = m_ahead;
        if (piece != nullptr) {
            m_ahead = piece->next;
            --m_aheadCount;
        } else {
            piece = TakePiece();
        }
        piece->next = m_pieces;
        m_pieces = piece;
        m_unused = piece->cells;
        m_unusedEnd = piece->cells + kPieceSlots;
    }
    Slot* slot = m_unused++;
    // Making an object writes all of its slot, in memory that a dropped
    // document may have left out of the cache: the lines of a slot a few
    // places on are fetched while this one is made and read.
    if (m_unusedEnd - m_unused >= kSlotsAhead)
        PrefetchBytesForWrite(slot + kSlotsAhead, sizeof(Slot));
    return slot;
}

CRubValuePool::Ptr CRubValuePool::Make(CRubrique* item)
{
    Slot* slot = m_free;
    if (slot != nullptr) {
        m_free = slot->next;
        --m_freeCount;
    } else {
        slot = NewSlot();
        slot->pool = this;
    }
    ++m_inUse;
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
    --m_inUse;
}
