#include "duzazore/core/CChunkArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "duzazore/core/CArchiveVersionState.h"
#include "duzazore/core/ChunkFileWrite.h"
#include "gralm32/Fract64.h"
#include "testsupport/TestRoot.h"

namespace {

using Body = std::function<void(CChunkArchive&)>;

class ChunkArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { CChunkArchive::SetProgramVersion(7, 1, 41); }

    std::string PathOf(const std::string& name) { return norvale::testing::TestRoot() + "/" + name; }

    // Writes a file through the archive; raw files are uncompressed so that
    // their bytes can be inspected.
    std::string Write(const std::string& name, const Body& body, bool compressed = true)
    {
        const std::string path = PathOf(name);
        CChunkArchive ar;
        EXPECT_EQ(ar.Open(path, false, compressed), 0);
        EXPECT_TRUE(ar.IsStoring());
        body(ar);
        ar.Close();
        EXPECT_EQ(ar.GetError(), 0);
        return path;
    }

    std::vector<uint8_t> Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = PathOf(name);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Builds a raw stream by hand (for layouts our writer never produces).
struct RawStream {
    std::vector<uint8_t> bytes;
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U16(uint16_t v)
    {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    void Header(uint32_t tag, uint16_t size, int16_t version)
    {
        U32(tag);
        U16(size);
        U16(static_cast<uint16_t>(version));
    }
    void Fill(size_t n, uint8_t c) { bytes.insert(bytes.end(), n, c); }
};

constexpr uint32_t Tag(const char* name)
{
    return static_cast<uint32_t>(CChunkArchive::MakeTag(name));
}

struct AllValues {
    char c = 0;
    unsigned char uc = 0;
    signed char sc = 0;
    int16_t shortAsUByte = 0, shortAsByte = 0, s = 0, sv = 0;
    int32_t intAsByte = 0, intAsByteValue = 0, intAsShort = 0, intAsShortValue = 0, longAsShort = 0;
    int32_t i = 0, l = 0;
    uint32_t dw = 0, uintAsWord = 0;
    uint16_t w = 0, wv = 0;
    Fract64 f;
    std::string str, strValue;
    std::vector<std::string> array;
    uint8_t buf[16] = {};
    int16_t bufLen = 0;

