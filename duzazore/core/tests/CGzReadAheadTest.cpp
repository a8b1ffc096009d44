/*
 * Checks that gzip data read ahead on a second thread comes out byte for byte as stored, whatever
 * step sizes the caller asks for. The tests write a file under the test root, open it with
 * CGzipReader and move that reader into CGzReadAhead, which owns it from then on. Take then gives
 * a positive count with a pointer to the bytes, 0 at the end or a negative value for damaged data,
 * and ReadAll joins these steps into one vector for comparison.
 */
#include "duzazore/core/CGzReadAhead.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#include "testsupport/TestRoot.h"

namespace {

constexpr int kPiece = CGzReadAhead::kPieceSize;

// Bytes that do not repeat within a piece, so that a piece read out of step
// shows.
std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    // The product alone would repeat every 256 bytes, so the quotient shifts it: byte 0 is 0,
    // while byte 256 is 1792 + 1, which the mask cuts to 1.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t((i * 7 + i / 251) & 0xFF);
    return bytes;
}

std::string WriteGz(const std::string& name, const std::vector<uint8_t>& bytes, const char* mode = "wb")
{
    const std::string path = norvale::testing::TestRoot() + "/" + name;
    // With a T in the mode, as in "wbT", zlib stores the bytes as they are, without compression or
    // gzip header.
    gzFile gz = gzopen(path.c_str(), mode);
    EXPECT_NE(gz, nullptr);
    EXPECT_EQ(gzwrite(gz, bytes.data(), unsigned(bytes.size())), int(bytes.size()));
    gzclose(gz);
    return path;
}

// Everything the reader gives in steps of the given sizes (the last repeated).
std::vector<uint8_t> ReadAll(CGzReadAhead& reader, const std::vector<int>& steps, int& last)
{
    std::vector<uint8_t> got;
    for (size_t i = 0;; ++i) {
        const uint8_t* data = nullptr;
        // Past the end of the list the index stays on the last step, so {1000, 2 * kPiece, 3} goes
        // on in threes. The list must not be empty.
        last = reader.Take(steps[std::min(i, steps.size() - 1)], data);
        if (last <= 0)
            return got;
        got.insert(got.end(), data, data + last);
    }
}

TEST(CGzReadAheadTest, GivesTheFileInAnySteps)
{
    // Pieces taken in step, steps across pieces, a plain file, an empty one.
    const std::vector<uint8_t> bytes = Pattern(5 * kPiece + 1234);
    struct Case {
        const char* mode;
        std::vector<uint8_t> content;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"wb", bytes, {kPiece}},
        {"wb", bytes, {1000, 2 * kPiece, 3}},
        {"wbT", bytes, {kPiece, 7777}},
        {"wb", {}, {kPiece}},
    };
    for (const Case& c : cases) {
        auto file = CGzipReader::Open(WriteGz("steps.gz", c.content, c.mode));
        ASSERT_NE(file, nullptr);
        CGzReadAhead reader(std::move(file));
        int last = 1;
        EXPECT_EQ(ReadAll(reader, c.steps, last), c.content) << c.mode << " " << c.steps[0];
        EXPECT_EQ(last, 0);
    }
}

TEST(CGzReadAheadTest, DamagedDataEndsInAnErrorAfterTheBytesBeforeIt)
{
    const std::vector<uint8_t> bytes = Pattern(4 * kPiece);
    const std::string path = WriteGz("damaged.gz", bytes);
    std::vector<char> bytesOnDisk;
    {
        std::ifstream in(path, std::ios::binary);
        bytesOnDisk.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The stored check sum no longer matches the data.
    bytesOnDisk[bytesOnDisk.size() - 6] ^= 0x55;
    // A gzip file ends in four bytes of CRC-32 and four of length, so size - 6 is the third byte
    // of the check sum. The temporary stream closes at the end of this statement, before the file
    // is opened again.
    std::ofstream(path, std::ios::binary).write(bytesOnDisk.data(), std::streamsize(bytesOnDisk.size()));

    auto file = CGzipReader::Open(path);
    ASSERT_NE(file, nullptr);
    CGzReadAhead reader(std::move(file));
    int last = 0;
    const std::vector<uint8_t> got = ReadAll(reader, {kPiece}, last);
    EXPECT_LT(last, 0);
    EXPECT_LE(got.size(), bytes.size());
    EXPECT_TRUE(std::equal(got.begin(), got.end(), bytes.begin()));
}

TEST(CGzReadAheadTest, RewindStartsAgainAndAnEarlyEndStopsTheThread)
{
    const std::vector<uint8_t> bytes = Pattern(20 * kPiece);
    auto file = CGzipReader::Open(WriteGz("rewind.gz", bytes));
    ASSERT_NE(file, nullptr);
    CGzReadAhead reader(std::move(file));
    const uint8_t* data = nullptr;
    ASSERT_EQ(reader.Take(100, data), 100);
    // Covers bytes 100 to kPiece + 99, so the step has to join two pieces.
    ASSERT_EQ(reader.Take(kPiece, data), kPiece);
    EXPECT_EQ(std::memcmp(data, bytes.data() + 100, kPiece), 0);
    ASSERT_TRUE(reader.Rewind());
    ASSERT_EQ(reader.Take(2 * kPiece, data), 2 * kPiece);
    EXPECT_EQ(std::memcmp(data, bytes.data(), 2 * kPiece), 0);
    // The reader goes while its thread still has pieces to decompress.
}

}  // namespace
