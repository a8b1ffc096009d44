#pragma once
// The rectangle aspect of a presentation object ("Aspect du rectangle"): the
// border width of each side, the corner radius, the border, background and
// content colours and two flags. Stored as chunk "RASP".
#include <cstdint>

class CChunkArchive;
class COldArchive;

struct CRectAspect {
    static constexpr int32_t kNoBorder = -1;        // a side without a line
    static constexpr uint32_t kNoBackground = 0x1;  // "Sans fond"
    static constexpr uint32_t kNotPrinted = 0x2;    // "Pas imprimé"

    // Widths in layout units: -1 none, 0 a one-pixel line, else the width.
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t radius = 0;  // rounded corners; 0 square
    uint32_t borderColor = 0;
    uint32_t backgroundColor = 0xFFFFFF;
    uint32_t contentColor = 0;  // the colour of a cell's text
    uint32_t flags = 0;

    friend bool operator==(const CRectAspect&, const CRectAspect&) = default;
};

// Writes or reads chunk "RASP" version 1: the five sizes as 16 bits, the
// colours and the flags as 32 bits.
void SerializeAspect(CChunkArchive& ar, CRectAspect& aspect);
// Reads the record of an older document: a version word (ignored), the five
// sizes and four 32-bit values.
void ReadOldAspect(COldArchive& ar, CRectAspect& aspect);
