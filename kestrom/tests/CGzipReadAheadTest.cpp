#include "kestrom/CGzipReadAhead.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kestrom/CGzipStream.h"
#include "testsupport/TestRoot.h"

namespace {

constexpr int kPiece = 65536;

// A piece as Read gives it: its count and bytes.
struct Piece {
    int count;
    std::string bytes;
    bool operator==(const Piece& other) const { return count == other.count && bytes == other.bytes; }
};

std::string WriteFile(const std::string& name, const std::string& bytes)
{
    const std::string path = norvale::testing::TestRoot() + "/" + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Text that compresses, in a gzip member of the archive's level.
std::string Compressed(size_t length)
{
    std::string text;
    for (int i = 0; text.size() < length; ++i)
        text += "ligne " + std::to_string(i * 7919 % 100003) + " du fichier\n";
    text.resize(length);
    const std::string path = norvale::testing::TestRoot() + "/member.gz";
    auto writer = CGzipStream::OpenToWrite(path);
    writer->Write(text.data(), text.size());
    writer->Close();
    return ReadFile(path);
}

// The pieces up to the first short one, and two calls after it.
template <class ReadPiece> std::vector<Piece> Pieces(ReadPiece read)
{
    std::vector<Piece> pieces;
    int after = 0;
    while (after < 3) {
        const uint8_t* data = nullptr;
        const int count = read(data);
        pieces.push_back(
            {count, count > 0 ? std::string(reinterpret_cast<const char*>(data), size_t(count)) : ""});
        if (count < kPiece || after > 0)
            ++after;
    }
    return pieces;
}

std::vector<Piece> ReadDirectly(const std::string& path)
{
    auto file = CGzipStream::OpenToRead(path);
    std::vector<uint8_t> buffer(kPiece);
    return Pieces([&](const uint8_t*& data) {
        data = buffer.data();
        return file->Read(buffer.data(), kPiece);
    });
}

std::vector<Piece> ReadAhead(CGzipReadAhead& ahead)
{
    return Pieces([&](const uint8_t*& data) { return ahead.Next(kPiece, data); });
}

// The worker makes the same calls as a reader of its own: the same bytes,
// the same end, the same damage at the same piece, after which the file is
// the caller's again.
TEST(CGzipReadAheadTest, GivesThePiecesReadItselfWouldGive)
{
    const std::string member = Compressed(20 * kPiece + 1234);
    std::string damaged = member;
    damaged[member.size() * 3 / 4] ^= 0x5a;
    std::string wrongSum = member;
    wrongSum[member.size() - 6] ^= 0x10;
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"whole", member},
        {"whole pieces only", Compressed(8 * kPiece)},
        {"one piece", Compressed(kPiece / 2)},
        {"damaged data", damaged},
        {"wrong check sum", wrongSum},
        {"cut short", member.substr(0, member.size() / 2)},
        {"plain", std::string(5 * kPiece + 17, 'x')},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile("ahead.gz", c.file);
        const std::vector<Piece> expected = ReadDirectly(path);
        auto file = CGzipStream::OpenToRead(path);
        CGzipReadAhead ahead(*file);
        EXPECT_EQ(ReadAhead(ahead), expected) << c.what;
        EXPECT_TRUE(ahead.IsIdle()) << c.what;
    }
}

// Stopped half-way (a reader that met damage in the document, or a file of
// big blocks read again from its start), the file reads again from its start.
TEST(CGzipReadAheadTest, StopsHalfWayAndReadsAgainAfterARewind)
{
    const std::string path = WriteFile("ahead.gz", Compressed(12 * kPiece));
    const std::vector<Piece> expected = ReadDirectly(path);
    auto file = CGzipStream::OpenToRead(path);
    CGzipReadAhead ahead(*file);
    const uint8_t* data = nullptr;
    ASSERT_EQ(ahead.Next(kPiece, data), kPiece);
    ASSERT_EQ(ahead.Next(kPiece, data), kPiece);
    EXPECT_FALSE(ahead.IsIdle());
    ahead.Stop();
    EXPECT_TRUE(ahead.IsIdle());
    ASSERT_TRUE(file->Rewind());
    EXPECT_EQ(ReadAhead(ahead), expected);
}

}  // namespace
