/*
 * Compares Crc32 with zlib's crc32_z over the same bytes, so zlib is the reference and no expected
 * sums are stored here.
 */
#include "duzazore/core/Crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

// The folded check sum must equal zlib's for every length around the fold
// sizes, at any alignment, and when continued from a partial sum.
TEST(Crc32Test, EqualsZlibsForAnyLengthAlignmentAndSplit)
{
    // The fixed seed gives the same bytes on each run, so a failing offset and size can be
    // reproduced.
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(70000);
    for (uint8_t& b : bytes)
        b = uint8_t(random());
    auto zlib = [](uint32_t crc, const uint8_t* p, size_t n) { return uint32_t(crc32_z(crc, p, n)); };
    for (size_t offset : {0, 1, 7, 15}) {
        // Starts at 0 so that empty input is compared too.
        for (size_t size = 0; size <= 400; ++size)
            ASSERT_EQ(Crc32(0, bytes.data() + offset, size), zlib(0, bytes.data() + offset, size))
                << offset << " " << size;
        const size_t whole = bytes.size() - offset;
        ASSERT_EQ(Crc32(0, bytes.data() + offset, whole), zlib(0, bytes.data() + offset, whole));
        // Each split must stay below whole: at offset 15, 69985 - 65537 leaves 4448 bytes for the
        // second call.
        for (size_t split : {1, 63, 64, 100, 4096, 65537}) {
            const uint32_t first = Crc32(0, bytes.data() + offset, split);
            EXPECT_EQ(Crc32(first, bytes.data() + offset + split, whole - split),
                      zlib(0, bytes.data() + offset, whole))
                << offset << " " << split;
        }
    }
    const std::vector<uint8_t> ones(1000, 0xFF);
    EXPECT_EQ(Crc32(0x12345678, ones.data(), ones.size()), zlib(0x12345678, ones.data(), ones.size()));
}
