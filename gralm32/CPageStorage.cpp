/*
 * Packs record bodies into fixed-size pages, each a chain of blocks whose capacity leads to the
 * next block and whose back distance leads to the previous one. Reusable space in a page is a tail
 * block, noted in freeTail, and a freed first block; other freed blocks merge into a neighbour.
 * The caller's table maps record numbers to blocks: Store returns the reference to enter there,
 * while Load and Compact write the table themselves. Write puts out the chains without page
 * borders, and Load checks that stream block by block and cuts it into pages again.
 */
#include "gralm32/CPageStorage.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gralm32/GralmReport.h"
#include "gralm32/GralmTypes.h"
#include "kestrom/LogFile.h"
#include "platform/UiService.h"

using gralm::Long;
using gralm::PutLong;
using gralm::PutWord;
using gralm::Word;

namespace {

// Header fields of the block at offset o of a page.
struct Block {
    // Start of a 12-byte header inside the page, not owned. After the tag come four 16-bit fields:
    // distance back to the previous block (0 for the first), bytes in use, inflated length (0 when
    // the body is stored as is) and room for data.
    uint8_t* p;
    int32_t tag() const { return Long(p); }
    uint16_t back() const { return Word(p + 4); }
    uint16_t stored() const { return Word(p + 6); }
    uint16_t uncompressed() const { return Word(p + 8); }
    uint16_t capacity() const { return Word(p + 10); }
    uint8_t* data() const { return p + 12; }
    void set(int32_t tag, uint16_t back, uint16_t stored, uint16_t uncompressed, uint16_t capacity) const
    {
        PutLong(p, tag);
        PutWord(p + 4, back);
        PutWord(p + 6, stored);
        PutWord(p + 8, uncompressed);
        PutWord(p + 10, capacity);
    }
    void setTag(int32_t tag) const { PutLong(p, tag); }
    void setBack(uint32_t back) const { PutWord(p + 4, uint16_t(back)); }
    void setCapacity(uint32_t capacity) const { PutWord(p + 10, uint16_t(capacity)); }
};

Block At(const CPageStorage::Page& page, uint32_t offset)
{
    return Block{page.bytes.get() + offset};
}

uint32_t RoundUp4(uint32_t n)
{
    return (n + 3) & ~3u;
}

// The record number of a tag, -1 for tags that name no record (a tag of
// -2^31 included).
int64_t RecordOf(int32_t tag)
{
    // Negated in 64 bits, since -2^31 has no positive int32_t counterpart. Tag -9 gives record 0
    // and tag -12 gives record 3; callers still compare the result with the table size.
    return tag <= -9 ? -int64_t(tag) - 9 : -1;
}

}  // namespace

int32_t CPageStorage::Tag(BlockRef block)
{
    return At(*block.page, block.offset).tag();
}

uint32_t CPageStorage::Capacity(BlockRef block)
{
    return At(*block.page, block.offset).capacity();
}

uint32_t CPageStorage::StoredLength(BlockRef block)
{
    return At(*block.page, block.offset).stored();
}

std::string CPageStorage::BlockBody(BlockRef block)
{
    const Block b = At(*block.page, block.offset);
    const auto* data = reinterpret_cast<const char*>(b.data());
    if (b.uncompressed() == 0)
        return std::string(data, b.stored());
    std::string body(b.uncompressed(), '\0');
    uLongf length = b.uncompressed();
    // A body that fails to inflate, or inflates to another length than the header states, comes
    // back empty.
    if (uncompress(reinterpret_cast<Bytef*>(body.data()), &length, b.data(), b.stored()) != Z_OK ||
        length != b.uncompressed())
        return std::string();
    return body;
}

// Pages are held by pointer because each BlockRef keeps a Page address, which must survive growth
// of m_pages.
CPageStorage::Page* CPageStorage::NewPage()
{
    auto page = std::make_unique<Page>();
    page->bytes = std::make_unique<uint8_t[]>(kPageSize);
    At(*page, kFirstBlock).set(kTagFree, 0, 0, 0, uint16_t(kMaxCapacity));
    PutLong(page->bytes.get() + kPageEnd, kTagEnd);
    page->freeTail = int32_t(kFirstBlock);
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
}

