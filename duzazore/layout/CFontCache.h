#pragma once
// The document's cache of the fonts that presentation objects draw with:
// 50 entries, reused by exact match and, when full, the least recently used
// one is given up. The fonts are described by their LOGFONT record with
// heights in layout units; a drawing surface makes its own font from it.
// Objects keep a returned font only until their next drawing.
#include <array>
#include <cstdint>

#include "duzazore/core/LogFont.h"

class CFontCache {
public:
    static constexpr int kEntries = 50;

    // The cached font equal to the request member by member, else a new
    // entry for it; the pointer stays valid until that entry is reused.
    const LogFont* GetFont(const LogFont& request);
    // Fonts made so far (one per miss).
    int32_t GetCreatedCount() const { return m_created; }

private:
    struct Entry {
        bool inUse = false;
        LogFont font;
        uint32_t stamp = 0;
    };
    int FindFreeOrOldest() const;

    std::array<Entry, kEntries> m_entries;
    uint32_t m_counter = 0;
    int32_t m_created = 0;
};
