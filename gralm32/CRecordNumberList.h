#pragma once
// A list of up to 204,800 32-bit record numbers kept in pages of 1,024 words,
// so that long lists never need one large block: the low halves in low pages,
// the high halves in high pages taken only for values above 65,535. Pages come
// from the library's pool (GralmState).
#include <array>
#include <cstdint>
#include <string>

class CRecordNumberList {
public:
    static constexpr int32_t kPageCount = 200;
    static constexpr int32_t kPageWords = 1024;
    static constexpr int32_t kCapacity = kPageCount * kPageWords;
    // Saved high pages carry a page number at most this.
    static constexpr int32_t kMaxSavedPage = 99;

    CRecordNumberList();
    ~CRecordNumberList();
    CRecordNumberList(const CRecordNumberList&) = delete;
    CRecordNumberList& operator=(const CRecordNumberList&) = delete;

    int32_t Length() const { return m_last + 1; }
    // The value at i; -1 for a negative i or an empty list (0 past the end).
    int32_t Get(int32_t i) const;
    // Stores v at i (false when i is outside the capacity); the list grows
    // to i + 1 when i is beyond its end.
    bool Set(int32_t i, int32_t v);
    // Inserts v at i, moving the entries from i on up by one (false when the
    // list is full or i is outside 0..Length()).
    bool Insert(int32_t i, int32_t v);
    // Removes entry i; the later entries move down.
    bool Delete(int32_t i);
    // The first position holding v, or -1.
    int32_t Find(int32_t v) const;
    // The length becomes n; pages wholly beyond the end go back to the pool.
    void Truncate(int32_t n);
    void Copy(const CRecordNumberList& other);

    // The saved form: the low words of each page in use (only the words in
    // use for the last), then each high page holding a non-zero word as its
    // page number and its 1,024 words.
    std::string Write() const;
    // Reads the saved form for a list of the given length; false (and an
    // empty list) for a length above the capacity, data shorter than the
    // low words, a page number above 99 or a high page cut short.
    bool Read(const std::string& bytes, int32_t length);

    // Pages held, for the tests of the page handling.
    int LowPages() const;
    int HighPages() const;

private:
    void SetWord(int32_t i, uint32_t v);
    uint32_t GetWord(int32_t i) const;
    void FreePagesFrom(int32_t page);
    void ShiftUp(int32_t from);
    void ShiftDown(int32_t from);

    int32_t m_last = -1;
    std::array<uint16_t*, kPageCount> m_low{};
    std::array<uint16_t*, kPageCount> m_high{};
};