// Overwrites the current block when the body fits, else frees it and takes the first page with
// room. body must not point into the current block, whose page Free can release before the copy.
// The result is empty when length exceeds kMaxCapacity, as even a new page cannot hold it.
CPageStorage::BlockRef CPageStorage::Store(int32_t record, const uint8_t* body, uint32_t length,
                                           BlockRef current)
{
    if (current) {
        const Block b = At(*current.page, current.offset);
        if (length <= b.capacity()) {
            std::memcpy(b.data(), body, length);
            PutWord(b.p + 6, uint16_t(length));
            PutWord(b.p + 8, 0);
            return current;
        }
        Free(current);
    }
    for (auto& page : m_pages) {
        const BlockRef placed = PlaceInPage(*page, record, body, length);
        if (placed)
            return placed;
    }
    return PlaceInPage(*NewPage(), record, body, length);
}

// Tries the freed first block, then the tail. A freed first block is handed over whole, its
// capacity unchanged, so the chain behind it stays linked.
CPageStorage::BlockRef CPageStorage::PlaceInPage(Page& page, int32_t record, const uint8_t* body,
                                                 uint32_t length)
{
    const Block first = At(page, kFirstBlock);
    uint32_t offset;
    if (first.tag() == kTagFreedFirst && first.capacity() >= length) {
        offset = kFirstBlock;
    } else if (page.freeTail >= 0 && At(page, uint32_t(page.freeTail)).capacity() >= length) {
        offset = uint32_t(page.freeTail);
        const Block tail = At(page, offset);
        const uint32_t tailCapacity = tail.capacity();
        // A leftover too small to split off stays with the block as spare room, and the page then
        // has no tail. When split, length 10 in a tail of 500 gives a block of 12 and a new tail
        // of 500 - 12 - 12 = 476.
        if (tailCapacity < length + kMinSplit) {
            page.freeTail = -1;
        } else {
            const uint32_t capacity = RoundUp4(length);
            tail.setCapacity(capacity);
            const uint32_t rest = offset + kBlockHeader + capacity;
            At(page, rest)
                .set(kTagFree, uint16_t(capacity + kBlockHeader), 0, 0,
                     uint16_t(tailCapacity - capacity - kBlockHeader));
            page.freeTail = int32_t(rest);
        }
    } else {
        return BlockRef{};
    }
    const Block b = At(page, offset);
    b.setTag(RecordTag(record));
    PutWord(b.p + 6, uint16_t(length));
    PutWord(b.p + 8, 0);
    std::memcpy(b.data(), body, length);
    return BlockRef{&page, offset};
}

// Merges the block's space into a neighbour where there is one to take it. The table is not
// touched and the page may be gone on return, so the caller must drop its reference.
void CPageStorage::Free(BlockRef block)
{
    GRALM_ASSERT(block, gralm::kModuleStorage);
    if (!block)
        return;
    Page& page = *block.page;
    const Block b = At(page, block.offset);
    // When the previous block swallows this one, the old header stays behind in its spare bytes.
    // With tag 0 and no length it cannot pass for a record when Load searches damaged data.
    b.setTag(0);
    PutWord(b.p + 6, 0);
    PutWord(b.p + 8, 0);
    const uint32_t next = block.offset + kBlockHeader + b.capacity();
    const bool nextIsTail = next < kPageEnd && At(page, next).tag() == kTagFree;
    bool isTail = false;
    if (b.back() == 0) {
        b.setTag(kTagFreedFirst);
        if (nextIsTail) {
            b.setCapacity(b.capacity() + kBlockHeader + At(page, next).capacity());
            b.setTag(kTagFree);
            isTail = true;
        }
    } else {
        const Block previous = At(page, block.offset - b.back());
        if (next >= kPageEnd) {
            b.setTag(kTagFree);
            isTail = true;
        } else if (nextIsTail) {
            b.setCapacity(b.capacity() + kBlockHeader + At(page, next).capacity());
            b.setTag(kTagFree);
            isTail = true;
        } else {
            // Another block follows, so the previous one takes the room. With blocks at 100, 140
            // and 200, freeing the middle one raises the first capacity from 28 to 28 + 48 + 12 =
            // 88 and the last back distance from 60 to 100.
            previous.setCapacity(previous.capacity() + b.capacity() + kBlockHeader);
            const Block following = At(page, next);
            following.setBack(following.back() + b.back());
        }
        // b already includes any tail behind it and reaches the page end, so joining it to the
        // freed first block makes the whole page free.
        if (isTail && previous.tag() == kTagFreedFirst && block.offset - b.back() == kFirstBlock) {
            previous.setCapacity(previous.capacity() + kBlockHeader + b.capacity());
            previous.setTag(kTagFree);
            page.freeTail = int32_t(kFirstBlock);
            // Can destroy the page, so it comes last and the method returns at once.
            ReleaseIfEmpty(&page);
            return;
        }
    }
    if (isTail) {
        page.freeTail = int32_t(block.offset);
        ReleaseIfEmpty(&page);
    }
}

