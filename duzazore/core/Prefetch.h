#pragma once
#include <cstddef>

// Asking the processor for memory ahead of its use: a document's reading,
// saving and computing walk tens of megabytes of values that lie out of the
// cache, and each wait on them costs more than the work done with them.

// The memory's unit of transfer.
constexpr size_t kCacheLine = 64;

// The cache lines of those bytes, to be read (none for null).
inline void PrefetchBytes(const void* start, size_t size)
{
    const auto* bytes = static_cast<const char*>(start);
    for (size_t at = 0; bytes != nullptr && at < size; at += kCacheLine)
        __builtin_prefetch(bytes + at);
}

// The same, to be written.
inline void PrefetchBytesForWrite(const void* start, size_t size)
{
    const auto* bytes = static_cast<const char*>(start);
    for (size_t at = 0; bytes != nullptr && at < size; at += kCacheLine)
        __builtin_prefetch(bytes + at, 1);
}
