#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "duzazore/core/CGzipReader.h"

// Reads a gzip or plain file (CGzipReader) with the decompression running on
// a thread of its own, a few pieces ahead of the reader: inflating the next
// bytes overlaps with using the previous ones. When the reader finds no piece
// ready while the thread is not decompressing (on a busy machine it may wait
// for a processor), the reader decompresses the next piece itself: it never
// waits for a thread that is not working. Take and Rewind answer as gzread and
// gzrewind would on the same file.
class CGzReadAhead {
public:
    explicit CGzReadAhead(std::unique_ptr<CGzipReader> file);
    ~CGzReadAhead();
    CGzReadAhead(const CGzReadAhead&) = delete;
    CGzReadAhead& operator=(const CGzReadAhead&) = delete;

    // The next n bytes, or fewer at the end: their count, 0 at the end, below
    // 0 on an error (after the bytes before it were handed out). data points
    // at them until the next call: into a decompressed piece when they lie in
    // one (reads of the piece size stay in step with the pieces), else into
    // a copy.
    int Take(int n, const uint8_t*& data);
    bool Rewind();
    // The size of the pieces decompressed at once.
    static constexpr int kPieceSize = 262144;

private:
    // Pieces decompressed and not yet handed out, at most: bounds the memory
    // and the work done ahead of a reader that stops early.
    static constexpr size_t kPiecesAhead = 4;

    struct Piece {
        std::unique_ptr<uint8_t[]> bytes;
        int size = 0;  // below 0: the file is damaged
        int taken = 0;
    };

    void Start();
    void Stop();
    void Produce();
    // Returns once a piece is ready or the file has ended.
    void WaitForPiece(std::unique_lock<std::mutex>& lock);
    // Decompresses the next piece into m_ready, letting go of the lock meanwhile.
    void ReadPiece(std::unique_lock<std::mutex>& lock);
    // Copies up to n bytes (as Take) into the copy buffer.
    int Copy(int n, const uint8_t*& data, std::unique_lock<std::mutex>& lock);
    // Gives the piece handed out last back to the thread.
    void ReturnLent();

    std::unique_ptr<CGzipReader> m_file;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Piece> m_ready;
    std::vector<std::unique_ptr<uint8_t[]>> m_spare;
    std::unique_ptr<uint8_t[]> m_lent;  // taken whole by the last Take
    std::vector<uint8_t> m_copy;
    bool m_stop = false;
    // A piece is being decompressed (by the thread or the reader).
    bool m_reading = false;
    // The end or an error has been read: no piece follows m_ready.
    bool m_ended = false;
};
