/*
 * Keeps a long list of 32-bit numbers in two parallel sets of pages, one for the low halves and
 * one for the high halves, and converts it to and from saved bytes. GetWord and SetWord split an
 * index into page and place; a missing page reads as zeros, and SetWord takes one when a value
 * needs it. Insert and Delete shift entries across page borders. The list owns its pages, so Copy
 * duplicates them and the destructor gives them back.
 */
#include "gralm32/CRecordNumberList.h"

#include <algorithm>
#include <cstring>

#include "gralm32/GralmState.h"

namespace {

void PutWord(std::string& out, uint16_t w)
{
    out.push_back(char(w & 0xFF));
    out.push_back(char(w >> 8));
}

uint16_t WordAt(const std::string& bytes, size_t pos)
{
    // The casts to uint8_t matter where char is signed: a byte 0xFF would otherwise widen to -1
    // and set all the bits above it.
    return uint16_t(uint8_t(bytes[pos]) | uint8_t(bytes[pos + 1]) << 8);
}

}  // namespace

CRecordNumberList::CRecordNumberList()
{
    GralmState::Get().ListCreated();
}

CRecordNumberList::~CRecordNumberList()
{
    FreePagesFrom(0);
    GralmState::Get().ListDestroyed();
}

int32_t CRecordNumberList::Get(int32_t i) const
{
    if (i < 0 || m_last < 0 || i >= kCapacity)
        return -1;
    return int32_t(GetWord(i));
}

uint32_t CRecordNumberList::GetWord(int32_t i) const
{
    const int32_t page = i / kPageWords, place = i % kPageWords;
    const uint32_t low = m_low[page] ? m_low[page][place] : 0;
    const uint32_t high = m_high[page] ? m_high[page][place] : 0;
    return high << 16 | low;
}

void CRecordNumberList::SetWord(int32_t i, uint32_t v)
{
    const int32_t page = i / kPageWords, place = i % kPageWords;
    if (!m_low[page])
        m_low[page] = GralmState::Get().TakeListPage(true);
    m_low[page][place] = uint16_t(v);
    if (v > 0xFFFF && !m_high[page])
        m_high[page] = GralmState::Get().TakeListPage(true);
    // Once a high page exists, small values must write their zero high half too; otherwise
    // replacing 70000 by 5 would leave the old 1 there and read back as 65541.
    if (m_high[page])
        m_high[page][place] = uint16_t(v >> 16);
}

bool CRecordNumberList::Set(int32_t i, int32_t v)
{
    if (i < 0 || i >= kCapacity)
        return false;
    SetWord(i, uint32_t(v));
    if (i > m_last)
        m_last = i;
    return true;
}

bool CRecordNumberList::Insert(int32_t i, int32_t v)
{
    if (i < 0 || i > Length() || Length() >= kCapacity)
        return false;
    // ShiftUp works up to the new end, so m_last grows first; an append has nothing to move.
    ++m_last;
    if (i < m_last)
        ShiftUp(i);
    SetWord(i, uint32_t(v));
    return true;
}

// Moves the entries from..m_last-1 to from+1..m_last, page by page from the
// end, each page's last word carried into the next page's first place.
void CRecordNumberList::ShiftUp(int32_t from)
{
    const int32_t firstPage = from / kPageWords;
    // Going backwards lets each page hand over its last word before its own move overwrites it.
    // With 1,024 entries and an insert at 0, entry 1023 goes to place 0 of page 1, then page 0
    // moves 1,023 words up.
    for (int32_t page = m_last / kPageWords; page >= firstPage; --page) {
        const int32_t begin = page == firstPage ? from % kPageWords : 0;
        const int32_t end = page == m_last / kPageWords ? m_last % kPageWords : kPageWords - 1;
        for (auto* pages : {&m_low, &m_high}) {
            uint16_t* words = (*pages)[page];
            if (words && end > begin)
                std::memmove(words + begin + 1, words + begin, size_t(end - begin) * sizeof(uint16_t));
        }
        if (page > firstPage)
            SetWord(page * kPageWords, GetWord(page * kPageWords - 1));
    }
}

bool CRecordNumberList::Delete(int32_t i)
{
    if (i < 0 || i > m_last)
        return false;
    // ShiftDown needs the old end, so m_last shrinks only afterwards.
    ShiftDown(i);
    --m_last;
    // An empty list needs its own case: -1 / kPageWords is 0, which would keep page 0.
    FreePagesFrom(m_last < 0 ? 0 : m_last / kPageWords + 1);
    return true;
}

