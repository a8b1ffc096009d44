#include "duzazore/core/CRubValuePool.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace {

constexpr size_t kFirstChunk = 16;

}  // namespace

void CRubValuePool::Reserve(size_t count)
{
    if (count <= m_freeCount)
        return;
    const size_t n = count - m_freeCount;
    // Not initialised: each slot is made a free-list link below.
    std::unique_ptr<Slot[]> chunk(new Slot[n]);
    for (size_t i = 0; i < n; ++i) {
        chunk[i].pool = this;
        chunk[i].next = m_free;
        m_free = &chunk[i];
    }
    m_chunks.push_back(std::move(chunk));
    m_freeCount += n;
    m_capacity += n;
}

CRubValuePool::Ptr CRubValuePool::Make(CRubrique* item)
{
    // Chunks grow with the pool, so that a set holds few of them.
    if (m_free == nullptr)
        Reserve(std::max(kFirstChunk, m_capacity));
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
