#pragma once
#include <cstddef>
#include <cstdint>

// The gzip check sum (zlib's crc32) of size bytes, continuing from crc (0 to
// start). On processors with carry-less multiplication the bulk of the bytes
// is folded sixteen at a time, several times faster than zlib's tables.
uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size);