// Moves the entries from+1..m_last to from..m_last-1, the first word of each
// following page carried into the end of the page before.
void CRecordNumberList::ShiftDown(int32_t from)
{
    const int32_t lastPage = m_last / kPageWords;
    // Going forwards, each page takes the next page's first word before that page moves. Deleting
    // entry 1000 of 1,025 moves 23 words, then copies entry 1024 to 1023.
    for (int32_t page = from / kPageWords; page <= lastPage; ++page) {
        const int32_t begin = page == from / kPageWords ? from % kPageWords : 0;
        const int32_t end = page == lastPage ? m_last % kPageWords : kPageWords - 1;
        for (auto* pages : {&m_low, &m_high}) {
            uint16_t* words = (*pages)[page];
            if (words && end > begin)
                std::memmove(words + begin, words + begin + 1, size_t(end - begin) * sizeof(uint16_t));
        }
        if (page < lastPage)
            SetWord(page * kPageWords + kPageWords - 1, GetWord((page + 1) * kPageWords));
    }
}

int32_t CRecordNumberList::Find(int32_t v) const
{
    for (int32_t i = 0; i <= m_last; ++i)
        if (GetWord(i) == uint32_t(v))
            return i;
    return -1;
}

void CRecordNumberList::Truncate(int32_t n)
{
    if (n < 0)
        n = 0;
    // An n equal to Length() goes on, so Truncate(0) also frees high pages that Read took for a
    // list of length 0.
    if (n > Length())
        return;
    m_last = n - 1;
    FreePagesFrom(n == 0 ? 0 : (n - 1) / kPageWords + 1);
}

void CRecordNumberList::FreePagesFrom(int32_t page)
{
    for (int32_t p = page; p < kPageCount; ++p) {
        for (auto* pages : {&m_low, &m_high}) {
            if ((*pages)[p]) {
                GralmState::Get().GiveListPage((*pages)[p]);
                (*pages)[p] = nullptr;
            }
        }
    }
}

void CRecordNumberList::Copy(const CRecordNumberList& other)
{
    // Freeing this list's pages first would destroy the source of a self-copy.
    if (&other == this)
        return;
    FreePagesFrom(0);
    m_last = other.m_last;
    for (int32_t p = 0; p < kPageCount; ++p) {
        if (other.m_low[p]) {
            m_low[p] = GralmState::Get().TakeListPage(false);
            std::memcpy(m_low[p], other.m_low[p], kPageWords * sizeof(uint16_t));
        }
        if (other.m_high[p]) {
            m_high[p] = GralmState::Get().TakeListPage(false);
            std::memcpy(m_high[p], other.m_high[p], kPageWords * sizeof(uint16_t));
        }
    }
}

std::string CRecordNumberList::Write() const
{
    std::string out;
    for (int32_t i = 0; i <= m_last; ++i) {
        const int32_t page = i / kPageWords;
        PutWord(out, m_low[page] ? m_low[page][i % kPageWords] : 0);
    }
    for (int32_t page = 0; page <= m_last / kPageWords && m_last >= 0; ++page) {
        const uint16_t* high = m_high[page];
        // Skipping a page of zeros loses nothing, since a missing high page reads the same.
        if (!high || std::all_of(high, high + kPageWords, [](uint16_t w) { return w == 0; }))
            continue;
        PutWord(out, uint16_t(page));
        for (int32_t k = 0; k < kPageWords; ++k)
            PutWord(out, high[k]);
    }
    return out;
}

bool CRecordNumberList::Read(const std::string& bytes, int32_t length)
{
    Truncate(0);
    if (length < 0 || length > kCapacity || bytes.size() < size_t(length) * 2)
        return false;
    for (int32_t i = 0; i < length; ++i)
        Set(i, WordAt(bytes, size_t(i) * 2));
    size_t pos = size_t(length) * 2;
    // Behind the low words come records of 2,050 bytes, a page number and 1,024 words; three
    // entries with one high page take 6 + 2,050 = 2,056 bytes.
    while (pos + 2 <= bytes.size()) {
        const uint16_t page = WordAt(bytes, pos);
        pos += 2;
        if (page > kMaxSavedPage || bytes.size() - pos < size_t(kPageWords) * 2) {
            Truncate(0);
            return false;
        }
        if (!m_high[page])
            m_high[page] = GralmState::Get().TakeListPage(true);
        for (int32_t k = 0; k < kPageWords; ++k)
            m_high[page][k] = WordAt(bytes, pos + size_t(k) * 2);
        pos += size_t(kPageWords) * 2;
    }
    // A single leftover byte is too short for a page number, so it ends the loop and fails here.
    if (pos != bytes.size()) {
        Truncate(0);
        return false;
    }
    return true;
}

int CRecordNumberList::LowPages() const
{
    return int(std::count_if(m_low.begin(), m_low.end(), [](const uint16_t* p) { return p != nullptr; }));
}

int CRecordNumberList::HighPages() const
{
    return int(std::count_if(m_high.begin(), m_high.end(), [](const uint16_t* p) { return p != nullptr; }));
}
