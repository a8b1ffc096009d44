#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <zlib.h>

// Reads a file as zlib's gzread does: the gzip members one after the other
// (bytes after a member that start no other are ignored), or a file without
// the gzip signature as it stands. A member cut short ends the data, a
// damaged one is an error. zlib inflates the raw data; the headers and
// trailers are read here, and the check sum is computed with Crc32, several
// times faster than zlib's own.
class CGzipReader {
public:
    // Null when the file cannot be opened.
    static std::unique_ptr<CGzipReader> Open(const std::string& path);
    ~CGzipReader();
    CGzipReader(const CGzipReader&) = delete;
    CGzipReader& operator=(const CGzipReader&) = delete;

    // Up to n bytes into data, fewer only at the end: their count, 0 at the
    // end, below 0 once the data is found damaged (the bytes of that call are
    // not given, as zlib withholds them).
    int Read(uint8_t* data, int n);
    // Back to the first byte of the file.
    bool Rewind();

private:
    enum class State { First, Between, Plain, Header, Inflate, Trailer, End, Damaged };

    explicit CGzipReader(std::FILE* file);
    // What lies at the start of the file or after a member: another member,
    // plain bytes (only at the start) or the end.
    void Look();
    void ReadHeader();
    // Inflates into data: the count made.
    int Inflate(uint8_t* data, int n);
    void CheckTrailer();
    int ReadPlain(uint8_t* data, int n);
    // Refills the input keeping the bytes not yet used: false when none came.
    bool Fill();
    // The next count input bytes; false at the end of the file.
    bool Take(uint8_t* into, int count);

    static constexpr int kInputSize = 65536;

    std::FILE* m_file;
    z_stream m_stream{};
    std::unique_ptr<uint8_t[]> m_input;
    State m_state = State::First;
    uint32_t m_crc = 0;   // of the member's bytes so far
    uint32_t m_size = 0;  // the member's length, modulo 2^32 as the trailer has it
    bool m_readError = false;
};
