#include "install/TrueTypeName.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

// Big-endian numbers at an offset; nothing past the end.
struct Reader {
    const std::string& bytes;

    bool Has(uint64_t offset, uint64_t size) const
    {
        return offset <= bytes.size() && size <= bytes.size() - offset;
    }
    uint16_t U16(uint64_t at) const
    {
        return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                     static_cast<unsigned char>(bytes[at + 1]));
    }
    uint32_t U32(uint64_t at) const { return static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2); }
};

void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 big-endian as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16BeToUtf8(const Reader& r, uint64_t at, uint64_t length)
{
    std::string out;
    for (uint64_t i = 0; i + 1 < length; i += 2) {
        uint32_t unit = r.U16(at + i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < length) {
            const uint32_t low = r.U16(at + i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
    return out;
}

}  // namespace

std::optional<std::string> TrueTypeFamilyName(const std::string& bytes)
{
    const Reader r{bytes};
    if (!r.Has(0, 12))
        return std::nullopt;
    const uint16_t tables = r.U16(4);
    if (!r.Has(12, uint64_t(tables) * 16))
        return std::nullopt;
    for (uint16_t t = 0; t < tables; ++t) {
        const uint64_t record = 12 + uint64_t(t) * 16;
        if (bytes.compare(record, 4, "name") != 0)
            continue;
        const uint64_t table = r.U32(record + 8);
        if (!r.Has(table, 6))
            return std::nullopt;
        const uint16_t count = r.U16(table + 2);
        const uint64_t strings = table + r.U16(table + 4);
        if (!r.Has(table + 6, uint64_t(count) * 12))
            return std::nullopt;
        for (uint16_t n = 0; n < count; ++n) {
            const uint64_t name = table + 6 + uint64_t(n) * 12;
            if (r.U16(name) != 3 || r.U16(name + 6) != 1)
                continue;
            const uint64_t length = r.U16(name + 8);
            const uint64_t at = strings + r.U16(name + 10);
            if (!r.Has(at, length))
                return std::nullopt;
            return Utf16BeToUtf8(r, at, length);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> TrueTypeFamilyNameOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return TrueTypeFamilyName(bytes.str());
}
