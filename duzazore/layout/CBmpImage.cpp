// Reading and writing BMP files for presentation images.
#include "duzazore/layout/CBmpImage.h"

#include <fstream>
#include <iterator>

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr uint64_t kMaxPixels = 1ull << 28;  // beyond any image of a pay slip

// Assembled byte by byte, so neither the alignment of p nor the byte order of the machine matters.
uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

bool DrawableBitCount(uint16_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

}  // namespace

void CBmpImage::Clear()
{
    *this = CBmpImage();
}

bool CBmpImage::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Clear();
        return false;
    }
    return LoadBytes(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

bool CBmpImage::LoadBytes(const std::vector<uint8_t>& file)
{
    // Cleared before any check, so every refusal below leaves an empty image, not the previous
    // one.
    Clear();
    if (file.size() < kFileHeader + kInfoHeader || file[0] != 'B' || file[1] != 'M')
        return false;
    const uint8_t* info = file.data() + kFileHeader;
    const int32_t width = int32_t(Le32(info + 4));
    const int32_t height = int32_t(Le32(info + 8));
    const uint16_t bitCount = Le16(info + 14);
    if (Le32(info) != kInfoHeader || Le32(info + 16) != 0 || !DrawableBitCount(bitCount))
        return false;
    // A negative height marks rows stored from the top. INT32_MIN is refused because its magnitude
    // does not fit the int32_t height.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return false;
    const uint64_t rows = uint64_t(height < 0 ? -int64_t(height) : height);
    if (uint64_t(width) * rows > kMaxPixels)
        return false;
    // A count of 0 stands for the full table of the depth, 256 colours at 8 bits. At 24 and 32
    // bits it really means no table.
    uint64_t colors = Le32(info + 32);
    if (colors == 0 && bitCount != 24 && bitCount != 32)
        colors = 1ull << bitCount;
    // Rows are padded to whole groups of 4 bytes: 3 pixels of 24 bits need 72 bits, and (72 + 31)
    // / 32 * 4 gives 12 bytes.
    const uint64_t stride = (uint64_t(bitCount) * uint64_t(width) + 31) / 32 * 4;
    uint64_t imageSize = Le32(info + 20);
    if (imageSize == 0)
        imageSize = stride * rows;
    // Counts and sizes against the file before anything is allocated.
    const uint64_t tableEnd = kFileHeader + kInfoHeader + colors * 4;
    // An offset of 0 is taken as pixels directly after the colour table. The sums are made in 64
    // bits, so large 32-bit fields cannot wrap past the size checks.
    const uint64_t offset = Le32(file.data() + 10) != 0 ? Le32(file.data() + 10) : tableEnd;
    if (imageSize < stride * rows || tableEnd > file.size() || offset + imageSize > file.size())
        return false;
    // The block drops the file header and any gap before the pixels, so m_bitsOffset counts from
    // the info header and differs from the file's own offset.
    m_block.assign(file.begin() + kFileHeader, file.begin() + ptrdiff_t(tableEnd));
    m_bitsOffset = m_block.size();
    m_block.insert(m_block.end(), file.begin() + ptrdiff_t(offset),
                   file.begin() + ptrdiff_t(offset + imageSize));
    m_width = width;
    m_height = int32_t(rows);
    m_topDown = height < 0;
    m_bitCount = bitCount;
    m_colors = uint32_t(colors);
    m_stride = size_t(stride);
    return true;
}

uint32_t CBmpImage::PaletteColor(uint32_t index) const
{
    // An index beyond the table gives black; without this test a small table would let pixel bytes
    // be read as colours.
    if (index >= m_colors)
        return 0;
    const uint8_t* p = m_block.data() + kInfoHeader + 4 * index;
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

uint32_t CBmpImage::GetPixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    // Rows are stored from the bottom unless m_topDown: with a height of 10, y = 0 is stored row
    // 9.
    const size_t row = size_t(m_topDown ? y : m_height - 1 - y);
    const uint8_t* line = m_block.data() + m_bitsOffset + row * m_stride;
    switch (m_bitCount) {
    case 1:
        // The leftmost pixel sits in the highest bit of its byte, and at 4 bits in the high half.
        return PaletteColor((line[x / 8] >> (7 - x % 8)) & 1);
    case 4:
        return PaletteColor((line[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
    case 8:
        return PaletteColor(line[x]);
    default: {
        // 24 and 32 bits differ only in the step of 3 or 4 bytes; the fourth byte is ignored.
        const uint8_t* p = line + size_t(x) * size_t(m_bitCount / 8);
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    }
}

// The caller must give at least width x height pixels, as the vector's size is not checked.
std::vector<uint8_t> CBmpImage::Write24(int32_t width, int32_t height, const std::vector<uint32_t>& pixels)
{
    const uint32_t stride = (24 * uint32_t(width) + 31) / 32 * 4;
    const uint32_t bits = stride * uint32_t(height);
    std::vector<uint8_t> out = {'B', 'M'};
    Put32(out, uint32_t(kFileHeader + kInfoHeader) + bits);
    Put32(out, 0);
    Put32(out, uint32_t(kFileHeader + kInfoHeader));
    Put32(out, uint32_t(kInfoHeader));
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, bits);
    // Both resolutions and both colour counts are left at 0.
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    // The positive height written above announces rows from the bottom, so the last row goes out
    // first.
    for (int32_t y = height - 1; y >= 0; --y) {
        const size_t start = out.size();
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = pixels[size_t(y) * size_t(width) + size_t(x)];
            out.insert(out.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
        }
        // Fills the row up to the stride with zeros: 3 pixels make 9 bytes and get 3 more.
        out.resize(start + stride, 0);
    }
    return out;
}