void CPageStorage::ReleaseIfEmpty(Page* page)
{
    if (page->freeTail != int32_t(kFirstBlock) || At(*page, kFirstBlock).capacity() != kMaxCapacity)
        return;
    if (!m_pages.empty() && m_pages.front().get() == page)
        return;  // the first page stays
    m_pages.erase(
        std::find_if(m_pages.begin(), m_pages.end(), [page](const auto& p) { return p.get() == page; }));
}

// Lists records in storage order, not by number. A block counts only if the table points to
// exactly that block, which leaves out the older copy of a record that Load met twice.
std::vector<int32_t> CPageStorage::Records(const RecordTable& table) const
{
    std::vector<int32_t> records;
    for (const auto& page : m_pages) {
        for (uint32_t o = kFirstBlock; o < kPageEnd;) {
            const Block b = At(*page, o);
            if (b.tag() == kTagEnd)
                break;
            const int64_t record = RecordOf(b.tag());
            if (record >= 0 && record < int64_t(table.size()) &&
                table[size_t(record)] == BlockRef{page.get(), o})
                records.push_back(int32_t(record));
            o += kBlockHeader + b.capacity();
        }
    }
    return records;
}

// The space from end to the page end becomes the free tail, or is added to
// the last block when smaller than kMinSplit.
void CPageStorage::SetTail(Page& page, uint32_t end, int32_t lastBlock)
{
    const uint32_t space = kPageEnd - end;
    if (space == 0) {
        page.freeTail = -1;
    } else if (space < kMinSplit && lastBlock >= 0) {
        const Block last = At(page, uint32_t(lastBlock));
        last.setCapacity(last.capacity() + space);
        page.freeTail = -1;
    } else {
        // With the last block at 200 and end at 260 the tail gets 60; in a page without blocks it
        // is itself the first and gets 0.
        const uint16_t back = lastBlock < 0 ? 0 : uint16_t(end - uint32_t(lastBlock));
        At(page, end).set(kTagFree, back, 0, 0, uint16_t(space - kBlockHeader));
        page.freeTail = int32_t(end);
    }
    PutLong(page.bytes.get() + kPageEnd, kTagEnd);
}

// Slides the live blocks of each page to its front and corrects the table. Blocks never change
// page, and a page left without any stays as one free tail. References kept outside the table may
// be stale afterwards.
void CPageStorage::Compact(RecordTable& table)
{
    for (auto& page : m_pages) {
        uint32_t write = kFirstBlock;
        int32_t lastKept = -1;
        for (uint32_t o = kFirstBlock; o < kPageEnd;) {
            const Block b = At(*page, o);
            const int32_t tag = b.tag();
            if (tag == kTagEnd || tag == kTagFree)
                break;
            // Taken before the move, which can overwrite this header when both places overlap.
            // write never passes o, so blocks not yet visited stay intact.
            const uint32_t next = o + kBlockHeader + b.capacity();
            const int64_t record = RecordOf(tag);
            if (record >= 0 && record < int64_t(table.size()) &&
                table[size_t(record)] == BlockRef{page.get(), o}) {
                const uint32_t stored = b.stored();
                // Only the used bytes move: a block with 10 bytes stored in a capacity of 40
                // shrinks to 12, and the next live block starts 24 bytes after it.
                std::memmove(page->bytes.get() + write, b.p, kBlockHeader + stored);
                const Block moved = At(*page, write);
                moved.setCapacity(RoundUp4(stored));
                moved.setBack(lastKept < 0 ? 0 : write - uint32_t(lastKept));
                table[size_t(record)] = BlockRef{page.get(), write};
                lastKept = int32_t(write);
                write += kBlockHeader + RoundUp4(stored);
            } else if (record < 0 && tag != kTagFreedFirst) {
                gralm::Notice("buffer non r\xE9"
                              "f\xE9"
                              "renc\xE9",
                              true);
            }
            if (next > kPageEnd)
                break;
            o = next;
        }
        SetTail(*page, write, lastKept);
    }
}

