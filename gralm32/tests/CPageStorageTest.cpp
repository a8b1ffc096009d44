/*
 * Exercises CPageStorage from two sides: storing, freeing, compacting and writing live pages, and
 * loading byte strings that were built by hand or came from Write. The fixture pairs the storage
 * with a table of block references indexed by record number, and its helpers keep the two in step.
 * Hand-made blocks have a 12-byte header followed by a body padded to its capacity, and reach the
 * loader through an in-memory reader. Tests with damaged input register the messages they expect
 * before they load.
 */
#include "gralm32/CPageStorage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "testsupport/TestUi.h"

namespace {

void Put16(std::string& s, int v)
{
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}

// Low word first. The unsigned cast keeps the shift free of sign bits, so -2 gives the bytes FE FF
// FF FF.
void Put32(std::string& s, int32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, int(uint32_t(v) >> 16));
}

// A record body of n bytes (empty record, capacity n) filled with c.
std::string RecordBody(int n, char c)
{
    // The header words are count 0, capacity n and used length 6, so the filler lies beyond the
    // used part. n must be at least 6; n = 40 leaves 34 filler bytes.
    std::string body;
    Put16(body, 0);
    Put16(body, n);
    Put16(body, 6);
    return body + std::string(size_t(n - 6), c);
}

// A stored block as the file holds it.
std::string Block(int32_t record, int back, const std::string& data, int uncompressed = 0, int capacity = -1)
{
    std::string b;
    Put32(b, CPageStorage::RecordTag(record));
    Put16(b, back);
    Put16(b, int(data.size()));
    Put16(b, uncompressed);
    // The default rounds the data up to a multiple of 4, so 9 bytes get a capacity of 12, and the
    // resize below fills the gap with zeros.
    const int cap = capacity < 0 ? int((data.size() + 3) & ~size_t(3)) : capacity;
    Put16(b, cap);
    b += data;
    b.resize(12 + size_t(cap), '\0');
    return b;
}

CPageStorage::Reader ReaderOf(const std::string& bytes)
{
    // The position sits behind a shared pointer so that copies of the reader advance together.
    auto pos = std::make_shared<size_t>(0);
    return [bytes, pos](uint8_t* data, size_t size) {
        // A request beyond the end is cut to what remains, so an exhausted reader returns 0.
        const size_t n = std::min(size, bytes.size() - *pos);
        std::memcpy(data, bytes.data() + *pos, n);
        *pos += n;
        return n;
    };
}

class CPageStorageTest : public ::testing::Test {
protected:
    // Hands Store the record's current reference, which lets it rewrite in place, and saves the
    // returned one because the body may have moved.
    CPageStorage::BlockRef Put(int32_t record, int size, char c)
    {
        const std::string body = RecordBody(size, c);
        table[size_t(record)] = pages.Store(record, reinterpret_cast<const uint8_t*>(body.data()),
                                            uint32_t(body.size()), table[size_t(record)]);
        return table[size_t(record)];
    }
    void Drop(int32_t record)
    {
        // The entry is cleared after the free, so that no later Put passes on a reference to a
        // freed block.
        pages.Free(table[size_t(record)]);
        table[size_t(record)] = {};
    }
    int32_t Load(const std::string& section, int32_t expected)
    {
        // Old references go together with the pages they point into; what the table holds
        // afterwards was found by this load.
        table.assign(table.size(), {});
        pages.Clear();
        return pages.Load(ReaderOf(section), table, expected, nullptr);
    }

    CPageStorage pages;
    // Indexed by record number, so tests may use records 0 to 99.
    CPageStorage::RecordTable table = CPageStorage::RecordTable(100);
};

TEST_F(CPageStorageTest, StoresInPlaceAndReusesFreedFirstBlocks)
{
    const auto first = Put(0, 100, 'a');
    EXPECT_EQ(first.offset, 12u);
    EXPECT_EQ(Put(0, 90, 'b'), first);  // fits: rewritten in place
    EXPECT_EQ(CPageStorage::StoredLength(first), 90u);
    Put(1, 200, 'c');
    Drop(0);
    EXPECT_EQ(CPageStorage::Tag(first), CPageStorage::kTagFreedFirst);
    EXPECT_EQ(Put(2, 80, 'd'), first);  // the freed first block takes a body that fits
    // The walk follows the order of the blocks, not of the numbers: record 2 now sits in front of
    // record 1.
    EXPECT_EQ(pages.Records(table), (std::vector<int32_t>{2, 1}));
}

TEST_F(CPageStorageTest, AnEmptiedPageIsReleasedButNotTheFirst)
{
    Put(0, 60000, 'a');
    Put(1, 60000, 'b');
    ASSERT_EQ(pages.PageCount(), 2u);
    Drop(1);
    EXPECT_EQ(pages.PageCount(), 1u);
    Drop(0);
    EXPECT_EQ(pages.PageCount(), 1u);
    // Back at 12, the same offset that the first body on an empty page gets.
    EXPECT_EQ(pages.PageAt(0).freeTail, 12);
}

TEST_F(CPageStorageTest, FreedSpaceGoesToThePreviousBlockUntilCompaction)
{
    Put(0, 40, 'a');
    Put(1, 40, 'b');
    Put(2, 40, 'c');
    Drop(1);
    // Record 0 absorbs the header and the body of its freed neighbour: 40 + 12 + 40 = 92.
    EXPECT_EQ(CPageStorage::Capacity(table[0]), 40u + 12 + 40);
    pages.Compact(table);
    // Compaction shrinks record 0 to 40 again, so record 2 lies one header and one body, 52 bytes,
    // behind it.
    EXPECT_TRUE(pages.Write() == Block(0, 0, RecordBody(40, 'a')) + Block(2, 52, RecordBody(40, 'c')));
    EXPECT_EQ(table[2].offset, 12u + 52);
}

