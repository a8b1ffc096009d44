#pragma once
// The record bodies of one database, packed into 64 KB pages that go to the
// file almost as they lie in memory.
//
// A page: a 12-byte header (kept here as members), blocks from byte 12 to
// 65,531, the end tag -2 in its last 4 bytes. A block: long tag (-(n + 9)
// for record n, -1 the page's free tail, -3 a freed first block), word back
// distance to the previous block, word stored length, word uncompressed
// length (0 when stored plainly), word capacity, then the data.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPageStorage {
public:
    static constexpr uint32_t kPageSize = 65536;
    static constexpr uint32_t kFirstBlock = 12;
    static constexpr uint32_t kPageEnd = 65532;
    static constexpr uint32_t kArea = kPageEnd - kFirstBlock;  // 65,520
    static constexpr uint32_t kBlockHeader = 12;
    static constexpr uint32_t kMaxCapacity = kArea - kBlockHeader;  // 65,508
    // A free remainder below this stays in the block before it.
    static constexpr uint32_t kMinSplit = 112;
    static constexpr int32_t kTagFree = -1;
    static constexpr int32_t kTagEnd = -2;
    static constexpr int32_t kTagFreedFirst = -3;

    struct Page {
        std::unique_ptr<uint8_t[]> bytes;
        int32_t freeTail = -1;  // offset of the free tail block, -1 when full
    };
    struct BlockRef {
        Page* page = nullptr;
        uint32_t offset = 0;
        explicit operator bool() const { return page != nullptr; }
        bool operator==(const BlockRef&) const = default;
    };
    using RecordTable = std::vector<BlockRef>;

    // Reads up to size bytes of the record section; fewer only at its end.
    using Reader = std::function<size_t(uint8_t* data, size_t size)>;
    // Records read so far against the expected count.
    using Progress = std::function<void(int32_t read, int32_t expected)>;

    static int32_t RecordTag(int32_t record) { return -(record + 9); }

    CPageStorage() = default;
    CPageStorage(const CPageStorage&) = delete;
    CPageStorage& operator=(const CPageStorage&) = delete;

    // Stores the body of record r, in its current block when it fits, else in
    // the first page with room; returns the block now holding it.
    BlockRef Store(int32_t record, const uint8_t* body, uint32_t length, BlockRef current);
    void Free(BlockRef block);
    void Clear() { m_pages.clear(); }

    // The record numbers in storage order, of the blocks the table points to
    // (an earlier copy of a record read twice is no longer its record).
    std::vector<int32_t> Records(const RecordTable& table) const;

    // Moves the blocks the table points to down to the start of their page,
    // cut to their stored length; other blocks are dropped.
    void Compact(RecordTable& table);
    // The record section as written: per page, its blocks from the first
    // record block to the free tail.
    std::string Write() const;
    // Rebuilds the pages from a record section, repairing damage (see the
    // source); the table receives each record's block. Returns the number of
    // records read; the count message appears when it differs from expected.
    int32_t Load(const Reader& read, RecordTable& table, int32_t expected, const Progress& progress);

    // A block's body: its stored bytes, inflated when compressed (empty when
    // they do not inflate to the length the block gives).
    static std::string BlockBody(BlockRef block);
    static int32_t Tag(BlockRef block);
    static uint32_t Capacity(BlockRef block);
    static uint32_t StoredLength(BlockRef block);

    size_t PageCount() const { return m_pages.size(); }
    const Page& PageAt(size_t i) const { return *m_pages[i]; }

private:
    Page* NewPage();
    BlockRef PlaceInPage(Page& page, int32_t record, const uint8_t* body, uint32_t length);
    void ReleaseIfEmpty(Page* page);
    void SetTail(Page& page, uint32_t end, int32_t lastBlock);

    std::vector<std::unique_ptr<Page>> m_pages;
};
