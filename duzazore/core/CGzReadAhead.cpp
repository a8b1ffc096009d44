#include "duzazore/core/CGzReadAhead.h"

#include <algorithm>
#include <cstring>

CGzReadAhead::CGzReadAhead(std::unique_ptr<CGzipReader> file)
    : m_file(std::move(file))
{
    Start();
}

CGzReadAhead::~CGzReadAhead()
{
    Stop();
}

void CGzReadAhead::Start()
{
    m_stop = false;
    m_reading = false;
    m_ended = false;
    m_thread = std::thread([this] { Produce(); });
}

void CGzReadAhead::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    for (Piece& piece : m_ready)
        m_spare.push_back(std::move(piece.bytes));
    m_ready.clear();
    ReturnLent();
}

void CGzReadAhead::Produce()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock,
                       [this] { return m_stop || m_ended || (!m_reading && m_ready.size() < kPiecesAhead); });
        if (m_stop || m_ended)
            return;
        ReadPiece(lock);
        // Once full, the thread waits until the reader has taken half of the
        // pieces, rather than waking for each one.
        if (m_ready.size() >= kPiecesAhead)
            m_changed.wait(lock, [this] { return m_stop || m_ready.size() <= kPiecesAhead / 2; });
    }
}

void CGzReadAhead::ReadPiece(std::unique_lock<std::mutex>& lock)
{
    m_reading = true;
    std::unique_ptr<uint8_t[]> bytes;
    if (!m_spare.empty()) {
        bytes = std::move(m_spare.back());
        m_spare.pop_back();
    }
    lock.unlock();
    if (!bytes)
        bytes.reset(new uint8_t[kPieceSize]);
    const int n = m_file->Read(bytes.get(), kPieceSize);
    lock.lock();
    if (n != 0)
        m_ready.push_back(Piece{std::move(bytes), n, 0});
    m_ended = n <= 0;
    m_reading = false;
    m_changed.notify_all();
}

void CGzReadAhead::WaitForPiece(std::unique_lock<std::mutex>& lock)
{
    while (m_ready.empty() && !m_ended) {
        if (m_reading)
            m_changed.wait(lock);
        else
            ReadPiece(lock);
    }
}

int CGzReadAhead::Take(int n, const uint8_t*& data)
{
    data = nullptr;
    std::unique_lock lock(m_mutex);
    ReturnLent();
    WaitForPiece(lock);
    if (m_ready.empty())
        return 0;
    Piece& piece = m_ready.front();
    if (piece.size < 0 || piece.size - piece.taken < n)
        return Copy(n, data, lock);
    data = piece.bytes.get() + piece.taken;
    piece.taken += n;
    if (piece.taken == piece.size) {
        m_lent = std::move(piece.bytes);
        m_ready.pop_front();
        m_changed.notify_all();
    }
    return n;
}

int CGzReadAhead::Copy(int n, const uint8_t*& data, std::unique_lock<std::mutex>& lock)
{
    m_copy.resize(size_t(n));
    int got = 0;
    while (got < n) {
        WaitForPiece(lock);
        if (m_ready.empty())
            break;
        Piece& piece = m_ready.front();
        if (piece.size < 0) {
            // An error ends the data; it is reported once no byte is left to give.
            if (got == 0)
                return piece.size;
            break;
        }
        const int count = std::min(n - got, piece.size - piece.taken);
        std::memcpy(m_copy.data() + got, piece.bytes.get() + piece.taken, size_t(count));
        got += count;
        piece.taken += count;
        if (piece.taken == piece.size) {
            m_spare.push_back(std::move(piece.bytes));
            m_ready.pop_front();
            m_changed.notify_all();
        }
    }
    data = m_copy.data();
    return got;
}

void CGzReadAhead::ReturnLent()
{
    if (m_lent)
        m_spare.push_back(std::move(m_lent));
}

bool CGzReadAhead::Rewind()
{
    Stop();
    const bool rewound = m_file->Rewind();
    Start();
    return rewound;
}
