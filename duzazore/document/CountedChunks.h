#pragma once
// Reading a list stored as a count followed by one chunk per element.
#include <cstdint>
#include <utility>

#include "duzazore/core/CChunkArchive.h"

// Reads count elements: make() gives a new element, whose Serialize reads its
// chunk and answers whether the stream held it, and add() takes it. A
// negative count, or an element the count announces but the stream lacks,
// is damage: the archive fails and reading stops.
template <typename Make, typename Add>
void ReadCountedChunks(CChunkArchive& ar, int32_t count, Make make, Add add)
{
    if (!ar.Check(count >= 0))
        return;
    for (int32_t i = 0; i < count && ar.GetError() == CChunkArchive::kErrNone; ++i) {
        auto element = make();
        if (!ar.Check(element->Serialize(ar)))
            return;
        add(std::move(element));
    }
}