    void Xfer(CChunkArchive& ar)
    {
        ar.BeginChunk("ALL", 3);
        ar.XferChar(c);
        ar.XferChar(uc);
        ar.XferChar(sc);
        ar.XferShortAsUByte(shortAsUByte);
        ar.XferShortAsByte(shortAsByte);
        ar.XferIntAsByte(intAsByte);
        ar.XferIntAsByteValue(intAsByteValue, -7);
        ar.XferShort(s);
        ar.XferWord(w);
        ar.XferShortValue(sv, -1234);
        ar.XferWordValue(wv, 54321);
        ar.XferIntAsShort(intAsShort);
        ar.XferIntAsShortValue(intAsShortValue, 999);
        ar.XferLongAsShort(longAsShort);
        ar.XferUIntAsWord(uintAsWord);
        ar.XferInt(i);
        ar.XferLong(l);
        ar.XferDWord(dw);
        ar.XferFract64(f);
        ar.XferString(str);
        ar.XferStringValue(strValue, "default");
        ar.XferStringArray(array);
        ar.XferBuffer(buf, bufLen, 0x8000);
        ar.EndChunk();
    }
};

TEST_F(ChunkArchiveTest, EveryTransferRoundTrips)
{
    AllValues out;
    out.c = 'x';
    out.uc = 0xE9;
    out.sc = -5;
    out.shortAsUByte = 200;
    out.shortAsByte = -100;
    out.intAsByte = -2;
    out.s = -32000;
    out.w = 65000;
    out.intAsShort = -300;
    out.longAsShort = 12345;
    out.uintAsWord = 65535;
    out.i = static_cast<int32_t>(0xDEDEDEDE);  // the block-marker pattern as a plain value
    out.l = -123456789;
    out.dw = 0xFFFFFFFE;
    out.f = Fract64(-123456, 3);
    out.str = "Salaire brut";
    out.array = {"a", "", "\xC9l\xE8ve"};
    out.bufLen = 5;
    std::memcpy(out.buf, "\x01\x00\x02\xFF\x0F", 5);
    const std::string path = Write("all.sal6", [&](CChunkArchive& ar) { out.Xfer(ar); });

    // The value forms store the given value and assign it to the variable.
    EXPECT_EQ(out.intAsByteValue, -7);
    EXPECT_EQ(out.sv, -1234);
    EXPECT_EQ(out.strValue, "default");

    AllValues in;
    in.bufLen = 16;
    CChunkArchive ar;
    ASSERT_EQ(ar.Open(path, true), 0);
    EXPECT_FALSE(ar.IsStoring());
    int16_t major, minor, build;
    ar.GetFileVersion(major, minor, build);
    EXPECT_EQ(major, 7);
    EXPECT_EQ(minor, 1);
    EXPECT_EQ(build, 41);
    in.Xfer(ar);
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_EQ(ar.HasLostData(), 0);
    EXPECT_EQ(in.c, 'x');
    EXPECT_EQ(in.uc, 0xE9);
    EXPECT_EQ(in.sc, -5);
    EXPECT_EQ(in.shortAsUByte, 200);
    EXPECT_EQ(in.shortAsByte, -100);
    EXPECT_EQ(in.intAsByte, -2);
    EXPECT_EQ(in.intAsByteValue, -7);
    EXPECT_EQ(in.s, -32000);
    EXPECT_EQ(in.w, 65000);
    EXPECT_EQ(in.sv, -1234);
    EXPECT_EQ(in.wv, 54321);
    EXPECT_EQ(in.intAsShort, -300);
    EXPECT_EQ(in.intAsShortValue, 999);
    EXPECT_EQ(in.longAsShort, 12345);
    EXPECT_EQ(in.uintAsWord, 65535u);
    EXPECT_EQ(in.i, static_cast<int32_t>(0xDEDEDEDE));
    EXPECT_EQ(in.l, -123456789);
    EXPECT_EQ(in.dw, 0xFFFFFFFEu);
    EXPECT_EQ(in.f.High(), out.f.High());
    EXPECT_EQ(in.f.Low(), out.f.Low());
    EXPECT_EQ(in.str, "Salaire brut");
    EXPECT_EQ(in.strValue, "default");
    EXPECT_EQ(in.array, out.array);
    ASSERT_EQ(in.bufLen, 5);
    EXPECT_EQ(std::memcmp(in.buf, out.buf, 5), 0);
    ar.Close();
}

TEST_F(ChunkArchiveTest, FileIsGzipAndLayoutIsAsDocumented)
{
    const auto body = [](CChunkArchive& ar) {
        ar.BeginChunk("VERS", 14);
        int32_t v = 0x01020304;
        ar.XferInt(v);
        ar.EndChunk();
    };
    const auto gz = Bytes(Write("packed.sal6", body));
    ASSERT_GE(gz.size(), 2u);
    EXPECT_EQ(gz[0], 0x1F);
    EXPECT_EQ(gz[1], 0x8B);

    const auto raw = Bytes(Write("raw.sal6", body, false));
    ASSERT_EQ(raw.size(), 10u + 8 + 4 + 8);
    EXPECT_EQ(Le32(raw, 0), CChunkArchive::kMagicVersioned);
    EXPECT_EQ(Le16(raw, 4), 7);
    EXPECT_EQ(Le16(raw, 6), 1);
    EXPECT_EQ(Le16(raw, 8), 41);
    EXPECT_EQ(std::string(raw.begin() + 10, raw.begin() + 14), "VERS");
    EXPECT_EQ(Le16(raw, 14), 4);   // size of the piece
    EXPECT_EQ(Le16(raw, 16), 14);  // version
    EXPECT_EQ(Le32(raw, 18), 0x01020304u);
    EXPECT_EQ(Le32(raw, 22), ~Tag("VERS"));
    EXPECT_EQ(Le16(raw, 26), 0);
    EXPECT_EQ(Le16(raw, 28), 14);
}

TEST_F(ChunkArchiveTest, LongStringCrossesTwoBlockBoundaries)
{
    std::string text(70000, 'a');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + i % 26);
    const std::string path = Write(
        "long.sal6",
        [&](CChunkArchive& ar) {
            ar.BeginChunk("TXT", 1);
            std::string big = text + text;  // 140,000 characters
            ar.XferString(text);
            ar.XferString(big);
            int32_t after = 77;
            ar.XferInt(after);
            ar.EndChunk();
            ar.BeginChunk("NEXT", 1);
            int32_t next = 88;
            ar.XferInt(next);
            ar.EndChunk();
        },
        false);
    EXPECT_GT(Bytes(path).size(), 3u * CChunkArchive::kBlockSize);

