#include "duzazore/core/CGzWriteBehind.h"

CGzWriteBehind::CGzWriteBehind(gzFile file, int capacity)
    : m_file(file)
    , m_capacity(capacity)
{
    // Started once every member it uses exists.
    m_thread = std::thread([this] { Consume(); });
}

CGzWriteBehind::~CGzWriteBehind()
{
    Close();
}

void CGzWriteBehind::Consume()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_pending.empty() || m_closing; });
        if (m_pending.empty())
            return;
        // The block stays in the queue while it is written, so that the
        // writer's bound counts it.
        Block& block = m_pending.front();
        lock.unlock();
        const bool written =
            m_failed || gzwrite(m_file, block.bytes.get(), unsigned(block.size)) == block.size;
        lock.lock();
        m_failed = m_failed || !written;
        m_spare.push_back(std::move(block.bytes));
        m_pending.pop_front();
        m_changed.notify_all();
    }
}

bool CGzWriteBehind::Write(std::unique_ptr<uint8_t[]>& block, int n)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_failed || m_pending.size() < kBlocksBehind; });
    if (m_failed || m_file == nullptr)
        return false;
    m_pending.push_back(Block{std::move(block), n});
    if (!m_spare.empty()) {
        block = std::move(m_spare.back());
        m_spare.pop_back();
    } else {
        block.reset(new uint8_t[size_t(m_capacity)]);
    }
    m_changed.notify_all();
    return true;
}

bool CGzWriteBehind::Close()
{
    if (m_file == nullptr)
        return !m_failed;
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    m_thread.join();
    const bool closed = gzclose(m_file) == Z_OK;
    m_file = nullptr;
    return closed && !m_failed;
}
