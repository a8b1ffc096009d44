/*
 * Serves small reads of a volume from one block buffer, and holds the encoders for the same
 * integer and string forms. The typed readers all go through Read, so header values and raw bytes
 * share one position and must be taken in file order. The bytes from m_next up to m_filled are not
 * yet handed out; when the two meet, the next block is loaded.
 */
#include "kestrom/CVolumeReader.h"

#include <algorithm>
#include <cstring>

int CVolumeReader::Open(const std::string& path)
{
    m_file.Close();
    // Drops bytes left from a previous volume, which Read would otherwise hand out first.
    m_filled = m_next = 0;
    return m_file.Open(path.c_str(), CMyFile::modeRead | CMyFile::shareDenyWrite);
}

void CVolumeReader::Close()
{
    m_file.Close();
    m_filled = m_next = 0;
}

size_t CVolumeReader::Read(void* buffer, size_t count)
{
    char* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < count) {
        if (m_next == m_filled) {
            m_next = 0;
            m_filled = m_file.IsOpen() ? m_file.Read(m_buffer, sizeof m_buffer) : 0;
            if (m_filled == 0)
                break;
        }
        // A request may span blocks: 5,000 bytes starting on a full, fresh buffer are copied as
        // 4,096 and then 904.
        const size_t n = std::min(count - done, m_filled - m_next);
        std::memcpy(out + done, m_buffer + m_next, n);
        m_next += n;
        done += n;
    }
    return done;
}

bool CVolumeReader::ReadByte(uint8_t& value)
{
    return Read(&value, 1) == 1;
}

bool CVolumeReader::ReadWord(uint16_t& value)
{
    uint8_t b[2];
    // A failed read still consumes the bytes it got, and leaves value untouched.
    if (Read(b, 2) != 2)
        return false;
    value = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
}

bool CVolumeReader::ReadDword(uint32_t& value)
{
    uint8_t b[4];
    if (Read(b, 4) != 4)
        return false;
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool CVolumeReader::ReadString(std::string& value)
{
    value.clear();
    uint8_t shortLength = 0;
    if (!ReadByte(shortLength))
        return false;
    uint32_t length = shortLength;
    if (shortLength == 0xFF) {
        uint16_t word = 0;
        if (!ReadWord(word))
            return false;
        length = word;
        if (word == 0xFFFF && !ReadDword(length))
            return false;
    }
    // Read piece by piece: a damaged length cannot claim memory the file does not hold.
    char piece[4096];
    while (length > 0) {
        const size_t want = std::min<size_t>(length, sizeof piece);
        if (Read(piece, want) != want)
            return false;
        value.append(piece, want);
        length -= static_cast<uint32_t>(want);
    }
    return true;
}

void AppendWord(std::string& out, uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void AppendDword(std::string& out, uint32_t value)
{
    AppendWord(out, static_cast<uint16_t>(value & 0xFFFF));
    AppendWord(out, static_cast<uint16_t>(value >> 16));
}

void AppendArchiveString(std::string& out, const std::string& value)
{
    const size_t length = value.size();
    // Length 300 is written as FF 2C 01. Lengths from 0xFFFE up take the dword form; the word
    // 0xFFFF tells ReadString that a dword follows.
    if (length < 0xFF) {
        out += static_cast<char>(length);
    } else {
        out += '\xFF';
        if (length < 0xFFFE) {
            AppendWord(out, static_cast<uint16_t>(length));
        } else {
            AppendWord(out, 0xFFFF);
            AppendDword(out, static_cast<uint32_t>(length));
        }
    }
    out += value;
}
