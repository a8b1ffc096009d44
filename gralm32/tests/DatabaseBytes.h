/*
 * Supplies little-endian readers and writers for single numbers, and on top of them builders for
 * file headers, field descriptors, access blocks and record bodies. A test fills a Header, chooses
 * the new or the old layout, appends the other parts itself and can patch single numbers
 * afterwards with Set16 or Set32. Gzip and Gunzip wrap and unwrap the finished bytes.
 */
#pragma once
// Database files built and taken apart byte by byte by the tests, from the
// file layout alone, independent of the engine's reader and writer.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dbbytes {

inline void Put16(std::string& s, int v)
{
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}

// The 64-bit parameter takes negative values as well as unsigned ones above the signed 32-bit
// range; only the low 32 bits are written.
inline void Put32(std::string& s, int64_t v)
{
    Put16(s, int(v & 0xFFFF));
    Put16(s, int((uint64_t(v) >> 16) & 0xFFFF));
}

inline int Get16(const std::string& s, size_t pos)
{
    // The result is signed, so bytes FF FF read as -1. Each byte passes through uint8_t first
    // because char may be signed.
    return int16_t(uint8_t(s[pos]) | uint8_t(s[pos + 1]) << 8);
}

inline int32_t Get32(const std::string& s, size_t pos)
{
    return int32_t(uint32_t(uint8_t(s[pos])) | uint32_t(uint8_t(s[pos + 1])) << 8 |
                   uint32_t(uint8_t(s[pos + 2])) << 16 | uint32_t(uint8_t(s[pos + 3])) << 24);
}

// Overwrites two bytes in place and never lengthens the string, so pos + 1 must already lie inside
// it.
inline void Set16(std::string& s, size_t pos, int v)
{
    s[pos] = char(v & 0xFF);
    s[pos + 1] = char((v >> 8) & 0xFF);
}

inline void Set32(std::string& s, size_t pos, int64_t v)
{
    Set16(s, pos, int(v & 0xFFFF));
    Set16(s, pos + 2, int((uint64_t(v) >> 16) & 0xFFFF));
}

// A field descriptor of 80 bytes.
inline std::string Descriptor(const char* name, int type, int unique = 0, int array = 0,
                              int uniqueAccess = -1)
{
    // The zero fill ends the name, which must stay under 22 characters or the type written next
    // would overwrite its tail.
    std::string d(80, '\0');
    std::memcpy(d.data(), name, std::strlen(name));
    Set16(d, 22, type);
    Set16(d, 24, unique);
    Set16(d, 30, uniqueAccess);
    Set16(d, 32, array);
    return d;
}

// The counts are written as given and not derived from the fields list, so a test can also make a
// header that contradicts itself.
struct Header {
    std::vector<std::pair<int, std::string>> fields;  // number, descriptor
    int fieldCount = 0, accessCount = 0, status = 3;
    int32_t stamp = 77, highest = 0, count = 0;
    uint32_t format = 0x2AB433EC;
};

inline std::string NewHeader(const Header& h)
{
    std::string s(20444, '\0');
    // Field n starts at 30 + 80 * n, so field 3 is at 270. A descriptor that is not exactly 80
    // bytes would shift everything behind it.
    for (const auto& [n, d] : h.fields)
        s.replace(30 + size_t(n) * 80, 80, d);
    Set16(s, 20032, h.fieldCount);
    Set16(s, 20034, h.accessCount);
    Set16(s, 20038, h.status);
    Set32(s, 20040, h.stamp);
    Set32(s, 20044, h.highest);
    Set32(s, 20048, h.count);
    Set32(s, 20440, h.format);
    return s;
}

inline std::string OldHeader(const Header& h)
{
    std::string s(16444, '\0');
    for (const auto& [n, d] : h.fields)
        s.replace(30 + size_t(n) * 80, 80, d);
    // This layout stores count and highest in 16 bits, so larger values lose their upper half.
    Set16(s, 16030, h.count);
    Set16(s, 16032, h.fieldCount);
    Set16(s, 16034, h.accessCount);
    Set16(s, 16036, h.highest);
    Set16(s, 16038, h.status);
    Set32(s, 16040, h.stamp);
    // The format word is fixed here and the one in the Header is ignored.
    Set32(s, 16440, 0x2AB433EA);
    return s;
}

// Empty user-data entries.
inline std::string UserData(int entries)
{
    return std::string(size_t(entries) * 4, '\0');
}

// An access block with no criteria and the given long sort key.
inline std::string AccessBlock(int number, const char* name, int keyField, int32_t stamp, int32_t length,
                               int oldLength = -1)
{
    std::string s = "accs";
    Put16(s, 0);
    // A negative keyField gives a block without a sort key: the count is 0 and the eight bytes at
    // the end are left out, making 78 bytes instead of 86.
    Put16(s, keyField >= 0 ? 1 : 0);
    Put16(s, number);
    Put16(s, oldLength);
    Put32(s, stamp);
    Put32(s, length);
    s += std::string(8, '\0');
    std::string n(50, '\0');
    std::memcpy(n.data(), name, std::strlen(name));
    s += n;
    if (keyField >= 0) {
        Put16(s, keyField);
        Put32(s, 1);
        Put16(s, 3);
    }
    return s;
}

// A record body with one long field.
inline std::string LongBody(int field, int32_t value)
{
    std::string b;
    // Three words and the field entry of two words take ten bytes, so the value sits at offset 10
    // and the body ends at 14.
    Put16(b, 1);
    Put16(b, 14);
    Put16(b, 14);
    Put16(b, field);
    Put16(b, 10);
    Put32(b, value);
    return b;
}

inline std::string Gzip(const std::string& data)
{
    // The extra 64 bytes leave room for the gzip wrapping, so the single deflate call with
    // Z_FINISH can complete.
    std::string out(compressBound(data.size()) + 64, '\0');
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

inline std::string Gunzip(const std::string& data)
{
    std::string out;
    z_stream z{};
    // Adding 32 lets inflate recognise a gzip or zlib header by itself.
    inflateInit2(&z, 15 + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    char buffer[65536];
    int r;
    // The loop ends at the end of the stream and also on an error, so cut or damaged input returns
    // the bytes decoded so far without a sign of failure.
    do {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        r = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    } while (r == Z_OK);
    inflateEnd(&z);
    return out;
}

}  // namespace dbbytes
