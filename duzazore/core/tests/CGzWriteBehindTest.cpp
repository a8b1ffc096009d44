/*
 * Checks that blocks handed to a background gzip writer reach the file complete and in order, and
 * that a failed write is not lost. Filled makes blocks of one repeated value, Write takes them one
 * after the other, and Close must succeed before the file can be read back. The failure test
 * repeats the check through CChunkArchive, whose error is asked for after its close.
 */
#include "duzazore/core/CGzWriteBehind.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "duzazore/core/CChunkArchive.h"
#include "testsupport/TestRoot.h"

namespace {

constexpr int kCapacity = 4096;

std::unique_ptr<uint8_t[]> Filled(uint8_t value)
{
    std::unique_ptr<uint8_t[]> block(new uint8_t[kCapacity]);
    std::memset(block.get(), value, kCapacity);
    return block;
}

TEST(CGzWriteBehindTest, BlocksReachTheFileInTheirOrder)
{
    const std::string path = norvale::testing::TestRoot() + "/behind.gz";
    CGzWriteBehind writer(gzopen(path.c_str(), "wb"), kCapacity);
    for (int i = 0; i < 40; ++i) {
        std::unique_ptr<uint8_t[]> block = Filled(uint8_t(i));
        ASSERT_TRUE(writer.Write(block, i % 2 == 0 ? kCapacity : 10));
        // Write takes the pointer by reference and must leave a block in it, so that a caller can
        // go on filling.
        ASSERT_NE(block, nullptr);
    }
    ASSERT_TRUE(writer.Close());

    gzFile gz = gzopen(path.c_str(), "rb");
    // One block more than was written, so surplus data would raise n above 20 * 4096 + 200 =
    // 82120.
    std::vector<uint8_t> got(41 * kCapacity);
    const int n = gzread(gz, got.data(), unsigned(got.size()));
    gzclose(gz);
    ASSERT_EQ(n, 20 * kCapacity + 20 * 10);
    size_t at = 0;
    for (int i = 0; i < 40; ++i) {
        const size_t size = i % 2 == 0 ? kCapacity : 10;
        for (size_t k = 0; k < size; ++k)
            ASSERT_EQ(got[at + k], uint8_t(i)) << "block " << i;
        at += size;
    }
}

// A full disk: the failure shows at a later write or at the close, never as
// a file written.
TEST(CGzWriteBehindTest, AFailedWriteIsReportedAndTheArchiveFails)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    {
        // Uncompressed, the 100 equal blocks stay 409600 bytes; compressed they would shrink to
        // very little.
        CGzWriteBehind writer(gzopen("/dev/full", "wbT"), kCapacity);
        bool written = true;
        for (int i = 0; i < 100 && written; ++i) {
            std::unique_ptr<uint8_t[]> block = Filled(1);
            written = writer.Write(block, kCapacity);
        }
        // Close runs only if no write has failed yet; a failure at either place satisfies the
        // test.
        EXPECT_FALSE(written && writer.Close());
    }
    CChunkArchive ar;
    ASSERT_EQ(ar.Open("/dev/full", false, false), 0);
    ar.BeginChunk("TEST", 1);
    std::string text(1000, 'x');
    for (int i = 0; i < 500; ++i)
        ar.XferString(text);
    ar.EndChunk();
    ar.Close();
    EXPECT_NE(ar.GetError(), CChunkArchive::kErrNone);
}

}  // namespace
