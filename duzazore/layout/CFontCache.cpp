// Font cache of the drawing of presentations.
#include "duzazore/layout/CFontCache.h"

#include <cstddef>

const LogFont* CFontCache::GetFont(const LogFont& request)
{
    for (Entry& entry : m_entries) {
        if (entry.inUse && entry.font == request) {
            // A hit renews the stamp, which is what makes the lowest stamp the least recently used
            // entry.
            entry.stamp = m_counter++;
            return &entry.font;
        }
    }
    // Reuse overwrites the record in place, so a pointer handed out earlier for this entry then
    // describes the new font.
    Entry& entry = m_entries[std::size_t(FindFreeOrOldest())];
    entry.inUse = true;
    entry.font = request;
    entry.stamp = m_counter++;
    ++m_created;
    return &entry.font;
}

int CFontCache::FindFreeOrOldest() const
{
    int oldest = 0;
    // A free entry wins over any eviction; stamps decide only when all are in use.
    for (int i = 0; i < kEntries; ++i) {
        if (!m_entries[std::size_t(i)].inUse)
            return i;
        if (m_entries[std::size_t(i)].stamp < m_entries[std::size_t(oldest)].stamp)
            oldest = i;
    }
    return oldest;
}