TEST_F(CPageStorageTest, LoadGivesBackWhatWasWritten)
{
    for (int r = 0; r < 30; ++r)
        Put(r, 3000 + r * 4, char('a' + r % 26));  // more than one page
    Drop(7);
    pages.Compact(table);
    const std::string section = pages.Write();
    // 30 records were stored and one dropped, so 29 are both expected and read.
    EXPECT_EQ(Load(section, 29), 29);
    for (int r = 0; r < 30; ++r) {
        ASSERT_EQ(bool(table[size_t(r)]), r != 7) << r;
        if (r != 7) {
            EXPECT_TRUE(CPageStorage::BlockBody(table[size_t(r)]) ==
                        RecordBody(3000 + r * 4, char('a' + r % 26)));
        }
    }
    pages.Compact(table);
    // Page boundaries fall elsewhere after a load (a page is filled from the
    // stream), so only the first blocks' back distances may differ.
    EXPECT_EQ(pages.Write().size(), section.size());
}

TEST_F(CPageStorageTest, DamageLosesOnlyTheDamagedRecords)
{
    const std::string b0 = Block(0, 0, RecordBody(40, 'a'));
    const std::string b1 = Block(1, 52, RecordBody(40, 'b'));
    const std::string b2 = Block(2, 52, RecordBody(40, 'c'));
    std::string damaged = b0 + b1 + b2;
    // Byte 10 of a block is the low byte of its capacity, here 40 turned into 3. Record 2 must be
    // found although the length of the block before it is unusable.
    damaged[b0.size() + 10] = 3;  // record 1's capacity no longer a multiple of 4
    // The literal is split because a hex escape takes in all hex digits that follow; unsplit, the
    // final e would become part of \xE9.
    norvale::testing::TestUi().ExpectMessageText("Une anomalie a \xE9t\xE9 corrig\xE9"
                                                 "e");
    norvale::testing::TestUi().ExpectMessageText("Nombre de fiches relues = 2\nsur un total de 3");
    EXPECT_EQ(Load(damaged, 3), 2);
    EXPECT_TRUE(table[0]);
    EXPECT_FALSE(table[1]);
    EXPECT_TRUE(table[2]);
    EXPECT_EQ(CPageStorage::BlockBody(table[2]), RecordBody(40, 'c'));
}

TEST_F(CPageStorageTest, UnsoundBlocksAreDroppedNeverLoopedOn)
{
    // Patches the little-endian capacity word at bytes 10 and 11 and leaves the data as it was.
    auto withCapacity = [](std::string b, int cap) {
        b[10] = char(cap & 0xFF);
        b[11] = char(cap >> 8);
        return b;
    };
    // The sound block that has to survive next to each bad one, whether it comes before or after
    // it.
    const std::string good = Block(3, 0, RecordBody(40, 'g'));
    std::string minTag = Block(0, 0, RecordBody(40, 'x'));
    minTag[0] = minTag[1] = minTag[2] = 0;
    // The bytes 00 00 00 80 form the one 32-bit value whose negation does not fit in 32 bits.
    minTag[3] = char(0x80);  // tag -2^31
    // 65,532 is a multiple of 4, so its size alone is wrong. The cut block keeps its header and 18
    // of 40 body bytes. The last case claims 60 uncompressed bytes for data that is not a zlib
    // stream.
    const struct {
        const char* what;
        std::string section;
        int32_t read;
    } cases[] = {
        {"capacity 65,532", withCapacity(Block(0, 0, RecordBody(40, 'x')), 65532) + good, 1},
        {"tag -2^31", minTag + good, 1},
        {"a cut last block", good + Block(4, 52, RecordBody(40, 'y')).substr(0, 30), 1},
        {"a compressed block that does not inflate", Block(5, 0, "garbage!", 60) + good, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        norvale::testing::TestUi().ExpectMessageText("Une anomalie");
        norvale::testing::TestUi().ExpectMessageText("Nombre de fiches relues");
        EXPECT_EQ(Load(c.section, 2), c.read);
        EXPECT_TRUE(table[3]);
        // Verified inside the loop, so that a missing message is reported under the case that
        // should have raised it.
        ASSERT_TRUE(norvale::testing::TestUi().Verify());
    }
}

TEST_F(CPageStorageTest, CompressedBlocksAndDuplicates)
{
    const std::string body = RecordBody(400, 'z');
    // compress needs room for the worst case. It then sets length to the real size, and the string
    // is cut to that before it goes into a block.
    std::string packed(compressBound(body.size()), '\0');
    uLongf length = packed.size();
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &length,
                       reinterpret_cast<const Bytef*>(body.data()), body.size()),
              Z_OK);
    packed.resize(length);
    // A nonzero uncompressed size marks the data as packed; BlockBody is expected to return the
    // 400 bytes inflated.
    const std::string compressed = Block(1, 0, packed, int(body.size()));
    EXPECT_EQ(Load(compressed, 1), 1);
    EXPECT_EQ(CPageStorage::BlockBody(table[1]), body);

    const std::string first = Block(2, 0, RecordBody(40, 'a'));
    norvale::testing::TestUi().ExpectMessageText("fiche lue \xE0 double");
    // Three blocks but two records: the duplicate counts once, which matches the expected total of
    // 2.
    EXPECT_EQ(Load(first + Block(2, 52, RecordBody(40, 'b')) + Block(3, 52, RecordBody(40, 'c')), 2), 2);
    EXPECT_EQ(CPageStorage::BlockBody(table[2]), RecordBody(40, 'b'));  // the later one wins
    EXPECT_EQ(pages.Records(table), (std::vector<int32_t>{2, 3}));      // and is walked alone
}

}  // namespace
