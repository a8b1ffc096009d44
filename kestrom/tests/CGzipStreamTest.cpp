#include "kestrom/CGzipStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "kestrom/tests/GzipReadings.h"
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
TEST(CGzipStreamTest, ReadsEveryFileAsZlibsReaderDoes)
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
        bool whole = false;
    };
    const Case cases[] = {
        {"plain", "un texte sans compression\n", false},
        {"empty", "", false},
        {"only the first signature byte", "\x1f", false},
        {"one member", member, false, false, true},
        {"two members", member + Gzip("et la suite"), false, false, true},
        {"bytes after a member", member + "reste", false},
        {"one byte after a member", member + "\x1f", false},
        {"a second header cut short", member + std::string("\x1f\x8b\x08\x00", 4), false, true},
        {"header with name, comment, extra and check", Gzip(text, named), false, false, true},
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
            auto reader = CGzipStream::OpenToRead(path);
            ASSERT_NE(reader, nullptr);
            const Outcome ours = ReadWithReader(*reader, step);
            EXPECT_TRUE(gzipreadings::Agree(ours, zlib)) << c.what << " in steps of " << step;
            if (!c.cutShort && !c.damaged) {
                EXPECT_EQ(ours.bytes.size(), zlib.bytes.size()) << c.what << " in steps of " << step;
            }
            // Read to a verified end: whole members and nothing else.
            EXPECT_EQ(reader->EndedWhole(), c.whole) << c.what << " in steps of " << step;
        }
    }
}

// A reader that asks for exactly the bytes of the data still learns that they
// do not match their check sum.
TEST(CGzipStreamTest, TheCallGivingTheLastBytesChecksThem)
{
    const std::string text = Text(5000);
    std::string file = Gzip(text);
    file[file.size() - 6] ^= 0x10;
    auto reader = CGzipStream::OpenToRead(Write(file));
    std::vector<uint8_t> buffer(text.size());
    EXPECT_LT(reader->Read(buffer.data(), int(buffer.size())), 0);
    EXPECT_LT(reader->Read(buffer.data(), 1), 0);
}

// What is written reads back through zlib's own reader, at every level, in
// pieces of any size; the plain form is the bytes as they are.
TEST(CGzipStreamTest, WrittenFilesReadWithZlibsReader)
{
    const std::string text = Text(20000);
    const std::string path = norvale::testing::TestRoot() + "/gzip-written.gz";
    for (int level : {CGzipStream::kPlain, 0, 1, 2, 3}) {
        auto writer = CGzipStream::OpenToWrite(path, level);
        ASSERT_NE(writer, nullptr);
        for (size_t at = 0; at < text.size(); at += 70001)
            ASSERT_TRUE(writer->Write(text.data() + at, std::min<size_t>(70001, text.size() - at)));
        ASSERT_TRUE(writer->Close());
        const Outcome zlib = gzipreadings::ReadWithZlib(path);
        EXPECT_FALSE(zlib.damaged) << level;
        EXPECT_EQ(zlib.bytes, text) << level;
        auto reader = CGzipStream::OpenToRead(path);
        EXPECT_EQ(ReadWithReader(*reader, 65536).bytes, text) << level;
        EXPECT_EQ(reader->EndedWhole(), level != CGzipStream::kPlain) << level;
    }
    auto empty = CGzipStream::OpenToWrite(path);
    ASSERT_TRUE(empty->Close());
    const Outcome nothing = gzipreadings::ReadWithZlib(path);
    EXPECT_FALSE(nothing.damaged);
    EXPECT_EQ(nothing.bytes, "");
}

// A disk that fills shows in the write or the close, never as success.
TEST(CGzipStreamTest, AFailedWriteIsReported)
{
    auto full = CGzipStream::OpenToWrite("/dev/full", CGzipStream::kPlain);
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(full->Write("abc", 3));
    auto compressed = CGzipStream::OpenToWrite("/dev/full");
    ASSERT_NE(compressed, nullptr);
    compressed->Write("abc", 3);
    EXPECT_FALSE(compressed->Close());
    EXPECT_EQ(CGzipStream::OpenToWrite(norvale::testing::TestRoot() + "/absent/x.gz"), nullptr);
}

TEST(CGzipStreamTest, RewindReadsFromTheStartAndAMissingFileDoesNotOpen)
{
    const std::string text = Text(3000);
    auto reader = CGzipStream::OpenToRead(Write(Gzip(text) + Gzip(text)));
    EXPECT_FALSE(reader->IsPlain());
    std::vector<uint8_t> buffer(100);
    ASSERT_EQ(reader->Read(buffer.data(), 100), 100);
    ASSERT_TRUE(reader->Rewind());
    EXPECT_EQ(ReadWithReader(*reader, 4096).bytes, text + text);
    EXPECT_EQ(CGzipStream::OpenToRead(norvale::testing::TestRoot() + "/absent.gz"), nullptr);
    EXPECT_TRUE(CGzipStream::OpenToRead(Write("texte"))->IsPlain());
}

}  // namespace