// Puts out each page's blocks from behind a freed first block up to the tail. Back distances go
// out as they are, since Load computes them anew.
std::string CPageStorage::Write() const
{
    std::string out;
    for (const auto& page : m_pages) {
        uint32_t start = kFirstBlock;
        const Block first = At(*page, kFirstBlock);
        if (first.tag() == kTagFreedFirst)
            start += kBlockHeader + first.capacity();
        const uint32_t end = page->freeTail >= 0 ? uint32_t(page->freeTail) : kPageEnd;
        if (end > start)
            out.append(reinterpret_cast<const char*>(page->bytes.get() + start), end - start);
    }
    return out;
}

namespace {

// One load of a record section into pages: the buffer is a page's block
// area, checked block by block, repaired at damage.
class PageLoader {
public:
    PageLoader(const CPageStorage::Reader& read, CPageStorage::RecordTable& table)
        : m_read(read)
        , m_table(table)
    {
    }

    int32_t read = 0;
    bool anomalyShown = false;
    bool duplicateShown = false;

    // Fills the area behind fill; false once the stream has ended.
    void TopUp(uint8_t* area, uint32_t& fill)
    {
        if (m_ended || fill >= CPageStorage::kArea)
            return;
        const size_t want = CPageStorage::kArea - fill;
        const size_t got = m_read(area + fill, want);
        // A short read is taken as the end of the stream, so the Reader must deliver the full
        // count until then.
        fill += uint32_t(got);
        if (got < want)
            m_ended = true;
    }
    bool Ended() const { return m_ended; }

    // Expects the whole block to be in the area. A compressed body must really inflate to its
    // stated length; a plain one needs 6 bytes, so that both words compared lie inside it.
    // Repeated records pass here and are left to Accept.
    bool Valid(const uint8_t* p, uint32_t available) const
    {
        const Block b{const_cast<uint8_t*>(p)};
        const int64_t record = RecordOf(b.tag());
        if (record < 0 || record >= int64_t(m_table.size()))
            return false;
        if (b.capacity() % 4 != 0 || b.back() % 4 != 0 || b.capacity() > CPageStorage::kMaxCapacity)
            return false;
        if (b.stored() == 0 || b.stored() > b.capacity())
            return false;
        if (b.uncompressed() != 0)
            return b.uncompressed() >= b.stored() && Inflates(b);
        return b.stored() >= 6 && available >= CPageStorage::kBlockHeader + 6 &&
               Word(b.data() + 2) >= Word(b.data() + 4);
    }

    // Used at positions that need not start a block, so it asks more than Valid: a record not yet
    // read, the tightest capacity, and a body word equal to the stored length. Compressed blocks
    // are passed over.
    bool Plausible(const uint8_t* p) const
    {
        const Block b{const_cast<uint8_t*>(p)};
        const int64_t record = RecordOf(b.tag());
        return record >= 0 && record < int64_t(m_table.size()) && !m_table[size_t(record)] &&
               b.back() % 4 == 0 && b.stored() != 0 && b.uncompressed() == 0 &&
               b.capacity() == RoundUp4(b.stored()) && Word(b.data() + 2) == b.stored();
    }

    // The latest copy of a record wins; the earlier block stays in its page without a table entry
    // until Compact drops it. read counts distinct records, so a duplicate does not raise it.
    void Accept(CPageStorage::Page* page, uint32_t offset)
    {
        const int64_t record = RecordOf(Block{page->bytes.get() + offset}.tag());
        auto& entry = m_table[size_t(record)];
        if (entry) {
            if (!duplicateShown)
                gralm::Notice("fiche lue \xE0 double", false);
            else
                LogFileGralm("fiche lue \xE0 double", 1);
            duplicateShown = true;
        } else {
            ++read;
        }
        entry = CPageStorage::BlockRef{page, offset};
    }

