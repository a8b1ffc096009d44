#pragma once
// Reads a CGzipStream piece by piece, inflating the pieces after the one in
// use on a worker thread while the caller works on it: a large document is
// then inflated while it is parsed instead of before.
//
// The pieces are those of the same Read calls, in the same order, as a
// reader calling Read itself would get, bytes, ends and errors alike: the
// worker only makes the calls earlier. It starts after a first piece read
// whole (a small file never starts one), reads ahead a few pieces of that
// first size, and stops after the piece that ends the data or fails; the
// file is then the caller's alone again, read by the calls that follow.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

class CGzipStream;

class CGzipReadAhead {
public:
    explicit CGzipReadAhead(CGzipStream& file);
    ~CGzipReadAhead();
    CGzipReadAhead(const CGzipReadAhead&) = delete;
    CGzipReadAhead& operator=(const CGzipReadAhead&) = delete;

    // The next piece as file.Read(buffer, size) gives it: its count (0 at
    // the end, below 0 on an error) and its bytes, which last until the next
    // call. While the worker reads ahead, a piece has the size of the one
    // that started it, whatever size is asked.
    int Next(int size, const uint8_t*& data);
    // Drops the pieces read ahead and stops the worker: the file is the
    // caller's again, at a position past the pieces given (before a rewind or
    // a close).
    void Stop();
    // The file is the caller's (no worker runs): its other calls are safe.
    bool IsIdle() const { return !m_worker.joinable(); }

private:
    // Pieces in the ring: the caller's, and those read ahead.
    static constexpr int kPieces = 8;

    struct Piece {
        std::unique_ptr<uint8_t[]> bytes;
        int capacity = 0;
        int count = 0;
    };

    Piece& Slot(uint64_t sequence) { return m_pieces[sequence % kPieces]; }
    // Half the ring or more is free for pieces to read (under the lock).
    bool HalfFree() const { return m_read + kPieces / 2 <= m_released + kPieces; }
    void Reserve(Piece& piece, int size);
    void Start(int size);
    void Work();
    // Joins a worker that read the last piece it will read.
    void JoinEnded();

    CGzipStream& m_file;
    Piece m_pieces[kPieces];
    // Pieces read (by the worker or the caller), handed out, and given back:
    // the last one handed out is the caller's until the next call.
    uint64_t m_read = 0;
    uint64_t m_handed = 0;
    uint64_t m_released = 0;
    int m_size = 0;
    bool m_stopping = false;
    bool m_ended = false;
    std::exception_ptr m_failure;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_worker;
};
