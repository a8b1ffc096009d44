#include "kestrom/CGzipReadAhead.h"

#include <utility>

#include "kestrom/CGzipStream.h"

namespace {

// Smaller reads are not worth a thread.
constexpr int kSmallestAhead = 65536;

}  // namespace

CGzipReadAhead::CGzipReadAhead(CGzipStream& file)
    : m_file(file)
{
}

CGzipReadAhead::~CGzipReadAhead()
{
    Stop();
}

void CGzipReadAhead::Reserve(Piece& piece, int size)
{
    if (piece.capacity < size) {
        piece.bytes.reset(new uint8_t[size_t(size)]);
        piece.capacity = size;
    }
}

int CGzipReadAhead::Next(int size, const uint8_t*& data)
{
    if (IsIdle()) {
        // The piece given before is free again: the first slot holds the next.
        Piece& piece = m_pieces[0];
        Reserve(piece, size);
        piece.count = m_file.Read(piece.bytes.get(), size);
        m_read = m_handed = 1;
        data = piece.bytes.get();
        if (piece.count == size && size >= kSmallestAhead)
            Start(size);
        return piece.count;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    // The piece given before is free again; a worker that filled the ring
    // goes on once half of it is free, woken once for several pieces.
    m_released = m_handed;
    if (HalfFree())
        m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_read > m_handed || m_ended; });
    if (m_read == m_handed) {
        // The read that came next threw: it throws here, where it was due.
        lock.unlock();
        m_worker.join();
        m_ended = false;
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    }
    const Piece& piece = Slot(m_handed++);
    const bool last = m_ended && m_read == m_handed;
    lock.unlock();
    if (last) {
        m_worker.join();
        m_ended = false;
    }
    data = piece.bytes.get();
    return piece.count;
}

void CGzipReadAhead::Start(int size)
{
    m_size = size;
    for (Piece& piece : m_pieces)
        Reserve(piece, size);
    m_released = m_handed - 1;
    m_worker = std::thread([this] { Work(); });
}

void CGzipReadAhead::Work()
{
    for (;;) {
        Piece* piece = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_read == m_released + kPieces)
                m_changed.wait(lock, [this] { return m_stopping || HalfFree(); });
            if (m_stopping)
                return;
            piece = &Slot(m_read);
        }
        int count = 0;
        std::exception_ptr failure;
        try {
            count = m_file.Read(piece->bytes.get(), m_size);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (failure) {
            m_failure = failure;
            m_ended = true;
        } else {
            piece->count = count;
            ++m_read;
            // A piece shorter than asked ends the data (or failed).
            m_ended = count < m_size;
        }
        m_changed.notify_all();
        if (m_ended)
            return;
    }
}

void CGzipReadAhead::Stop()
{
    if (IsIdle())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
    m_stopping = false;
    m_ended = false;
    m_failure = nullptr;
    m_read = m_handed;
}
