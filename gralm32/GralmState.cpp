/*
 * Keeps the shared state object and recycles fixed-size list pages through a vector used as a
 * stack. A taken page belongs to the caller until it is given back. The pool owns the pages it
 * holds and frees them on reset, on destruction and when the live-list count reaches zero.
 */
#include "gralm32/GralmState.h"

#include <algorithm>

GralmState& GralmState::Get()
{
    static GralmState state;
    return state;
}

void GralmState::Reset()
{
    maxRecords = kDefaultMaxRecords;
    debugFile.clear();
    debugLevel = 0;
    stampSource = nullptr;
    EmptyPool();
}

uint16_t* GralmState::TakeListPage(bool zeroed)
{
    uint16_t* page;
    if (m_pool.empty()) {
        page = new uint16_t[kListPageWords];
    } else {
        page = m_pool.back();
        m_pool.pop_back();
    }
    // Without zeroed, a reused page still holds its last user's words and a new one is
    // uninitialised.
    if (zeroed)
        std::fill(page, page + kListPageWords, uint16_t(0));
    return page;
}

void GralmState::GiveListPage(uint16_t* page)
{
    if (m_pool.size() < kMaxPooledPages)
        m_pool.push_back(page);
    else
        delete[] page;
}

void GralmState::ListDestroyed()
{
    if (--m_liveLists == 0)
        EmptyPool();
}

void GralmState::EmptyPool()
{
    for (uint16_t* page : m_pool)
        delete[] page;
    m_pool.clear();
}

GralmState::~GralmState()
{
    EmptyPool();
}