    CChunkArchive ar;
    ASSERT_EQ(ar.Open(path, true), 0);
    std::string a, b;
    int32_t after = 0, next = 0;
    ar.BeginChunk("TXT", 1);
    ar.XferString(a);
    ar.XferString(b);
    ar.XferInt(after);
    ar.EndChunk();
    ar.BeginChunk("NEXT", 1);
    ar.XferInt(next);
    ar.EndChunk();
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_EQ(ar.HasLostData(), 0);
    EXPECT_EQ(a, text);
    EXPECT_EQ(b, text + text);
    EXPECT_EQ(after, 77);
    EXPECT_EQ(next, 88);
}

// A compressed file of many blocks, more than are inflated at once, reads
// whole to its verified end; cut short after its first block, it ends in an
// error where its data is cut, and never reads as whole.
TEST_F(ChunkArchiveTest, CompressedFileOfManyBlocksReadsWholeOrEndsInAnError)
{
    std::vector<std::string> texts(12, std::string(40000, ' '));
    uint32_t x = 1;
    for (std::string& text : texts) {
        for (char& c : text) {
            x = x * 1103515245u + 12345u;
            c = static_cast<char>('a' + (x >> 16) % 26);
        }
    }
    auto xfer = [](CChunkArchive& ar, std::vector<std::string>& values) {
        ar.BeginChunk("TXT", 1);
        for (std::string& value : values)
            ar.XferString(value);
        ar.EndChunk();
    };
    std::vector<std::string> written = texts;
    const std::string path = Write("many.sal6", [&](CChunkArchive& ar) { xfer(ar, written); });
    const auto full = Bytes(path);
    {
        CChunkArchive ar;
        ASSERT_EQ(ar.Open(path, true), 0);
        std::vector<std::string> read(texts.size());
        xfer(ar, read);
        EXPECT_EQ(ar.GetError(), 0);
        EXPECT_EQ(read, texts);
        EXPECT_TRUE(ar.ReadToVerifiedEnd());
    }
    for (const size_t n : {full.size() / 3, full.size() / 2, full.size() - 100, full.size() - 1}) {
        SCOPED_TRACE(n);
        const std::string cut = WriteBytes(
            "many-cut.sal6", std::vector<uint8_t>(full.begin(), full.begin() + static_cast<long>(n)));
        CChunkArchive ar;
        ASSERT_EQ(ar.Open(cut, true), 0);
        std::vector<std::string> read(texts.size());
        xfer(ar, read);
        // Only the gzip trailer of 8 bytes cut leaves the data whole.
        if (n + 8 <= full.size()) {
            EXPECT_NE(ar.GetError(), 0);
        }
        EXPECT_FALSE(ar.ReadToVerifiedEnd());
    }
}

// The prologue (10) and the first header (8) come first; a string of
// `fill` characters then puts the next value at 18 + fill + 1.
TEST_F(ChunkArchiveTest, ValuesAtTheBlockLimit)
{
    const int64_t limit = CChunkArchive::kBlockSize - 8;
    struct Case {
        size_t fill;
        bool twoBytes;
        int64_t expectedAt;
        int64_t markerAt;  // where the first block closes
    } cases[] = {
        // ends exactly at the limit: stays
        {static_cast<size_t>(limit - 4 - 18 - 1), false, limit - 4, limit},
        // would end exactly at the limit: moves on
        {static_cast<size_t>(limit - 2 - 18 - 1), true, CChunkArchive::kBlockSize + 8, limit - 2},
        // ends below the limit: stays, the next value moves on
        {static_cast<size_t>(limit - 3 - 18 - 1), true, limit - 3, limit - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        const std::string path = Write(
            "limit.sal6",
            [&](CChunkArchive& ar) {
                ar.BeginChunk("LIM", 1);
                std::string s(c.fill, 'z');
                ar.XferString(s);
                int32_t v = 0x5A5A1234;
                int16_t w = 0x4321;
                if (c.twoBytes)
                    ar.XferShort(w);
                else
                    ar.XferInt(v);
                ar.XferInt(v);
                ar.EndChunk();
            },
            false);
        const auto raw = Bytes(path);
        ASSERT_GT(raw.size(), static_cast<size_t>(c.expectedAt + 4));
        if (c.twoBytes) {
            EXPECT_EQ(Le16(raw, c.expectedAt), 0x4321);
        } else {
            EXPECT_EQ(Le32(raw, c.expectedAt), 0x5A5A1234u);
        }
        // The first block closes with a marker; the second opens with one.
        EXPECT_EQ(Le32(raw, c.markerAt), CChunkArchive::kBlockMarker);
        EXPECT_EQ(Le32(raw, CChunkArchive::kBlockSize), CChunkArchive::kBlockMarker);

        CChunkArchive ar;
        ASSERT_EQ(ar.Open(path, true), 0);
        ar.BeginChunk("LIM", 1);
        std::string s;
        int32_t v = 0, v2 = 0;
        int16_t w = 0;
        ar.XferString(s);
        if (c.twoBytes)
            ar.XferShort(w);
        else
            ar.XferInt(v);
        ar.XferInt(v2);
        ar.EndChunk();
        EXPECT_EQ(ar.GetError(), 0);
        EXPECT_EQ(ar.HasLostData(), 0);
        EXPECT_EQ(s.size(), c.fill);
        if (c.twoBytes) {
            EXPECT_EQ(w, 0x4321);
        } else {
            EXPECT_EQ(v, 0x5A5A1234);
        }
        EXPECT_EQ(v2, 0x5A5A1234);
    }
}

TEST_F(ChunkArchiveTest, NewerChunkIsSkippedWithLostData)
{
    // Version 2 of "REC" added a sub-chunk between fields and fields at its end.
    const std::string path = Write("newer.sal6", [](CChunkArchive& ar) {
        ar.BeginChunk("REC", 2);
        int32_t a = 1;
        ar.XferInt(a);
        ar.BeginChunk("UNK", 1);
        ar.BeginChunk("DEEP", 1);
        std::string s = "inner";
        ar.XferString(s);
        ar.EndChunk();
        ar.EndChunk();
        int32_t b = 2, extra = 3;
        ar.XferInt(b);
        ar.XferInt(extra);
        ar.EndChunk();
        ar.BeginChunk("SIB", 1);
        int32_t c = 4;
        ar.XferInt(c);
        ar.EndChunk();
    });
    CChunkArchive ar;
    ASSERT_EQ(ar.Open(path, true), 0);
    int32_t a = 0, b = 0, c = 0;
    ar.BeginChunk("REC", 1);
    EXPECT_EQ(ar.GetChunkVersion(), 2);
    ar.XferInt(a);
    ar.XferInt(b);  // the unknown sub-chunk is stepped over
    ar.EndChunk();  // the extra field is dropped
    ar.BeginChunk("SIB", 1);
    ar.XferInt(c);
    ar.EndChunk();
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_NE(ar.HasLostData(), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 4);
}

TEST_F(ChunkArchiveTest, NewerParentHoldsUnknownDataBeforeAKnownSubChunk)
{
    const std::string path = Write("newparent.sal6", [](CChunkArchive& ar) {
        ar.BeginChunk("PAR", 5);
        int32_t known = 10, unknown = 11;
        ar.XferInt(known);
        ar.XferInt(unknown);
        ar.BeginChunk("KID", 1);
        int32_t k = 12;
        ar.XferInt(k);
        ar.EndChunk();
        ar.EndChunk();
    });
    CChunkArchive ar;
    ASSERT_EQ(ar.Open(path, true), 0);
    int32_t known = 0, k = 0;
    ar.BeginChunk("PAR", 4);
    ar.XferInt(known);
    ar.BeginChunk("KID", 1);
    ar.XferInt(k);
    ar.EndChunk();
    ar.EndChunk();
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_NE(ar.HasLostData(), 0);
    EXPECT_EQ(known, 10);
    EXPECT_EQ(k, 12);
}

TEST_F(ChunkArchiveTest, OlderFileReadsDefaultsForMissingFieldsAndSubChunks)
{
    const std::string path = Write("older.sal6", [](CChunkArchive& ar) {
        ar.BeginChunk("OLD", 1);
        int32_t a = 5;
        ar.XferInt(a);
        ar.BeginChunk("SUB2", 1);
        int32_t s2 = 6;
        ar.XferInt(s2);
        ar.EndChunk();
        ar.EndChunk();
        ar.BeginChunk("AFT", 1);
        int32_t after = 7;
        ar.XferInt(after);
        ar.EndChunk();
    });
    CChunkArchive ar;
    ASSERT_EQ(ar.Open(path, true), 0);
    int32_t a = 0, s1 = -1, s2 = 0, after = 0, tail = -1;
    int16_t tailShort = 0;
    std::string name = "kept", named = "x";
    ar.BeginChunk("OLD", 2);
    ar.XferInt(a);
    ar.BeginChunk("SUB1", 3);  // absent from the older file
    EXPECT_EQ(ar.GetChunkVersion(), 3);
    ar.XferInt(s1);
    ar.XferString(name);
    ar.XferStringValue(named, "dflt");
    ar.BeginChunk("IN", 1);  // inside a missing chunk: missing too
    int32_t inner = 9;
    ar.XferInt(inner);
    EXPECT_EQ(inner, 0);
    ar.EndChunk();
    ar.EndChunk();
    ar.BeginChunk("SUB2", 1);  // the next sibling is still read
    ar.XferInt(s2);
    ar.EndChunk();
    ar.XferInt(tail);  // fields added at the end of a later version
    ar.XferShortValue(tailShort, 42);
    ar.EndChunk();
    ar.BeginChunk("AFT", 1);
    ar.XferInt(after);
    ar.EndChunk();
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_EQ(ar.HasLostData(), 0);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(s1, 0);
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(named, "dflt");
    EXPECT_EQ(s2, 6);
    EXPECT_EQ(tail, 0);
    EXPECT_EQ(tailShort, 42);
    EXPECT_EQ(after, 7);
}

// A string count beyond the strings its chunk holds is damage, whether the
// chunk ends there or more values follow; an older file without the count
// keeps the array's length.
TEST_F(ChunkArchiveTest, StringArrayCountBeyondItsChunkIsDamage)
{
    for (const bool valueAfter : {false, true}) {
        SCOPED_TRACE(valueAfter);
        const std::string path = Write("count.sal6", [valueAfter](CChunkArchive& ar) {
            ar.BeginChunk("ARR", 1);
            int16_t count = 21838;
            ar.XferShort(count);
            for (std::string s : {"x", "y"})
                ar.XferString(s);
            if (valueAfter) {
                int32_t v = 7;
                ar.XferInt(v);
            }
            ar.EndChunk();
        });
        CChunkArchive ar;
        ASSERT_EQ(ar.Open(path, true), 0);
        std::vector<std::string> array;
        ar.BeginChunk("ARR", 1);
        ar.XferStringArray(array);
        ar.EndChunk();
        EXPECT_EQ(ar.GetError(), CChunkArchive::kErrEnd);
        // The reading stops at the chunk's end (the value's bytes read as
        // three strings).
        EXPECT_EQ(array.size(), valueAfter ? 5u : 2u);
    }

    const std::string path = Write("nocount.sal6", [](CChunkArchive& ar) {
        ar.BeginChunk("ARR", 1);
        ar.EndChunk();
    });
    CChunkArchive ar;
    ASSERT_EQ(ar.Open(path, true), 0);
    std::vector<std::string> array = {"a", "b"};
    ar.BeginChunk("ARR", 2);
    ar.XferStringArray(array);
    ar.EndChunk();
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_EQ(array, (std::vector<std::string>{"", ""}));
}

TEST_F(ChunkArchiveTest, MagicsAndVersions)
{
    const auto body = [](CChunkArchive& ar) {
        ar.BeginChunk("V", 1);
        int32_t v = 3;
        ar.XferInt(v);
        ar.EndChunk();
    };
    struct Case {
        int16_t writer[3];
        int expected;
    } cases[] = {
        {{7, 1, 42}, CChunkArchive::kErrNewer},
        {{7, 2, 0}, CChunkArchive::kErrNewer},
        {{8, 0, 0}, CChunkArchive::kErrNewer},
        {{7, 1, 41}, 0},
        {{6, 9, 99}, 0},
        {{0, 0, 0}, 0},  // no version words at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.writer[0] << "." << c.writer[1] << "." << c.writer[2]);
        CChunkArchive::SetProgramVersion(c.writer[0], c.writer[1], c.writer[2]);
        const std::string path = Write("ver.sal6", body, false);
        const auto raw = Bytes(path);
        EXPECT_EQ(Le32(raw, 0),
                  c.writer[0] == 0 ? CChunkArchive::kMagicPlain : CChunkArchive::kMagicVersioned);
        CChunkArchive::SetProgramVersion(7, 1, 41);
        CChunkArchive ar;
        EXPECT_EQ(ar.Open(path, true), c.expected);
        EXPECT_EQ(ar.GetError(), c.expected);
        if (c.expected != 0)
            continue;
        int16_t v[3];
        ar.GetFileVersion(v[0], v[1], v[2]);
        EXPECT_EQ(v[0], c.writer[0]);
        EXPECT_EQ(v[2], c.writer[2]);
        int32_t value = 0;
        ar.BeginChunk("V", 1);
        ar.XferInt(value);
        ar.EndChunk();
        EXPECT_EQ(value, 3);
    }
    // The state at start-up: no version words.
    CArchiveVersionState::Instance().Reset();
    EXPECT_EQ(Le32(Bytes(Write("reset.sal6", body, false)), 0), CChunkArchive::kMagicPlain);

    CChunkArchive ar;
    EXPECT_EQ(ar.Open(PathOf("absent/none.sal6"), true), CChunkArchive::kErrOpen);
    EXPECT_EQ(ar.Open(WriteBytes("junk.sal6", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), true),
              CChunkArchive::kErrMagic);
    EXPECT_EQ(ar.Open(WriteBytes("short.sal6", {0xDF, 0xFE}), true), CChunkArchive::kErrMagic);
    EXPECT_EQ(ar.GetChunkVersion(), -1);
}

// A hand-made file of the read-only magic 0xABDDFEDC: 128 KB blocks, so a
// string that crosses offset 131,064 continues after a block marker there.
TEST_F(ChunkArchiveTest, ReadsFilesWithBigBlocks)
{
    const size_t big = CChunkArchive::kBigBlockSize;
    RawStream raw;
    raw.U32(CChunkArchive::kMagicVersioned128);
    raw.U16(7);
    raw.U16(0);
    raw.U16(3);
    raw.Header(Tag("TOP"), 0, 1);
    for (int i = 0; i < 4; ++i) {
        raw.Header(Tag("S"), 30001, 1);
        raw.Fill(30000, static_cast<uint8_t>('a' + i));
        raw.Fill(1, 0);
        raw.Header(~Tag("S"), 0, 1);
    }
    const size_t limit = big - 8;
    const size_t startOfLast = raw.bytes.size() + 8;
    const size_t firstPart = limit - startOfLast;
    const size_t total = 20001;
    raw.Header(Tag("S"), static_cast<uint16_t>(firstPart), 1);
    raw.Fill(firstPart, 'e');
    raw.Header(CChunkArchive::kBlockMarker, 0, 0);
    ASSERT_EQ(raw.bytes.size(), big);
    raw.Header(CChunkArchive::kBlockMarker, static_cast<uint16_t>(total - firstPart), 0);
    raw.Fill(total - firstPart - 1, 'e');
    raw.Fill(1, 0);
    raw.Header(~Tag("S"), 0, 1);
    raw.Header(~Tag("TOP"), 0, 1);
    const std::string path = WriteBytes("big.sal6", raw.bytes);

    CChunkArchive ar;
    ASSERT_EQ(ar.Open(path, true), 0);
    int16_t v[3];
    ar.GetFileVersion(v[0], v[1], v[2]);
    EXPECT_EQ(v[2], 3);
    ar.BeginChunk("TOP", 1);
    for (int i = 0; i < 5; ++i) {
        std::string s;
        ar.BeginChunk("S", 1);
        ar.XferString(s);
        ar.EndChunk();
        EXPECT_EQ(s.size(), i < 4 ? 30000u : total - 1);
        EXPECT_EQ(s.find_first_not_of(static_cast<char>('a' + i)), std::string::npos);
    }
    ar.EndChunk();
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_EQ(ar.HasLostData(), 0);

    // The same without version words (0xABDDFEDD).
    RawStream plain;
    plain.U32(CChunkArchive::kMagicPlain128);
    plain.Header(Tag("P"), 2, 1);
    plain.U16(0x1234);
    plain.Header(~Tag("P"), 0, 1);
    CChunkArchive ar2;
    ASSERT_EQ(ar2.Open(WriteBytes("plain128.sal6", plain.bytes), true), 0);
    int16_t w = 0;
    ar2.BeginChunk("P", 1);
    ar2.XferShort(w);
    ar2.EndChunk();
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(ar2.GetError(), 0);
}

TEST_F(ChunkArchiveTest, UnboundedReadTakesDataBeyondTheStatedPiece)
{
    RawStream raw;
    raw.U32(CChunkArchive::kMagicPlain);
    raw.Header(Tag("XDAT"), 4, 3);  // the size wrapped: 12 bytes follow
    raw.U32(1);
    raw.U32(2);
    raw.U32(3);
    raw.Header(~Tag("XDAT"), 0, 3);
    raw.Header(Tag("NEXT"), 4, 1);
    raw.U32(4);
    raw.Header(~Tag("NEXT"), 0, 1);
    CChunkArchive ar;
    ASSERT_EQ(ar.Open(WriteBytes("unbounded.sal6", raw.bytes), true), 0);
    int32_t v[4] = {};
    ar.BeginChunk("XDAT", 3);
    ar.XferInt(v[0]);
    ar.SetUnbounded();
    ar.XferInt(v[1]);
    ar.XferInt(v[2]);
    ar.EndChunk();
    ar.BeginChunk("NEXT", 1);
    ar.XferInt(v[3]);
    ar.EndChunk();
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 3);
    EXPECT_EQ(v[3], 4);

    // Without data beyond the piece, the unread rest is skipped as usual.
    const std::string path = Write("unbounded2.sal6", [](CChunkArchive& w) {
        w.BeginChunk("XDAT", 3);
        int32_t a = 1, b = 2;
        w.XferInt(a);
        w.XferInt(b);
        w.EndChunk();
        w.BeginChunk("NEXT", 1);
        int32_t c = 3;
        w.XferInt(c);
        w.EndChunk();
    });
    CChunkArchive ar2;
    ASSERT_EQ(ar2.Open(path, true), 0);
    int32_t a = 0, c = 0;
    ar2.BeginChunk("XDAT", 3);
    ar2.SetUnbounded();
    ar2.XferInt(a);
    ar2.EndChunk();
    ar2.BeginChunk("NEXT", 1);
    ar2.XferInt(c);
    ar2.EndChunk();
    EXPECT_EQ(ar2.GetError(), 0);
    EXPECT_NE(ar2.HasLostData(), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 3);
}

TEST_F(ChunkArchiveTest, BufferIsClampedToItsMaximum)
{
    const std::string path = Write("buffer.sal6", [](CChunkArchive& ar) {
        ar.BeginChunk("BUF", 1);
        uint8_t bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        int16_t len = 0;
        ar.XferBuffer(bytes, len, 10);
        EXPECT_EQ(len, 10);
        int32_t after = 99;
        ar.XferInt(after);
        ar.EndChunk();
    });
    CChunkArchive ar;
    ASSERT_EQ(ar.Open(path, true), 0);
    uint8_t bytes[4] = {};
    int16_t len = 0;
    int32_t after = 0;
    ar.BeginChunk("BUF", 1);
    ar.XferBuffer(bytes, len, 4);
    ar.XferInt(after);
    ar.EndChunk();
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_EQ(len, 4);
    EXPECT_EQ(bytes[3], 3);
    EXPECT_EQ(after, 99);
}

TEST_F(ChunkArchiveTest, SkipToChunkFindsANestedTagOrFails)
{
    const std::string path = Write("skip.sal6", [](CChunkArchive& ar) {
        ar.BeginChunk("VERS", 1);
        ar.BeginChunk("A", 1);
        std::string s = "skipped";
        ar.XferString(s);
        ar.EndChunk();
        ar.EndChunk();
        ar.BeginChunk("EXLT", 1);
        int32_t v = 31;
        ar.XferInt(v);
        ar.EndChunk();
    });
    CChunkArchive ar;
    ASSERT_EQ(ar.Open(path, true), 0);
    EXPECT_TRUE(ar.SkipToChunk("EXLT"));
    int32_t v = 0;
    ar.BeginChunk("EXLT", 1);
    ar.XferInt(v);
    ar.EndChunk();
    EXPECT_EQ(v, 31);
    EXPECT_EQ(ar.HasLostData(), 0);  // skipping on purpose loses nothing
    EXPECT_FALSE(ar.SkipToChunk("NONE"));
    EXPECT_EQ(ar.GetError(), CChunkArchive::kErrEnd);
}

TEST_F(ChunkArchiveTest, CheckFailureStopsReading)
{
    const std::string path = Write("check.sal6", [](CChunkArchive& ar) {
        ar.BeginChunk("C", 1);
        int32_t a = 1, b = 2;
        EXPECT_TRUE(ar.Check(false));  // writing: always true
        ar.XferInt(a);
        ar.XferInt(b);
        ar.EndChunk();
    });
    CChunkArchive ar;
    ASSERT_EQ(ar.Open(path, true), 0);
    int32_t a = 0, b = 0;
    ar.BeginChunk("C", 1);
    ar.XferInt(a);
    EXPECT_FALSE(ar.Check(a == 5));
    ar.XferInt(b);
    ar.EndChunk();
    EXPECT_EQ(ar.GetError(), CChunkArchive::kErrFile);
    EXPECT_EQ(ar.GetChunkVersion(), -1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

// Every prefix of a file reads without a crash: values read so far stay,
// the rest read as missing, and the error says the data ended.
TEST_F(ChunkArchiveTest, TruncatedFilesGiveAnErrorNeverACrash)
{
    const std::string path = Write(
        "full.sal6",
        [](CChunkArchive& ar) {
            ar.BeginChunk("T", 1);
            int32_t a = 1;
            ar.XferInt(a);
            std::string s = "text";
            ar.XferString(s);
            std::vector<std::string> arr = {"x", "y"};
            ar.XferStringArray(arr);
            ar.BeginChunk("U", 1);
            int16_t b = 2;
            ar.XferShort(b);
            ar.EndChunk();
            ar.EndChunk();
        },
        false);
    const auto full = Bytes(path);
    for (size_t n = 10; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string cut =
            WriteBytes("cut.sal6", std::vector<uint8_t>(full.begin(), full.begin() + static_cast<long>(n)));
        CChunkArchive ar;
        ASSERT_EQ(ar.Open(cut, true), 0);
        int32_t a = 0;
        int16_t b = 0;
        std::string s;
        std::vector<std::string> arr;
        ar.BeginChunk("T", 1);
        ar.XferInt(a);
        ar.XferString(s);
        ar.XferStringArray(arr);
        ar.BeginChunk("U", 1);
        ar.XferShort(b);
        ar.EndChunk();
        ar.EndChunk();
        EXPECT_EQ(ar.GetError(), CChunkArchive::kErrEnd);
        EXPECT_TRUE(a == 0 || a == 1);
        EXPECT_TRUE(b == 0 || b == 2);
    }
}

// A file is replaced only by a whole write: a failed one leaves the earlier
// file as it was and no temporary beside it.
TEST_F(ChunkArchiveTest, WriteChunkFileReplacesOnlyWhenWhole)
{
    const std::string path = PathOf("whole.bin");
    const auto writeNumber = [](int32_t number, bool succeed) {
        return [number, succeed](CChunkArchive& ar) {
            int32_t n = number;
            ar.BeginChunk("NUMB", 1);
            ar.XferInt(n);
            ar.EndChunk();
            return succeed;
        };
    };
    ASSERT_TRUE(WriteChunkFile(path, writeNumber(7, true)));
    const std::vector<uint8_t> first = Bytes(path);
    EXPECT_FALSE(WriteChunkFile(path, writeNumber(8, false)));
    EXPECT_EQ(Bytes(path), first);
    EXPECT_FALSE(WriteChunkFile(PathOf("missing-folder/whole.bin"), writeNumber(8, true)));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(norvale::testing::TestRoot()))
        ++entries;
    EXPECT_EQ(entries, 1);
    ASSERT_TRUE(WriteChunkFile(path, writeNumber(8, true)));
    EXPECT_NE(Bytes(path), first);
}

}  // namespace
