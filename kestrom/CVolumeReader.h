#pragma once
// Reads a backup volume through a 4,096-byte buffer: the header's
// little-endian words and counted strings, then the payload slice.
#include <cstdint>
#include <string>

#include "kestrom/CMyFile.h"

class CVolumeReader {
public:
    // 1 when the volume file is open for reading.
    int Open(const std::string& path);
    void Close();
    int LastError() const { return m_file.LastError(); }

    // Bytes read, fewer only at the end of the file or on a read error.
    size_t Read(void* buffer, size_t count);
    // False when the file ends before the value.
    bool ReadByte(uint8_t& value);
    bool ReadWord(uint16_t& value);
    bool ReadDword(uint32_t& value);
    // A string in the archive form: the length as a byte below 255, else
    // 0xFF and a word below 0xFFFE, else 0xFF, 0xFFFF and a dword; then
    // the characters.
    bool ReadString(std::string& value);

private:
    CMyFile m_file;
    char m_buffer[4096] = {};
    size_t m_filled = 0;
    size_t m_next = 0;
};

// The archive form of a string and of little-endian integers, for writers.
void AppendArchiveString(std::string& out, const std::string& value);
void AppendWord(std::string& out, uint16_t value);
void AppendDword(std::string& out, uint32_t value);
