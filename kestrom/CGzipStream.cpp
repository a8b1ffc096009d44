#include "kestrom/CGzipStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr uint32_t kBufferSize = 262144;
constexpr uint32_t kSmallestBuffer = 4096;
constexpr uint8_t kMagic1 = 0x1f;
constexpr uint8_t kMagic2 = 0x8b;
constexpr uint8_t kDeflate = 8;
constexpr uint8_t kReservedFlags = 0xe0;
// Larger pieces are handed to igzip in steps (its counts are 32-bit).
constexpr size_t kMaxStep = size_t(1) << 30;

uint32_t LevelBufferSize(int level)
{
    switch (level) {
    case 1:
        return ISAL_DEF_LVL1_DEFAULT;
    case 2:
        return ISAL_DEF_LVL2_DEFAULT;
    case 3:
        return ISAL_DEF_LVL3_DEFAULT;
    default:
        return 0;
    }
}

uint32_t LittleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

CGzipStream::CGzipStream(int fd, uint32_t bufferSize)
    : m_fd(fd)
    , m_bufferSize(bufferSize)
    , m_buffer(new uint8_t[bufferSize])
{
    m_next = m_buffer.get();
}

CGzipStream::~CGzipStream()
{
    Close();
}

std::unique_ptr<CGzipStream> CGzipStream::OpenToRead(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // A small file needs no more buffer than its own size: the payroll
    // program opens many small files (settings, lists) besides its documents.
    uint32_t bufferSize = kBufferSize;
    struct stat info { };
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size < off_t(kBufferSize))
        bufferSize = std::max<uint32_t>(kSmallestBuffer, uint32_t(info.st_size) + 1);
    std::unique_ptr<CGzipStream> stream(new CGzipStream(fd, bufferSize));
    // isal_inflate_init sets every field it reads: no need to clear the
    // state's 64 KB of history first.
    stream->m_inflate.reset(new inflate_state);
    isal_inflate_init(stream->m_inflate.get());
    return stream;
}

std::unique_ptr<CGzipStream> CGzipStream::OpenToWrite(const std::string& path, int level)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    return WriteTo(fd, level);
}

std::unique_ptr<CGzipStream> CGzipStream::WriteTo(int fd, int level)
{
    if (fd < 0)
        return nullptr;
    // Plain data goes straight to the file: only deflate's output is buffered.
    std::unique_ptr<CGzipStream> stream(new CGzipStream(fd, level == kPlain ? 0 : kBufferSize));
    stream->m_writing = true;
    stream->m_level = level;
    if (level != kPlain) {
        stream->m_deflate = std::make_unique<isal_zstream>();
        isal_zstream& s = *stream->m_deflate;
        isal_deflate_init(&s);
        s.gzip_flag = IGZIP_GZIP;
        s.level = uint32_t(level);
        s.flush = NO_FLUSH;
        if (const uint32_t size = LevelBufferSize(level); size != 0) {
            stream->m_levelBuffer.reset(new uint8_t[size]);
            s.level_buf = stream->m_levelBuffer.get();
            s.level_buf_size = size;
        }
    }
    return stream;
}

// ---------------------------------------------------------------- reading

bool CGzipStream::Fill()
{
    m_bufferOffset += m_next - m_buffer.get();
    if (m_avail != 0 && m_next != m_buffer.get())
        std::memmove(m_buffer.get(), m_next, m_avail);
    m_next = m_buffer.get();
    ssize_t got;
    do {
        got = read(m_fd, m_buffer.get() + m_avail, m_bufferSize - m_avail);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        m_readError = true;
        return false;
    }
    m_avail += uint32_t(got);
    return got > 0;
}

void CGzipStream::Look()
{
    if (m_avail < 2)
        Fill();
    if (m_avail >= 2 && m_next[0] == kMagic1 && m_next[1] == kMagic2) {
        m_state = State::Header;
        return;
    }
    if (m_state == State::First) {
        m_state = State::Plain;
        m_plain = true;
        return;
    }
    // Bytes after a member that start no other are ignored.
    if (m_avail != 0)
        m_endedWhole = false;
    m_state = State::End;
}

