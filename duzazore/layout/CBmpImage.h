#pragma once
// A BMP image of a presentation: the 40-byte info header, the colour table
// and the pixel bits of a BMP file, in one block the image owns. Only files
// whose sizes and counts agree with their length are taken, so that drawing
// never reads past the block.
#include <cstdint>
#include <string>
#include <vector>

class CBmpImage {
public:
    // Replaces the image by the file's; false (and no image) when the file is
    // missing, short, not a BMP with a 40-byte info header, or of a form
    // that cannot be drawn (compressed, or not 1, 4, 8, 24 or 32 bits).
    bool Load(const std::string& path);
    // The same from the bytes of a file.
    bool LoadBytes(const std::vector<uint8_t>& file);
    bool IsEmpty() const { return m_block.empty(); }
    // Size in pixels; 0 x 0 without an image.
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    // 0x00RRGGBB of a pixel, row 0 the top.
    uint32_t GetPixel(int32_t x, int32_t y) const;

    // An uncompressed 24-bit BMP file of the pixels (0x00RRGGBB, row by row
    // from the top).
    static std::vector<uint8_t> Write24(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);

private:
    void Clear();
    uint32_t PaletteColor(uint32_t index) const;

    std::vector<uint8_t> m_block;
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_topDown = false;
    int32_t m_bitCount = 0;
    uint32_t m_colors = 0;
    size_t m_bitsOffset = 0;  // in the block
    size_t m_stride = 0;
};
