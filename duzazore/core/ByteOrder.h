#pragma once
#include <cstdint>

// Numbers stored low byte first, as the file formats keep them.
inline uint16_t LittleEndian16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

inline uint32_t LittleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void PutLittleEndian16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void PutLittleEndian32(uint8_t* p, uint32_t v)
{
    PutLittleEndian16(p, uint16_t(v));
    PutLittleEndian16(p + 2, uint16_t(v >> 16));
}
