#include "duzazore/core/COldArchive.h"

COldArchive::COldArchive(std::vector<uint8_t> bytes)
    : m_bytes(std::move(bytes))
{
}

bool COldArchive::Take(size_t n)
{
    if (m_error || n > m_bytes.size() - m_pos) {
        m_error = true;
        return false;
    }
    return true;
}

uint8_t COldArchive::ReadByte()
{
    if (!Take(1))
        return 0;
    return m_bytes[m_pos++];
}

uint16_t COldArchive::ReadWord()
{
    if (!Take(2))
        return 0;
    const uint16_t v = static_cast<uint16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
    m_pos += 2;
    return v;
}

int16_t COldArchive::ReadShort()
{
    return static_cast<int16_t>(ReadWord());
}

uint32_t COldArchive::ReadDWord()
{
    if (!Take(4))
        return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(m_bytes[m_pos + i]) << (8 * i);
    m_pos += 4;
    return v;
}

int32_t COldArchive::ReadLong()
{
    return static_cast<int32_t>(ReadDWord());
}

std::string COldArchive::ReadString()
{
    size_t length = ReadByte();
    if (length == 0xFF) {
        length = ReadWord();
        if (length == 0xFFFE) {
            m_error = true;  // a wide-character string: never written by the old program
        } else if (length == 0xFFFF) {
            length = ReadDWord();
        }
    }
    if (m_error || !Take(length))
        return std::string();
    std::string s(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
    m_pos += length;
    return s;
}

Fract64 COldArchive::ReadFract64()
{
    const uint32_t low = ReadDWord();
    return Fract64::FromWords(low, ReadDWord());
}
