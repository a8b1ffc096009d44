#include "duzazore/core/CGzipReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "duzazore/core/ByteOrder.h"
#include "duzazore/core/Crc32.h"

namespace {

constexpr uint8_t kMagic1 = 0x1f;
constexpr uint8_t kMagic2 = 0x8b;
constexpr int kDeflate = 8;
// Header flags.
constexpr int kHeaderCrc = 0x02;
constexpr int kExtra = 0x04;
constexpr int kName = 0x08;
constexpr int kComment = 0x10;
constexpr int kReserved = 0xe0;

}  // namespace

std::unique_ptr<CGzipReader> CGzipReader::Open(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    std::unique_ptr<CGzipReader> reader(new CGzipReader(file));
    if (inflateInit2(&reader->m_stream, -MAX_WBITS) != Z_OK)
        return nullptr;
    return reader;
}

CGzipReader::CGzipReader(std::FILE* file)
    : m_file(file)
    , m_input(new uint8_t[kInputSize])
{
    m_stream.next_in = m_input.get();
}

CGzipReader::~CGzipReader()
{
    inflateEnd(&m_stream);
    std::fclose(m_file);
}

bool CGzipReader::Rewind()
{
    if (std::fseek(m_file, 0, SEEK_SET) != 0)
        return false;
    std::clearerr(m_file);
    m_stream.next_in = m_input.get();
    m_stream.avail_in = 0;
    m_state = State::First;
    m_readError = false;
    return true;
}

bool CGzipReader::Fill()
{
    if (m_stream.avail_in != 0)
        std::memmove(m_input.get(), m_stream.next_in, m_stream.avail_in);
    m_stream.next_in = m_input.get();
    const size_t got =
        std::fread(m_input.get() + m_stream.avail_in, 1, kInputSize - m_stream.avail_in, m_file);
    m_stream.avail_in += unsigned(got);
    if (got == 0 && std::ferror(m_file))
        m_readError = true;
    return got != 0;
}

bool CGzipReader::Take(uint8_t* into, int count)
{
    for (int i = 0; i < count; ++i) {
        if (m_stream.avail_in == 0 && !Fill())
            return false;
        --m_stream.avail_in;
        into[i] = *m_stream.next_in++;
    }
    return true;
}

void CGzipReader::Look()
{
    if (m_stream.avail_in < 2)
        Fill();
    const bool member =
        m_stream.avail_in >= 2 && m_stream.next_in[0] == kMagic1 && m_stream.next_in[1] == kMagic2;
    if (member)
        m_state = State::Header;
    else
        m_state = m_state == State::First ? State::Plain : State::End;
}

void CGzipReader::ReadHeader()
{
    uint32_t headerCrc = 0;
    auto take = [&](uint8_t* into, int count) {
        if (!Take(into, count))
            return false;
        headerCrc = Crc32(headerCrc, into, size_t(count));
        return true;
    };
    auto skipText = [&] {
        uint8_t byte = 1;
        while (byte != 0) {
            if (!take(&byte, 1))
                return false;
        }
        return true;
    };
    // A header cut short ends the data, as zlib's reader treats it.
    m_state = State::End;
    // The method and the flags are checked as soon as they are there.
    uint8_t fixed[10];
    if (!take(fixed, 4))
        return;
    const int flags = fixed[3];
    if (fixed[2] != kDeflate || (flags & kReserved) != 0) {
        m_state = State::Damaged;
        return;
    }
    if (!take(fixed + 4, 6))
        return;
    if (flags & kExtra) {
        uint8_t length[2];
        if (!take(length, 2))
            return;
        std::vector<uint8_t> extra(LittleEndian16(length));
        if (!take(extra.data(), int(extra.size())))
            return;
    }
    if ((flags & kName) && !skipText())
        return;
    if ((flags & kComment) && !skipText())
        return;
    if (flags & kHeaderCrc) {
        const uint32_t expected = headerCrc & 0xffff;
        uint8_t stored[2];
        if (!take(stored, 2))
            return;
        if (LittleEndian16(stored) != expected) {
            m_state = State::Damaged;
            return;
        }
    }
    inflateReset(&m_stream);
    m_crc = 0;
    m_size = 0;
    m_state = State::Inflate;
}

int CGzipReader::Inflate(uint8_t* data, int n)
{
    m_stream.next_out = data;
    m_stream.avail_out = unsigned(n);
    for (;;) {
        // Without input, zlib may still hold bytes it has decoded.
        const bool input = m_stream.avail_in != 0 || Fill();
        uint8_t* const start = m_stream.next_out;
        const int result = inflate(&m_stream, Z_NO_FLUSH);
        const auto made = size_t(m_stream.next_out - start);
        m_crc = Crc32(m_crc, start, made);
        m_size += uint32_t(made);
        if (result == Z_STREAM_END) {
            m_state = State::Trailer;
            break;
        }
        if (result != Z_OK && result != Z_BUF_ERROR) {
            m_state = State::Damaged;
            break;
        }
        if (made != 0)
            continue;
        // Cut short: the bytes so far are the data.
        if (!input && m_stream.avail_out != 0)
            m_state = State::End;
        // Once the data is full, one more step without room has found an end
        // of the member that follows at once, so that its trailer is checked
        // now.
        if (!input || m_stream.avail_out == 0)
            break;
    }
    return n - int(m_stream.avail_out);
}

void CGzipReader::CheckTrailer()
{
    // The check sum, then the length; each is checked once it is there whole,
    // as zlib does, and a trailer cut short ends the data.
    for (const uint32_t expected : {m_crc, m_size}) {
        uint8_t stored[4];
        if (!Take(stored, 4)) {
            m_state = State::End;
            return;
        }
        if (LittleEndian32(stored) != expected) {
            m_state = State::Damaged;
            return;
        }
    }
    m_state = State::Between;
}

int CGzipReader::ReadPlain(uint8_t* data, int n)
{
    int got = 0;
    if (m_stream.avail_in != 0) {
        got = std::min(n, int(m_stream.avail_in));
        std::memcpy(data, m_stream.next_in, size_t(got));
        m_stream.next_in += got;
        m_stream.avail_in -= unsigned(got);
    }
    got += int(std::fread(data + got, 1, size_t(n - got), m_file));
    if (got < n) {
        m_readError = std::ferror(m_file) != 0;
        m_state = State::End;
    }
    return got;
}

int CGzipReader::Read(uint8_t* data, int n)
{
    int got = 0;
    // A member's trailer is checked in the call that gives its last bytes:
    // damaged data never reaches a reader that stops at its last byte.
    while (m_state != State::End && (got < n || m_state == State::Trailer)) {
        switch (m_state) {
        case State::First:
        case State::Between:
            Look();
            break;
        case State::Plain:
            got += ReadPlain(data + got, n - got);
            break;
        case State::Header:
            ReadHeader();
            break;
        case State::Inflate:
            got += Inflate(data + got, n - got);
            break;
        case State::Trailer:
            CheckTrailer();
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
