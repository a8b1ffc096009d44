/*
 * Keeps one field number with its bytes and converts them to and from a saved form: two
 * little-endian shorts, length then field, followed by the data.
 */
#include "gralm32/CFieldUserData.h"

namespace {

void PutShort(std::string& out, int16_t v)
{
    out.push_back(char(uint16_t(v) & 0xFF));
    out.push_back(char(uint16_t(v) >> 8));
}

int16_t ShortAt(const std::string& bytes, size_t pos)
{
    return int16_t(uint8_t(bytes[pos]) | uint8_t(bytes[pos + 1]) << 8);
}

}  // namespace

void CFieldUserData::Set(int16_t field, const void* data, int16_t length)
{
    m_field = field;
    m_data.assign(static_cast<const char*>(data), length > 0 ? size_t(length) : 0);
}

bool CFieldUserData::Get(int16_t& field, const uint8_t*& data, int16_t& length) const
{
    field = m_field;
    length = Length();
    // Points into m_data, so it holds only until the next Set, Clear or Read.
    data = reinterpret_cast<const uint8_t*>(m_data.data());
    return !m_data.empty();
}

void CFieldUserData::Clear()
{
    m_data.clear();
}

void CFieldUserData::Write(std::string& out) const
{
    PutShort(out, Length());
    PutShort(out, m_field);
    out += m_data;
}

bool CFieldUserData::Read(const std::string& bytes, size_t& pos)
{
    // Comparing pos first keeps the subtraction from wrapping. On failure pos and the entry stay
    // unchanged; a length of 3 read at pos 10 moves pos to 17.
    if (pos > bytes.size() || bytes.size() - pos < 4)
        return false;
    const int16_t length = ShortAt(bytes, pos);
    const int16_t field = ShortAt(bytes, pos + 2);
    if (length < 0 || bytes.size() - pos - 4 < size_t(length))
        return false;
    m_field = field;
    m_data = bytes.substr(pos + 4, size_t(length));
    pos += 4 + size_t(length);
    return true;
}
