#pragma once
// Reader of the older documents' archive format (the class library's plain
// archive): little-endian scalars and length-prefixed strings without a
// terminator. The length is one byte below 255; else the byte 0xFF and a
// 16-bit length below 0xFFFE; else 0xFF, the word 0xFFFF and a 32-bit
// length. Reading past the end, or a length beyond the data, puts the reader
// in error: that value and every later one read as 0 or empty.
#include <cstdint>
#include <string>
#include <vector>

#include "gralm32/Fract64.h"

class COldArchive {
public:
    explicit COldArchive(std::vector<uint8_t> bytes);

    bool IsStoring() const { return false; }
    bool HasError() const { return m_error; }
    size_t GetPosition() const { return m_pos; }
    // Puts the reader in error for data found damaged by its caller.
    void Fail() { m_error = true; }

    uint8_t ReadByte();
    uint16_t ReadWord();
    int16_t ReadShort();
    uint32_t ReadDWord();
    int32_t ReadLong();
    std::string ReadString();
    // A LONG holding the low 32 bits, then a DWORD holding the high ones.
    Fract64 ReadFract64();

private:
    bool Take(size_t n);

    std::vector<uint8_t> m_bytes;
    size_t m_pos = 0;
    bool m_error = false;
};
