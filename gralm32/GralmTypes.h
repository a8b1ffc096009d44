#pragma once
// Field types of the record engine, the sizes and limits every part of it
// shares, and the little-endian byte access of its stored forms.
#include <cstdint>
#include <cstring>

enum GralmFieldType : int16_t {
    FIELDUNDEFINED = 0,
    FIELDSTRING = 1,
    FIELDSHORT = 2,
    FIELDLONG = 3,
    FIELDLONGLONG = 4,  // a Fract64, low word first
    FIELDDOUBLE = 5,
};
// A record's type of an array field: the database type plus this.
inline constexpr int16_t kGralmArrayType = 20;

namespace gralm {

inline constexpr int kMaxFields = 250;
inline constexpr int kMaxAccesses = 250;
inline constexpr int kMaxArrayElements = 200;
inline constexpr int kMaxFieldName = 20;

// Bytes per value of a type: 0 for text.
inline int TypeSize(int type)
{
    static constexpr int kSizes[] = {0, 0, 2, 4, 8, 8};
    return type >= 0 && type <= FIELDDOUBLE ? kSizes[type] : 0;
}

inline uint16_t Word(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
inline int16_t Short(const uint8_t* p)
{
    return int16_t(Word(p));
}
inline int32_t Long(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
inline void PutWord(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void PutLong(uint8_t* p, int32_t v)
{
    const auto u = uint32_t(v);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
}

}  // namespace gralm