    void Anomaly()
    {
        if (!anomalyShown)
            gralm::Notice("Une anomalie a \xE9t\xE9 corrig\xE9"
                          "e dans le fichier lu.",
                          true);
        anomalyShown = true;
    }

private:
    static bool Inflates(const Block& b)
    {
        std::string body(b.uncompressed(), '\0');
        uLongf length = b.uncompressed();
        return uncompress(reinterpret_cast<Bytef*>(body.data()), &length, b.data(), b.stored()) == Z_OK &&
               length == b.uncompressed();
    }

    const CPageStorage::Reader& m_read;
    CPageStorage::RecordTable& m_table;
    bool m_ended = false;
};

}  // namespace

// table must already have its full size, with empty entries: a record number beyond it counts as
// damage, an entry already set as a duplicate. Each turn of the outer loop fills one page,
// starting with the bytes carried over from the one before.
int32_t CPageStorage::Load(const Reader& read, RecordTable& table, int32_t expected, const Progress& progress)
{
    GRALM_ASSERT(m_pages.empty(), gralm::kModuleStorage);
    m_pages.clear();
    PageLoader loader(read, table);
    std::string carry;
    while (true) {
        Page* page = NewPage();
        uint8_t* area = page->bytes.get() + kFirstBlock;
        uint32_t fill = uint32_t(carry.size());
        std::memcpy(area, carry.data(), carry.size());
        carry.clear();
        loader.TopUp(area, fill);
        uint32_t pos = 0;
        int32_t last = -1;
        while (pos < fill) {
            const uint32_t available = fill - pos;
            const Block b{area + pos};
            const bool headerFits = available >= kBlockHeader;
            const uint32_t extent = headerFits ? kBlockHeader + b.capacity() : kBlockHeader;
            // A block cut by the end of a full area goes on in the next page;
            // one too large for any page is damage, not carried forever.
            if (extent > available && fill == kArea && !loader.Ended() &&
                (!headerFits || b.capacity() <= kMaxCapacity)) {
                // Copied out before SetTail writes a tail header over these bytes or gives their
                // room to the last block.
                carry.assign(reinterpret_cast<const char*>(area + pos), available);
                break;
            }
            if (headerFits && extent <= available && loader.Valid(area + pos, available)) {
                // The stream's value can stem from other page borders, so it is computed anew: pos
                // 60 after a block at 24 gives 36.
                b.setBack(last < 0 ? 0 : pos - uint32_t(last));
                loader.Accept(page, kFirstBlock + pos);
                last = int32_t(pos);
                pos += extent;
                if (progress)
                    progress(loader.read, expected);
                continue;
            }
            // Damage: the next plausible block of a record not yet read is
            // sought two bytes at a time; what lies before it is dropped.
            loader.Anomaly();
            // The scan needs 18 bytes at each position. With pos 0, fill 100 and no match it stops
            // at 84, and the last 16 bytes stay to be joined by newly read ones. At least one byte
            // is dropped each time, so the loop ends.
            uint32_t found = pos + 2;
            while (found + kBlockHeader + 6 <= fill && !loader.Plausible(area + found))
                found += 2;
            const uint32_t drop = std::min(found, fill) - pos;
            std::memmove(area + pos, area + pos + drop, fill - pos - drop);
            fill -= drop;
            loader.TopUp(area, fill);
        }
        const uint32_t end = kFirstBlock + pos;
        SetTail(*page, end, last < 0 ? -1 : int32_t(kFirstBlock) + last);
        if (last < 0 && page != m_pages.front().get())
            m_pages.pop_back();
        if (carry.empty() && loader.Ended())
            break;
    }
    // No block was accepted, so the single empty page goes too and the storage is left without
    // pages.
    if (m_pages.size() == 1 && m_pages.front()->freeTail == int32_t(kFirstBlock) &&
        At(*m_pages.front(), kFirstBlock).capacity() == kMaxCapacity)
        m_pages.clear();
    // A differing count is only reported: the records read stay in use, and the caller gets their
    // number as the result.
    if (loader.read != expected) {
        char text[128];
        std::snprintf(text, sizeof text, "Nombre de fiches relues = %d\nsur un total de %d", loader.read,
                      expected);
        platform::MessageBox(text, platform::Buttons::Ok, platform::Icon::Error, "ATTENTION");
        std::snprintf(text, sizeof text, "******** Nombre de fiches relues = %d sur un total de %d",
                      loader.read, expected);
        LogFileGralm(text, 1);
    }
    return loader.read;
}
