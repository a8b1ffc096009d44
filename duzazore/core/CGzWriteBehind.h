#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <zlib.h>

// Writes a file opened with zlib (compressed or plain) with the compression
// running on a thread of its own, a few blocks behind the writer: the writer
// fills its next block while the previous ones are compressed.
class CGzWriteBehind {
public:
    // Takes the file over; blocks are buffers of `capacity` bytes.
    CGzWriteBehind(gzFile file, int capacity);
    // Closes the file (Close) when that was not done.
    ~CGzWriteBehind();
    CGzWriteBehind(const CGzWriteBehind&) = delete;
    CGzWriteBehind& operator=(const CGzWriteBehind&) = delete;

    // Hands the first n bytes of the block to the thread; block becomes an
    // empty buffer of the same capacity. False, with the block kept and
    // nothing written, when an earlier write failed.
    bool Write(std::unique_ptr<uint8_t[]>& block, int n);
    // Waits for the blocks handed over, then closes the file: false when a
    // write or the close failed.
    bool Close();

private:
    // Blocks handed over and not yet written, at most: bounds the memory.
    static constexpr size_t kBlocksBehind = 4;

    struct Block {
        std::unique_ptr<uint8_t[]> bytes;
        int size = 0;
    };

    void Consume();

    gzFile m_file;
    int m_capacity;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Block> m_pending;
    std::vector<std::unique_ptr<uint8_t[]>> m_spare;
    bool m_closing = false;
    bool m_failed = false;
};
