#pragma once
// The record engine's library-wide state, one per process, with a reset for
// tests: the maximum record count of databases constructed afterwards, the
// debug file setting, and the pool of list pages shared by all record-number
// lists.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GralmState {
public:
    static constexpr int32_t kDefaultMaxRecords = 32767;
    static constexpr int32_t kMaxRecordsLimit = 200010;
    static constexpr size_t kListPageWords = 1024;
    static constexpr size_t kMaxPooledPages = 400;

    static GralmState& Get();

    // Back to the start-up state; lists must not be alive.
    void Reset();

    int32_t maxRecords = kDefaultMaxRecords;
    std::string debugFile;
    int debugLevel = 0;
    // Draws a database's write stamp, 0 to 2^31 - 1; tests replace it.
    std::function<int32_t()> stampSource;

    // List pages: 1,024 words each. Taking one reuses a pooled page (zeroed
    // when asked); giving one back keeps at most 400 of them.
    uint16_t* TakeListPage(bool zeroed);
    void GiveListPage(uint16_t* page);
    size_t PooledPages() const { return m_pool.size(); }

    // Live lists: the pool is emptied when the last one goes.
    void ListCreated() { ++m_liveLists; }
    void ListDestroyed();
    int LiveLists() const { return m_liveLists; }

    ~GralmState();

private:
    GralmState() = default;
    void EmptyPool();

    std::vector<uint16_t*> m_pool;
    int m_liveLists = 0;
};
