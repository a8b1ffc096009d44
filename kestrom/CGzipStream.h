#pragma once
// A gzip file read or written as a stream, on ISA-L's igzip: every reader
// and writer of gzip files of the suite goes through it.
//
// Reading takes a file as zlib's gzread does: the gzip members one after the
// other (bytes after a member that start no other are ignored), or a file
// without the gzip signature as it stands. A member cut short ends the data
// where zlib ends it; a damaged one (its data, header check or trailer) is an
// error. Where igzip stops inside a member's data, zlib finishes the member.
//
// Writing makes one gzip member (or, at level kPlain, the bytes as they are)
// that zlib's reader reads.
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>

class CGzipStream {
public:
    // The bytes written as they are, without compression.
    static constexpr int kPlain = -1;
    // The level files are written with: igzip's fastest level compresses the
    // payroll stream at a few times the speed of its higher levels, for
    // files a quarter larger (figures in bench_document).
    static constexpr int kDefaultLevel = 1;

    // Null when the file cannot be opened.
    static std::unique_ptr<CGzipStream> OpenToRead(const std::string& path);
    static std::unique_ptr<CGzipStream> OpenToWrite(const std::string& path, int level = kDefaultLevel);
    // Writes to an open file, which the stream closes.
    static std::unique_ptr<CGzipStream> WriteTo(int fd, int level = kDefaultLevel);
    ~CGzipStream();
    CGzipStream(const CGzipStream&) = delete;
    CGzipStream& operator=(const CGzipStream&) = delete;

    // ---- reading
    // Up to n bytes into data, fewer only at the end: their count, 0 at the
    // end, below 0 once the data is found damaged (the bytes of that call are
    // not given, as zlib withholds them). A member's check sum is tested in
    // the call that gives its last bytes.
    int Read(uint8_t* data, int n);
    // Back to the first byte of the file.
    bool Rewind();
    // The file does not start with the gzip signature: it reads as it stands.
    bool IsPlain();
    // The data read so far ended with a whole member whose check sum and
    // length held, and nothing but other members follows: the file was read
    // to its verified end (a file cut short, or plain, never is).
    bool EndedWhole() const { return m_state == State::End && m_endedWhole; }

    // ---- writing
    // False once a write failed.
    bool Write(const void* data, size_t n);
    // Ends the member and closes the file: false when anything failed.
    bool Close();

private:
    enum class State { First, Between, Plain, Header, Inflate, ZlibTail, End, Damaged };

    CGzipStream(int fd, uint32_t bufferSize);
    // Reading.
    void Look();
    void StartMember();
    int Inflate(uint8_t* data, int n);
    void EndOfInputInMember();
    void StartZlibTail();
    int ReadZlibTail(uint8_t* data, int n);
    int ReadPlain(uint8_t* data, int n);
    // Moves the bytes not yet used to the front and reads more: false when
    // none came.
    bool Fill();
    // Writing.
    bool Deflate(bool finish);
    bool WriteOut(const uint8_t* data, size_t n);

    int m_fd;
    bool m_writing = false;
    bool m_failed = false;
    int m_level = kDefaultLevel;
    uint32_t m_bufferSize;
    std::unique_ptr<uint8_t[]> m_buffer;
    // Reading.
    std::unique_ptr<inflate_state> m_inflate;
    uint8_t* m_next = nullptr;  // input not yet used
    uint32_t m_avail = 0;
    int64_t m_bufferOffset = 0;  // the file offset of the buffer's first byte
    int64_t m_memberStart = 0;
    // The rest of a member that igzip could not finish, decoded by zlib.
    std::unique_ptr<z_stream> m_tail;
    uint64_t m_tailSkip = 0;  // bytes of the member given before
    State m_state = State::First;
    bool m_plain = false;
    bool m_endedWhole = false;
    bool m_readError = false;
    // Writing.
    std::unique_ptr<isal_zstream> m_deflate;
    std::unique_ptr<uint8_t[]> m_levelBuffer;
};
