#include "duzazore/core/CGzipReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "duzazore/core/tests/GzipReadings.h"
#include "testsupport/TestRoot.h"

namespace {

struct Header {
    std::string name, comment, extra;
    bool headerCrc = false;
};

std::string Gzip(const std::string& content, const Header& header = {})
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    gz_header head{};
    std::string name = header.name, comment = header.comment, extra = header.extra;
    if (!name.empty())
        head.name = reinterpret_cast<Bytef*>(name.data());
    if (!comment.empty())
        head.comment = reinterpret_cast<Bytef*>(comment.data());
    if (!extra.empty()) {
        head.extra = reinterpret_cast<Bytef*>(extra.data());
        head.extra_len = unsigned(extra.size());
    }
    head.hcrc = header.headerCrc;
    deflateSetHeader(&stream, &head);
    std::string out(deflateBound(&stream, uLong(content.size())) + 1024, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = unsigned(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = unsigned(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string Write(const std::string& bytes)
{
    const std::string path = norvale::testing::TestRoot() + "/gzip-reader.gz";
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

using gzipreadings::Outcome;
using gzipreadings::ReadWithReader;

std::string Text(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "ligne " + std::to_string(i * 7919 % 100003) + " du fichier\n";
    return text;
}

// Every file zlib's reader reads must read the same here, damaged or not:
// the document's files were read with it and must still open.
TEST(CGzipReaderTest, ReadsEveryFileAsZlibsReaderDoes)
{
    const std::string text = Text(20000);
    const std::string member = Gzip(text);
    std::string repeats;
    for (int i = 0; i < 20000; ++i)
        repeats += "abcdefghij";
    const std::string longMatches = Gzip(repeats);
    auto changed = [](std::string bytes, size_t fromEnd, char mask) {
        bytes[bytes.size() - fromEnd] ^= mask;
        return bytes;
    };
    std::string badMethod = member;
    badMethod[2] = 7;
    std::string reservedFlag = member;
    reservedFlag[3] = 0x20;
    std::string damagedData = member;
    damagedData[member.size() / 2] ^= 0x5a;
    const Header named{"paie.sal6", "commentaire",
                       "XY\x04\x00"
                       "abcd",
                       true};
    std::string badHeaderCrc = Gzip("court", named);
    badHeaderCrc[10 + 8 + 10 + 12] ^= 1;

    struct Case {
        const char* what;
        std::string file;
        bool damaged;
        bool cutShort = false;
    };
    const Case cases[] = {
        {"plain", "un texte sans compression\n", false},
        {"empty", "", false},
        {"only the first signature byte", "\x1f", false},
        {"one member", member, false},
        {"two members", member + Gzip("et la suite"), false},
        {"bytes after a member", member + "reste", false},
        {"one byte after a member", member + "\x1f", false},
        {"a second header cut short", member + std::string("\x1f\x8b\x08\x00", 4), false, true},
        {"header with name, comment, extra and check", Gzip(text, named), false},
        {"first header cut short", member.substr(0, 6), false, true},
        {"data cut short", member.substr(0, member.size() / 2), false, true},
        {"long matches cut short", longMatches.substr(0, longMatches.size() - 12), false, true},
        {"trailer cut short", member.substr(0, member.size() - 3), false, true},
        {"check sum cut short", member.substr(0, member.size() - 6), false, true},
        {"wrong check sum, length cut short", changed(member, 6, 0x10).substr(0, member.size() - 2), true},
        {"wrong check sum", changed(member, 6, 0x10), true},
        {"wrong length", changed(member, 2, 0x01), true},
        {"damaged data", damagedData, true},
        {"unknown method", badMethod, true},
        {"reserved flag", reservedFlag, true},
        {"unknown method, header cut short", badMethod.substr(0, 5), true},
        {"wrong header check", badHeaderCrc, true},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.file);
        const Outcome zlib = gzipreadings::ReadWithZlib(path);
        ASSERT_EQ(zlib.damaged, c.damaged) << c.what;
        for (int step : {1 << 20, 65536, 1000, 7}) {
            auto reader = CGzipReader::Open(path);
            ASSERT_NE(reader, nullptr);
            const Outcome ours = ReadWithReader(*reader, step);
            EXPECT_TRUE(gzipreadings::Agree(ours, zlib)) << c.what << " in steps of " << step;
            if (!c.cutShort && !c.damaged) {
                EXPECT_EQ(ours.bytes.size(), zlib.bytes.size()) << c.what << " in steps of " << step;
            }
        }
    }
}

// A reader that asks for exactly the bytes of the data still learns that they
// do not match their check sum.
TEST(CGzipReaderTest, TheCallGivingTheLastBytesChecksThem)
{
    const std::string text = Text(5000);
    std::string file = Gzip(text);
    file[file.size() - 6] ^= 0x10;
    auto reader = CGzipReader::Open(Write(file));
    std::vector<uint8_t> buffer(text.size());
    EXPECT_LT(reader->Read(buffer.data(), int(buffer.size())), 0);
    EXPECT_LT(reader->Read(buffer.data(), 1), 0);
}

TEST(CGzipReaderTest, RewindReadsFromTheStartAndAMissingFileDoesNotOpen)
{
    const std::string text = Text(3000);
    auto reader = CGzipReader::Open(Write(Gzip(text) + Gzip(text)));
    std::vector<uint8_t> buffer(100);
    ASSERT_EQ(reader->Read(buffer.data(), 100), 100);
    ASSERT_TRUE(reader->Rewind());
    EXPECT_EQ(ReadWithReader(*reader, 4096).bytes, text + text);
    EXPECT_EQ(CGzipReader::Open(norvale::testing::TestRoot() + "/absent.gz"), nullptr);
}

}  // namespace