void CGzipStream::StartMember()
{
    // zlib refuses an unknown method or reserved flags as soon as their two
    // bytes are there (igzip would take the flags).
    if (m_avail < 4)
        Fill();
    if (m_avail >= 4 && (m_next[2] != kDeflate || (m_next[3] & kReservedFlags) != 0)) {
        m_state = State::Damaged;
        return;
    }
    isal_inflate_reset(m_inflate.get());
    m_inflate->crc_flag = ISAL_GZIP;
    m_memberStart = m_bufferOffset + (m_next - m_buffer.get());
    m_endedWhole = false;
    m_state = State::Inflate;
}

// The file ends inside a member: the data so far is what it holds. A trailer
// cut short is checked as far as it goes, as zlib tests the check sum once
// its four bytes are there.
void CGzipStream::EndOfInputInMember()
{
    const inflate_state& s = *m_inflate;
    if (s.block_state == ISAL_CHECKSUM_CHECK || s.block_state == ISAL_BLOCK_INPUT_DONE) {
        const bool wrongSum = s.tmp_in_size >= 4 && LittleEndian32(s.tmp_in_buffer) != s.crc;
        m_state = wrongSum ? State::Damaged : State::End;
        return;
    }
    StartZlibTail();
}

// Where igzip stops inside a member's data (the file cut short, or igzip
// finding damage), zlib's reader could still give bytes: igzip keeps back the
// last codes whose bits it cannot yet be sure of, and may read past the end
// of a file cut short. The member is read again by zlib, past the bytes
// already given, so that such a file reads as with zlib's reader. Only
// damaged files take this way.
void CGzipStream::StartZlibTail()
{
    m_tail = std::make_unique<z_stream>();
    m_tailSkip = m_inflate->total_out;
    if (inflateInit2(m_tail.get(), 15 + 16) != Z_OK ||
        lseek(m_fd, m_memberStart, SEEK_SET) != m_memberStart) {
        m_state = State::Damaged;
        return;
    }
    m_bufferOffset = m_memberStart;
    m_next = m_buffer.get();
    m_avail = 0;
    m_state = State::ZlibTail;
}

int CGzipStream::ReadZlibTail(uint8_t* data, int n)
{
    z_stream& z = *m_tail;
    uint8_t skipped[4096];
    int got = 0;
    while (got < n) {
        // Without input, zlib may still hold bytes it has decoded.
        if (m_avail == 0)
            Fill();
        const bool skipping = m_tailSkip != 0;
        z.next_in = m_next;
        z.avail_in = m_avail;
        z.next_out = skipping ? skipped : data + got;
        z.avail_out = skipping ? uInt(std::min<uint64_t>(sizeof skipped, m_tailSkip)) : uInt(n - got);
        const uInt room = z.avail_out;
        const int result = inflate(&z, Z_NO_FLUSH);
        const int made = int(room - z.avail_out);
        m_next = z.next_in;
        m_avail = z.avail_in;
        if (skipping)
            m_tailSkip -= uint64_t(made);
        else
            got += made;
        if (result == Z_STREAM_END || (result != Z_OK && result != Z_BUF_ERROR)) {
            m_state = result == Z_STREAM_END ? State::Between : State::Damaged;
            break;
        }
        if (made == 0 && m_avail == 0)
            break;
    }
    if (m_state == State::ZlibTail && got < n && m_avail == 0)
        m_state = State::End;  // the file ends: what zlib decoded is all
    if (m_state != State::ZlibTail) {
        inflateEnd(&z);
        m_tail.reset();
    }
    return got;
}

int CGzipStream::Inflate(uint8_t* data, int n)
{
    inflate_state& s = *m_inflate;
    s.next_out = data;
    s.avail_out = uint32_t(n);
    for (;;) {
        if (m_avail == 0)
            Fill();
        s.next_in = m_next;
        s.avail_in = m_avail;
        const uint32_t roomBefore = s.avail_out;
        const int result = isal_inflate(&s);
        const bool progressed = s.avail_out != roomBefore || s.avail_in != m_avail;
        m_next = s.next_in;
        m_avail = s.avail_in;
        if (result == ISAL_INCORRECT_CHECKSUM || result == ISAL_UNSUPPORTED_METHOD ||
            result == ISAL_INVALID_WRAPPER) {
            m_state = State::Damaged;
            break;
        }
        if (result < 0) {
            // Damaged data, or data that igzip read past the end of a file
            // cut short: zlib tells which, as its reader does.
            StartZlibTail();
            break;
        }
        if (s.block_state == ISAL_BLOCK_FINISH) {
            m_endedWhole = true;
            m_state = State::Between;
            break;
        }
        // Once the data is given whole, the trailer is still read in this
        // call: damaged data never reaches a reader that stops at its last byte.
        const bool dataDone = s.block_state == ISAL_BLOCK_INPUT_DONE || s.block_state == ISAL_CHECKSUM_CHECK;
        if (progressed) {
            if (s.avail_out == 0 && !dataDone)
                break;
            continue;
        }
        // Without room, only a trailer still to read (no output held back)
        // goes on.
        const bool outputHeld = s.tmp_out_processed < s.tmp_out_valid;
        if (s.avail_out == 0 && !(dataDone && !outputHeld && m_avail == 0))
            break;
        if (m_readError || !Fill()) {
            if (!m_readError)
                EndOfInputInMember();
            break;
        }
    }
    return n - int(s.avail_out);
}

int CGzipStream::ReadPlain(uint8_t* data, int n)
{
    int got = std::min(n, int(m_avail));
    std::memcpy(data, m_next, size_t(got));
    m_next += got;
    m_avail -= uint32_t(got);
    while (got < n) {
        const ssize_t r = read(m_fd, data + got, size_t(n - got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            m_readError = r < 0;
            m_state = State::End;
            break;
        }
        got += int(r);
    }
    return got;
}

int CGzipStream::Read(uint8_t* data, int n)
{
    if (m_writing || m_fd < 0)
        return -1;
    int got = 0;
    while (m_state != State::End && got < n) {
        switch (m_state) {
        case State::First:
        case State::Between:
            Look();
            break;
        case State::Plain:
            got += ReadPlain(data + got, n - got);
            break;
        case State::Header:
            StartMember();
            break;
        case State::Inflate:
            got += Inflate(data + got, n - got);
            break;
        case State::ZlibTail:
            got += ReadZlibTail(data + got, n - got);
            break;
        case State::End:
        case State::Damaged:
            break;
        }
        if (m_readError)
            m_state = State::Damaged;
        if (m_state == State::Damaged)
            return -1;
    }
    return got;
}

bool CGzipStream::Rewind()
{
    if (m_writing || m_fd < 0 || lseek(m_fd, 0, SEEK_SET) != 0)
        return false;
    if (m_tail) {
        inflateEnd(m_tail.get());
        m_tail.reset();
    }
    m_next = m_buffer.get();
    m_avail = 0;
    m_bufferOffset = 0;
    m_state = State::First;
    m_plain = false;
    m_endedWhole = false;
    m_readError = false;
    return true;
}

bool CGzipStream::IsPlain()
{
    if (m_state == State::First)
        Look();
    return m_plain;
}

// ---------------------------------------------------------------- writing

bool CGzipStream::WriteOut(const uint8_t* data, size_t n)
{
    while (n > 0 && !m_failed) {
        const ssize_t written = write(m_fd, data, n);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_failed = true;
            break;
        }
        data += written;
        n -= size_t(written);
    }
    return !m_failed;
}

bool CGzipStream::Deflate(bool finish)
{
    isal_zstream& s = *m_deflate;
    s.end_of_stream = finish ? 1 : 0;
    do {
        s.next_out = m_buffer.get();
        s.avail_out = m_bufferSize;
        if (isal_deflate(&s) != COMP_OK) {
            m_failed = true;
            return false;
        }
        if (!WriteOut(m_buffer.get(), m_bufferSize - s.avail_out))
            return false;
    } while (s.avail_in != 0 || s.avail_out == 0 || (finish && s.internal_state.state != ZSTATE_END));
    return true;
}

bool CGzipStream::Write(const void* data, size_t n)
{
    if (!m_writing || m_fd < 0 || m_failed)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (m_level == kPlain)
        return WriteOut(bytes, n);
    while (n > 0) {
        const size_t step = std::min(n, kMaxStep);
        m_deflate->next_in = const_cast<uint8_t*>(bytes);
        m_deflate->avail_in = uint32_t(step);
        if (!Deflate(false))
            return false;
        bytes += step;
        n -= step;
    }
    return true;
}

bool CGzipStream::Close()
{
    if (m_tail) {
        inflateEnd(m_tail.get());
        m_tail.reset();
    }
    if (m_fd < 0)
        return !m_failed;
    if (m_writing && m_level != kPlain && !m_failed) {
        m_deflate->next_in = nullptr;
        m_deflate->avail_in = 0;
        Deflate(true);
    }
    if (close(m_fd) != 0 && m_writing)
        m_failed = true;
    m_fd = -1;
    return !m_failed;
}
