#include "duzazore/core/CChunkArchive.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <type_traits>

#include "duzazore/core/CArchiveVersionState.h"
#include "gralm32/Fract64.h"
#include "kestrom/CGzipReadAhead.h"
#include "kestrom/CGzipStream.h"

// The file, gzip or plain (CGzipStream). A block read lies in the stream's
// own buffer until the next one is taken.
class CChunkArchive::GzStream {
public:
    // Null when the file cannot be opened.
    static std::unique_ptr<GzStream> OpenToRead(const std::string& path)
    {
        return Adopt(CGzipStream::OpenToRead(path));
    }
    static std::unique_ptr<GzStream> OpenToWrite(const std::string& path, bool compressed)
    {
        return Adopt(CGzipStream::OpenToWrite(path, Level(compressed)));
    }
    static std::unique_ptr<GzStream> WriteTo(int fd, bool compressed)
    {
        return Adopt(CGzipStream::WriteTo(fd, Level(compressed)));
    }
    GzStream(const GzStream&) = delete;
    GzStream& operator=(const GzStream&) = delete;

    // The next n bytes (at most a big block), fewer only at the end: their
    // count, 0 at the end, below 0 on an error.
    int Take(int n, const uint8_t*& data)
    {
        if (m_taken == m_filled) {
            const int read = Fill(n);
            if (read <= 0)
                return read;
        }
        data = m_piece + m_taken;
        const int got = std::min(n, m_filled - m_taken);
        m_taken += got;
        return got;
    }
    bool Write(std::unique_ptr<uint8_t[]>& block, int64_t n) { return m_file->Write(block.get(), size_t(n)); }
    bool Rewind()
    {
        m_ahead.Stop();
        m_taken = m_filled = 0;
        return m_file->Rewind();
    }
    // Once the data has ended: it was whole (a gzip file's verified; a plain
    // file has no check sum).
    bool EndedWhole()
    {
        m_ahead.Stop();
        return m_file->EndedWhole() || m_file->IsPlain();
    }
    // False when the data could not all be written.
    bool Close()
    {
        m_ahead.Stop();
        return m_file->Close();
    }

private:
    static int Level(bool compressed)
    {
        return compressed ? CGzipStream::kDefaultLevel : CGzipStream::kPlain;
    }
    explicit GzStream(std::unique_ptr<CGzipStream> file)
        : m_file(std::move(file))
        , m_ahead(*m_file)
    {
    }
    static std::unique_ptr<GzStream> Adopt(std::unique_ptr<CGzipStream> file)
    {
        return file ? std::unique_ptr<GzStream>(new GzStream(std::move(file))) : nullptr;
    }
    // Reads the blocks after those taken, several at once: igzip then finds
    // the window of earlier bytes in the same buffer, instead of copying it
    // aside and decoding through its own buffer at the start of every block.
    // A large file's next blocks are inflated ahead while these are parsed.
    // The count read: 0 at the end, below 0 on an error.
    int Fill(int n)
    {
        constexpr int kBlocksAtOnce = 4;
        const int read = m_ahead.Next(n * kBlocksAtOnce, m_piece);
        m_taken = 0;
        m_filled = std::max(read, 0);
        return read;
    }

    std::unique_ptr<CGzipStream> m_file;
    CGzipReadAhead m_ahead;
    // The blocks read, and those of their bytes handed out.
    const uint8_t* m_piece = nullptr;
    int m_filled = 0;
    int m_taken = 0;
};

namespace {

void Put32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

bool IsNewer(const int16_t file[3], const CArchiveVersionState::Version& program)
{
    for (int i = 0; i < 3; ++i) {
        if (file[i] != program[i])
            return file[i] > program[i];
    }
    return false;
}

}  // namespace

CChunkArchive::CChunkArchive() = default;

CChunkArchive::~CChunkArchive()
{
    Close();
}

void CChunkArchive::SetProgramVersion(int16_t major, int16_t minor, int16_t build)
{
    CArchiveVersionState::Instance().Set(major, minor, build);
}

void CChunkArchive::Fail(int code)
{
    if (m_error == kErrNone)
        m_error = code;
    m_closed = true;
}

void CChunkArchive::ResetState()
{
    m_frames.clear();
    m_pos = 0;
    m_limit = 0;
    m_dataEnd = 0;
    m_blockSize = kBlockSize;
    m_lastHeader = -1;
    m_error = kErrNone;
    m_lostData = 0;
    m_left = 0;
    m_unbounded = false;
    m_unboundedTaken = false;
    m_emptyReads = 0;
    m_damaged = false;
    m_fileVersion[0] = m_fileVersion[1] = m_fileVersion[2] = 0;
}

// ---------------------------------------------------------------- lifetime

int CChunkArchive::Open(const std::string& path, bool loading, bool compressed)
{
    Close();
    ResetState();
    m_storing = !loading;
    m_stream = loading ? GzStream::OpenToRead(path) : GzStream::OpenToWrite(path, compressed);
    if (!m_stream) {
        m_error = kErrOpen;
        return kErrOpen;
    }
    m_closed = false;

    if (m_storing) {
        StartWriting();
        return kErrNone;
    }

    int result = kErrNone;
    if (!LoadBlock(kBlockSize) || m_dataEnd < 4) {
        result = kErrMagic;
    } else {
        uint32_t magic = Get32(0);
        if (magic == kMagicVersioned128 || magic == kMagicPlain128) {
            magic = magic == kMagicVersioned128 ? kMagicVersioned : kMagicPlain;
            m_blockSize = kBigBlockSize;
            if (!m_stream->Rewind() || !LoadBlock(kBigBlockSize))
                result = kErrMagic;
        }
        m_pos = 4;
        if (result != kErrNone) {
        } else if (magic == kMagicVersioned) {
            if (m_dataEnd < 10) {
                result = kErrMagic;
            } else {
                for (int i = 0; i < 3; ++i)
                    m_fileVersion[i] = static_cast<int16_t>(Get16(4 + 2 * i));
                m_pos = 10;
                if (IsNewer(m_fileVersion, CArchiveVersionState::Instance().Get()))
                    result = kErrNewer;
            }
        } else if (magic != kMagicPlain) {
            result = kErrMagic;
        }
    }
    if (result != kErrNone) {
        Close();
        m_error = result;
        return result;
    }
    m_error = kErrNone;
    return kErrNone;
}

int CChunkArchive::OpenToWrite(int fd, bool compressed)
{
    Close();
    ResetState();
    m_storing = true;
    m_stream = GzStream::WriteTo(fd, compressed);
    if (!m_stream) {
        m_error = kErrOpen;
        return kErrOpen;
    }
    m_closed = false;
    StartWriting();
    return kErrNone;
}

void CChunkArchive::StartWriting()
{
    m_buffer.reset(new uint8_t[size_t(m_blockSize)]);
    m_data = m_buffer.get();
    m_limit = m_blockSize - kHeaderSize;
    const CArchiveVersionState& program = CArchiveVersionState::Instance();
    const bool versioned = program.IsSet();
    Put32(m_buffer.get(), versioned ? kMagicVersioned : kMagicPlain);
    m_pos = 4;
    if (versioned) {
        for (int i = 0; i < 3; ++i) {
            Put16(m_buffer.get() + m_pos, static_cast<uint16_t>(program.Get()[size_t(i)]));
            m_pos += 2;
        }
        std::copy(program.Get().begin(), program.Get().end(), m_fileVersion);
    }
}

void CChunkArchive::ReleaseBuffer()
{
    if (m_storing && !m_closed && m_error == kErrNone && m_stream && m_buffer) {
        if (m_lastHeader >= 0) {
            Put16(m_buffer.get() + m_lastHeader + 4,
                  static_cast<uint16_t>(m_pos - m_lastHeader - kHeaderSize));
        }
        if (m_pos > 0 && !m_stream->Write(m_buffer, m_pos)) {
            Fail(kErrFile);
        }
    }
    m_buffer.reset();
    m_data = nullptr;
    m_closed = true;
}

void CChunkArchive::Close()
{
    ReleaseBuffer();
    if (m_stream) {
        if (!m_stream->Close() && m_storing) {
            if (m_error == kErrNone)
                m_error = kErrFile;
        }
        m_stream.reset();
    }
    m_closed = true;
}

int CChunkArchive::GetChunkVersion() const
{
    if (m_closed || m_error != kErrNone || m_frames.empty())
        return -1;
    return m_frames.back().fileVersion;
}

void CChunkArchive::GetFileVersion(int16_t& major, int16_t& minor, int16_t& build) const
{
    major = m_fileVersion[0];
    minor = m_fileVersion[1];
    build = m_fileVersion[2];
}

bool CChunkArchive::AtBlockMarker() const
{
    if (m_storing || m_data == nullptr)
        return false;
    return m_pos + kHeaderSize <= m_dataEnd && Get32(m_pos) == kBlockMarker;
}

// ---------------------------------------------------------------- writing

// Grants room for up to n bytes (at least `minimum` of them, unless n is
// smaller), closing the block when less than `minimum` is left before the
// write limit. Returns the number of bytes granted.
int CChunkArchive::RequestRoom(int n, int minimum)
{
    if (m_pos + n < m_limit)
        return n;
    if (m_limit - m_pos >= minimum)
        return static_cast<int>(m_limit - m_pos);
    CloseBlock();
    if (m_closed)
        return 0;
    return static_cast<int>(std::min<int64_t>(n, m_limit - m_pos));
}

void CChunkArchive::CloseBlock()
{
    if (m_lastHeader >= 0) {
        Put16(m_buffer.get() + m_lastHeader + 4, static_cast<uint16_t>(m_pos - m_lastHeader - kHeaderSize));
    }
    PutHeader(kBlockMarker, 0, 0);
    std::fill(m_buffer.get() + m_pos, m_buffer.get() + m_blockSize, 0);
    if (!m_stream->Write(m_buffer, m_blockSize)) {
        Fail(kErrFile);
        return;
    }
    m_data = m_buffer.get();
    m_pos = 0;
    m_lastHeader = 0;
    PutHeader(kBlockMarker, 0, 0);
}

void CChunkArchive::PutHeader(uint32_t tag, uint16_t size, int16_t version)
{
    uint8_t* p = m_buffer.get() + m_pos;
    Put32(p, tag);
    Put16(p + 4, size);
    Put16(p + 6, static_cast<uint16_t>(version));
    m_pos += kHeaderSize;
}

void CChunkArchive::WriteHeader(int32_t tag, int version)
{
    if (m_closed)
        return;
    RequestRoom(kHeaderSize, kHeaderSize);
    if (m_closed)
        return;
    if (m_lastHeader >= 0) {
        Put16(m_buffer.get() + m_lastHeader + 4, static_cast<uint16_t>(m_pos - m_lastHeader - kHeaderSize));
    }
    m_lastHeader = m_pos;
    PutHeader(static_cast<uint32_t>(tag), 0, static_cast<int16_t>(version));
}

template <int N> void CChunkArchive::WriteValue(uint32_t v)
{
    if (m_closed)
        return;
    // Below the limit there is room: only a value near it asks for more.
    if (m_pos + N >= m_limit) {
        RequestRoom(N, 4);
        if (m_closed)
            return;
    }
    uint8_t* p = m_buffer.get() + m_pos;
    for (int i = 0; i < N; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    m_pos += N;
}

void CChunkArchive::WriteBytes(const uint8_t* data, int n)
{
    while (n > 0 && !m_closed) {
        const int granted = RequestRoom(n, 4);
        if (m_closed || granted <= 0)
            return;
        std::memcpy(m_buffer.get() + m_pos, data, static_cast<size_t>(granted));
        m_pos += granted;
        data += granted;
        n -= granted;
    }
}

bool CChunkArchive::BeginRun(int n, Run& run)
{
    // Below the limit, no header or value of the run asks for room.
    if (!m_storing || m_closed || m_pos + n >= m_limit)
        return false;
    run.m_next = m_buffer.get() + m_pos;
    run.m_lastHeader = m_lastHeader >= 0 ? m_buffer.get() + m_lastHeader : nullptr;
    run.m_end = run.m_next + n;
    return true;
}

void CChunkArchive::EndRun(const Run& run)
{
    assert(run.m_next == run.m_end);
    m_pos = run.m_next - m_buffer.get();
    if (run.m_lastHeader != nullptr)
        m_lastHeader = run.m_lastHeader - m_buffer.get();
}

void CChunkArchive::PutString(std::string_view v)
{
    // Up to the first zero byte, and one zero.
    const size_t length =
        std::min(v.size(), static_cast<size_t>(std::find(v.begin(), v.end(), '\0') - v.begin()));
    const auto n = static_cast<int>(length + 1);
    if (m_storing && !m_closed && m_pos + n < m_limit) {
        std::memcpy(m_buffer.get() + m_pos, v.data(), length);
        m_buffer[size_t(m_pos + n - 1)] = 0;
        m_pos += n;
        return;
    }
    std::string bytes(v.substr(0, length));
    WriteBytes(reinterpret_cast<const uint8_t*>(bytes.c_str()), n);
}

// ---------------------------------------------------------------- reading

// Takes up to `size` bytes as the current block; false when nothing was read.
bool CChunkArchive::LoadBlock(int size)
{
    const int n = m_stream->Take(size, m_data);
    if (n <= 0) {
        m_dataEnd = 0;
        return false;
    }
    m_dataEnd = n;
    m_pos = 0;
    return true;
}

// Reads the next block and steps over the marker at its start, whose size
// becomes the current piece.
bool CChunkArchive::NextBlock()
{
    if (!LoadBlock(m_blockSize)) {
        Fail(kErrFile);
        return false;
    }
    if (m_dataEnd < kHeaderSize || Get32(0) != kBlockMarker) {
        Fail(kErrFile);
        return false;
    }
    m_left = Get16(4);
    m_pos = kHeaderSize;
    return true;
}

// Where a header is expected: follows block markers until the position holds
// a header or a piece continues. False (error 7 or 1) when the data ends.
bool CChunkArchive::ResolveMarkers()
{
    while (m_left == 0) {
        if (!HeaderAvailable()) {
            Fail(kErrEnd);
            return false;
        }
        if (Get32(m_pos) != kBlockMarker)
            return true;
        if (!NextBlock())
            return false;
    }
    return true;
}

bool CChunkArchive::AtChunkEnd()
{
    if (m_storing || m_frames.empty())
        return false;
    if (m_closed || m_frames.back().missing)
        return true;
    if (m_unbounded || m_left != 0 || !ResolveMarkers() || m_left != 0)
        return false;
    return static_cast<int32_t>(Get32(m_pos)) == ~m_frames.back().tag;
}

// Decides whether a value of n bytes (0 for strings and buffers) is present
// in the innermost chunk; when it is, the position is at its first byte.
bool CChunkArchive::ReadAvail(int n)
{
    if (FindAvail(n))
        return true;
    ++m_emptyReads;
    return false;
}

bool CChunkArchive::FindAvail(int n)
{
    if (m_closed)
        return false;
    if (!m_frames.empty() && m_frames.back().missing)
        return false;
    if (m_left == 0) {
        if (m_unbounded) {
            if (AtBlockMarker()) {
                if (!NextBlock())
                    return false;
            }
            if (m_left == 0) {
                m_left = std::min<int64_t>(65536, m_dataEnd - m_pos);
                if (m_left == 0) {
                    Fail(kErrEnd);
                    return false;
                }
                m_unboundedTaken = true;
            }
        } else {
            if (!ResolveMarkers())
                return false;
            if (m_left == 0) {
                if (m_frames.empty())
                    return false;
                const int32_t tag = static_cast<int32_t>(Get32(m_pos));
                if (tag == ~m_frames.back().tag)
                    return false;
                if (ForwardSkip(false, 0) != SkipResult::Found || m_left == 0)
                    return false;
            }
        }
    }
    if (m_left < n || m_pos + n > m_dataEnd) {
        Fail(kErrEnd);
        return false;
    }
    m_left -= n;
    return true;
}

// Reads a value of N bytes. A value that lies inside the current piece of
// the block (nearly all of them) needs none of ReadAvail's work: for those,
// ReadAvail would only take the bytes from the piece.
template <int N> bool CChunkArchive::ReadValue(uint32_t& v)
{
    const bool inPiece =
        m_left >= N && m_pos + N <= m_dataEnd && !m_closed && (m_frames.empty() || !m_frames.back().missing);
    if (inPiece) {
        m_left -= N;
    } else if (!ReadAvail(N)) {
        return false;
    }
    if constexpr (N == 4) {
        v = Get32(m_pos);
    } else if constexpr (N == 2) {
        v = Get16(m_pos);
    } else {
        static_assert(N == 1);
        v = m_data[m_pos];
    }
    m_pos += N;
    return true;
}

// Reads up to count bytes of the current piece, continuing after block
// markers; out may be null to drop them. Returns the bytes taken.
int64_t CChunkArchive::ReadRun(uint8_t* out, int64_t count)
{
    int64_t taken = 0;
    while (taken < count && !m_closed) {
        if (m_left == 0) {
            if (!AtBlockMarker() || !NextBlock())
                break;
            continue;
        }
        const int64_t n = std::min({count - taken, m_left, m_dataEnd - m_pos});
        if (n <= 0) {
            Fail(kErrEnd);
            break;
        }
        if (out != nullptr)
            std::memcpy(out + taken, m_data + m_pos, static_cast<size_t>(n));
        m_pos += n;
        m_left -= n;
        taken += n;
    }
    return taken;
}

// Steps over n bytes of the block; lost marks data a reader did not know.
bool CChunkArchive::DropBytes(int64_t n, bool lost)
{
    if (n <= 0)
        return true;
    if (m_pos + n > m_dataEnd) {
        Fail(kErrEnd);
        return false;
    }
    m_pos += n;
    if (lost)
        m_lostData |= kLostData;
    return true;
}

// Drops the rest of the current piece and its continuations after block
// markers.
bool CChunkArchive::DropCurrentPiece(bool lost)
{
    for (;;) {
        if (!DropBytes(m_left, lost))
            return false;
        m_left = 0;
        if (!AtBlockMarker())
            return true;
        if (!NextBlock())
            return false;
    }
}

// Walks forward header by header within the innermost chunk. Stops at a
// header equal to the target at depth 0 (Found), at the end header of the
// enclosing chunk (Ended), or, without a target, at the next piece of data
// at depth 0 (Found, that piece being current).
CChunkArchive::SkipResult CChunkArchive::ForwardSkip(bool hasTarget, int32_t target)
{
    if (!DropCurrentPiece(true))
        return SkipResult::Failed;
    int depth = 0;
    for (;;) {
        if (!HeaderAvailable()) {
            Fail(kErrEnd);
            return SkipResult::Failed;
        }
        const uint32_t raw = Get32(m_pos);
        if (raw == kBlockMarker) {
            if (!NextBlock())
                return SkipResult::Failed;
        } else {
            const int32_t tag = static_cast<int32_t>(raw);
            if (depth == 0 && hasTarget && tag == target)
                return SkipResult::Found;
            if (tag < 0) {
                if (--depth < 0)
                    return SkipResult::Ended;
            } else {
                ++depth;
            }
            m_left = Get16(m_pos + 4);
            m_pos += kHeaderSize;
        }
        if (m_left > 0) {
            if (!hasTarget && depth == 0)
                return SkipResult::Found;
            if (!DropBytes(m_left, true))
                return SkipResult::Failed;
            m_left = 0;
        }
    }
}

// ---------------------------------------------------------------- chunks

bool CChunkArchive::ReadHeaderAtOnce(int32_t tag, int version)
{
    if (m_storing || m_closed || m_left != 0 || !HeaderAvailable() ||
        static_cast<int32_t>(Get32(m_pos)) != tag)
        return false;
    if (!m_frames.empty() &&
        (m_frames.back().missing || m_frames.back().fileVersion > m_frames.back().givenVersion))
        return false;
    m_frames.push_back(
        Frame{tag, false, static_cast<int16_t>(version), static_cast<int16_t>(Get16(m_pos + 6))});
    m_left = Get16(m_pos + 4);
    m_pos += kHeaderSize;
    return true;
}

void CChunkArchive::BeginTag(int32_t tag, int version)
{
    assert(tag > 0);
    if (ReadHeaderAtOnce(tag, version))
        return;
    const bool parentMissing = !m_frames.empty() && m_frames.back().missing;
    Frame frame{tag, parentMissing || m_closed, static_cast<int16_t>(version), static_cast<int16_t>(version)};
    if (m_storing) {
        m_frames.push_back(frame);
        WriteHeader(tag, version);
        return;
    }
    if (!frame.missing) {
        const Frame* parent = m_frames.empty() ? nullptr : &m_frames.back();
        bool found = false;
        if (parent != nullptr && parent->fileVersion > parent->givenVersion) {
            found = ForwardSkip(true, tag) == SkipResult::Found;
        } else if (m_left == 0 && ResolveMarkers() && m_left == 0) {
            found = static_cast<int32_t>(Get32(m_pos)) == tag;
        }
        if (found && !m_closed) {
            m_left = Get16(m_pos + 4);
            frame.fileVersion = static_cast<int16_t>(Get16(m_pos + 6));
            m_pos += kHeaderSize;
        } else {
            frame.missing = true;
        }
    }
    m_frames.push_back(frame);
}

void CChunkArchive::EndTag()
{
    if (m_frames.empty())
        return;
    const Frame frame = m_frames.back();
    // After data taken beyond a piece's stated size, the true end of that data
    // is where the reader stopped.
    if (m_unboundedTaken)
        m_left = 0;
    m_unbounded = false;
    m_unboundedTaken = false;
    if (m_storing) {
        WriteHeader(~frame.tag, frame.givenVersion);
        m_frames.pop_back();
        return;
    }
    m_frames.pop_back();
    if (m_closed)
        return;
    if (frame.missing) {
        if (!DropBytes(m_left, false))
            return;
        m_left = 0;
        return;
    }
    // The common case, all data read and the end header next, needs no skip.
    if (m_left == 0 && HeaderAvailable() && Get32(m_pos) != kBlockMarker &&
        static_cast<int32_t>(Get32(m_pos)) == ~frame.tag) {
        m_left = Get16(m_pos + 4);
        m_pos += kHeaderSize;
        return;
    }
    // Re-push while skipping so that the skip works within this chunk.
    m_frames.push_back(frame);
    const SkipResult result = ForwardSkip(true, ~frame.tag);
    m_frames.pop_back();
    if (result == SkipResult::Found) {
        m_left = Get16(m_pos + 4);
        m_pos += kHeaderSize;
    } else {
        // Data a reader does not know ends with the chunk's own end header;
        // another one first means the chunk is damaged.
        m_damaged = true;
        m_left = 0;
    }
}

bool CChunkArchive::ReadToVerifiedEnd()
{
    if (m_storing || m_closed || m_error != kErrNone || m_damaged || !m_frames.empty() || m_left != 0)
        return false;
    // Blocks closed at the very end leave their markers and nothing else.
    while (AtBlockMarker()) {
        if (!NextBlock() || m_left != 0)
            return false;
    }
    if (m_pos != m_dataEnd)
        return false;
    const uint8_t* rest = nullptr;
    if (m_stream->Take(1, rest) != 0)
        return false;
    return m_stream->EndedWhole();
}

bool CChunkArchive::SkipToChunk(const char* name)
{
    if (m_storing || m_closed)
        return false;
    const int32_t tag = MakeTag(name);
    if (!DropCurrentPiece(false))
        return false;
    for (;;) {
        if (!HeaderAvailable()) {
            Fail(kErrEnd);
            return false;
        }
        const uint32_t raw = Get32(m_pos);
        if (raw == kBlockMarker) {
            if (!NextBlock())
                return false;
        } else {
            if (static_cast<int32_t>(raw) == tag)
                return true;
            m_left = Get16(m_pos + 4);
            m_pos += kHeaderSize;
        }
        if (!DropBytes(m_left, false))
            return false;
        m_left = 0;
    }
}

// ---------------------------------------------------------------- transfers

template <typename Wire, typename T> void CChunkArchive::XferAs(T& v)
{
    constexpr int kBytes = static_cast<int>(sizeof(Wire));
    if (m_storing)
        return WriteValue<kBytes>(static_cast<std::make_unsigned_t<Wire>>(v));
    uint32_t r = 0;
    ReadValue<kBytes>(r);
    v = static_cast<T>(static_cast<Wire>(r));
}

template <typename Wire, typename T> void CChunkArchive::XferAsValue(T& v, T value)
{
    constexpr int kBytes = static_cast<int>(sizeof(Wire));
    if (m_storing) {
        v = value;
        return WriteValue<kBytes>(static_cast<std::make_unsigned_t<Wire>>(v));
    }
    uint32_t r = 0;
    v = ReadValue<kBytes>(r) ? static_cast<T>(static_cast<Wire>(r)) : value;
}

void CChunkArchive::XferChar(char& v)
{
    XferAs<char>(v);
}
void CChunkArchive::XferChar(unsigned char& v)
{
    XferAs<unsigned char>(v);
}
void CChunkArchive::XferChar(signed char& v)
{
    XferAs<signed char>(v);
}
void CChunkArchive::XferShortAsUByte(int16_t& v)
{
    XferAs<uint8_t>(v);
}
void CChunkArchive::XferShortAsByte(int16_t& v)
{
    XferAs<int8_t>(v);
}
void CChunkArchive::XferIntAsByte(int32_t& v)
{
    XferAs<int8_t>(v);
}
void CChunkArchive::XferIntAsByteValue(int32_t& v, int32_t value)
{
    XferAsValue<int8_t>(v, value);
}
void CChunkArchive::XferShort(int16_t& v)
{
    XferAs<int16_t>(v);
}
void CChunkArchive::XferWord(uint16_t& v)
{
    XferAs<uint16_t>(v);
}
void CChunkArchive::XferShortValue(int16_t& v, int16_t value)
{
    XferAsValue<int16_t>(v, value);
}
void CChunkArchive::XferWordValue(uint16_t& v, uint16_t value)
{
    XferAsValue<uint16_t>(v, value);
}
void CChunkArchive::XferIntAsShort(int32_t& v)
{
    XferAs<int16_t>(v);
}
void CChunkArchive::XferIntAsShortValue(int32_t& v, int32_t value)
{
    XferAsValue<int16_t>(v, value);
}
void CChunkArchive::XferLongAsShort(int32_t& v)
{
    XferIntAsShort(v);
}
void CChunkArchive::XferUIntAsWord(uint32_t& v)
{
    XferAs<uint16_t>(v);
}
void CChunkArchive::XferInt(uint32_t& v)
{
    XferAs<uint32_t>(v);
}

void CChunkArchive::XferInt(int32_t& v)
{
    uint32_t u = static_cast<uint32_t>(v);
    XferInt(u);
    v = static_cast<int32_t>(u);
}

void CChunkArchive::XferLong(int32_t& v)
{
    XferInt(v);
}
void CChunkArchive::XferLong(uint32_t& v)
{
    XferInt(v);
}
void CChunkArchive::XferDWord(uint32_t& v)
{
    XferInt(v);
}
void CChunkArchive::XferDWord(int32_t& v)
{
    XferInt(v);
}

void CChunkArchive::XferFract64(Fract64& v)
{
    if (m_storing) {
        WriteValue<4>(v.High());
        WriteValue<4>(v.Low());
        return;
    }
    uint32_t high = 0;
    uint32_t low = 0;
    if (ReadValue<4>(high) && ReadValue<4>(low)) {
        v = Fract64::FromWords(low, high);
    } else {
        v = Fract64();
    }
}

void CChunkArchive::XferString(std::string& v)
{
    if (m_storing)
        return PutString(v);
    // Nearly every string lies whole in the current piece.
    std::string_view inPiece;
    if (TakeStringInPiece(inPiece)) {
        v.assign(inPiece);
        return;
    }
    if (!ReadAvail(0))
        return;
    std::string s;
    for (;;) {
        if (m_left == 0) {
            if (AtBlockMarker() && NextBlock())
                continue;
            break;
        }
        const int64_t n = std::min(m_left, m_dataEnd - m_pos);
        if (n <= 0) {
            Fail(kErrEnd);
            break;
        }
        const uint8_t* start = m_data + m_pos;
        const void* zero = std::memchr(start, 0, static_cast<size_t>(n));
        if (zero != nullptr) {
            const int64_t k = static_cast<const uint8_t*>(zero) - start;
            s.append(reinterpret_cast<const char*>(start), static_cast<size_t>(k));
            m_pos += k + 1;
            m_left -= k + 1;
            break;
        }
        s.append(reinterpret_cast<const char*>(start), static_cast<size_t>(n));
        m_pos += n;
        m_left -= n;
    }
    if (!m_closed)
        v = std::move(s);
}

void CChunkArchive::XferStringValue(std::string& v, const std::string& value)
{
    if (m_storing) {
        v = value;
        return XferString(v);
    }
    std::string read = value;
    XferString(read);
    v = std::move(read);
}

void CChunkArchive::XferBuffer(void* buffer, int16_t& length, int maximum)
{
    int capacity = (maximum & 0x8000) != 0 ? std::max<int>(length, 0) : maximum;
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    if (m_storing) {
        length = static_cast<int16_t>(capacity);
        XferShort(length);
        WriteBytes(bytes, capacity);
        return;
    }
    int16_t stored = 0;
    XferShort(stored);
    if (stored <= 0 || m_closed) {
        length = 0;
        return;
    }
    const int wanted = std::min<int>(stored, capacity);
    const int64_t copied = ReadRun(bytes, wanted);
    if (copied == wanted && stored > wanted)
        ReadRun(nullptr, stored - wanted);
    length = static_cast<int16_t>(copied);
}

const uint8_t* CChunkArchive::TakeInPiece(int n)
{
    // The conditions under which each value of the span would be read from
    // the piece by ReadValue.
    if (m_storing || m_closed || n < 0 || m_left < n || m_pos + n > m_dataEnd ||
        (!m_frames.empty() && m_frames.back().missing))
        return nullptr;
    const uint8_t* p = m_data + m_pos;
    m_pos += n;
    m_left -= n;
    return p;
}

bool CChunkArchive::TakeStringInPiece(std::string_view& v)
{
    if (m_storing || m_closed || m_left <= 0 || (!m_frames.empty() && m_frames.back().missing))
        return false;
    const uint8_t* start = m_data + m_pos;
    // Most strings of a document are empty (texts of languages not used).
    const int64_t inPiece = std::min(m_left, m_dataEnd - m_pos);
    const void* zero =
        inPiece > 0 && *start == 0 ? start : std::memchr(start, 0, static_cast<size_t>(inPiece));
    if (zero == nullptr)
        return false;
    const int64_t length = static_cast<const uint8_t*>(zero) - start;
    v = std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(length));
    m_pos += length + 1;
    m_left -= length + 1;
    return true;
}

bool CChunkArchive::TakeStringIfSame(std::string_view expected)
{
    if (m_storing || m_closed || m_left <= 0 || (!m_frames.empty() && m_frames.back().missing))
        return false;
    const auto taken = static_cast<int64_t>(expected.size()) + 1;
    if (std::min(m_left, m_dataEnd - m_pos) < taken)
        return false;
    const uint8_t* start = m_data + m_pos;
    if (start[expected.size()] != 0 || std::memcmp(start, expected.data(), expected.size()) != 0)
        return false;
    m_pos += taken;
    m_left -= taken;
    return true;
}

bool CChunkArchive::TakeKnownChunk(const uint8_t* bytes, int n)
{
    const uint8_t* p = PeekChunks(n);
    if (p == nullptr || std::memcmp(p, bytes, static_cast<size_t>(n)) != 0)
        return false;
    TakeChunks(n);
    return true;
}

void CChunkArchive::XferStringArray(std::vector<std::string>& v)
{
    if (m_storing) {
        const size_t count = std::min<size_t>(v.size(), 32767);
        int16_t stored = static_cast<int16_t>(count);
        XferShort(stored);
        for (size_t i = 0; i < count; ++i)
            XferString(v[i]);
        return;
    }
    int16_t count = 0;
    const int64_t emptyBefore = m_emptyReads;
    XferShortValue(count, static_cast<int16_t>(std::min<size_t>(v.size(), 32767)));
    v.clear();
    if (!Check(count >= 0))
        return;
    // A count the file holds announces strings of this chunk: one past its
    // end is damage, never an empty string. A file without the count (an
    // older one) keeps the array's length, with empty strings.
    const bool counted = m_emptyReads == emptyBefore;
    for (int16_t i = 0; i < count; ++i) {
        if (counted && !CheckHeld(!AtChunkEnd()))
            return;
        v.emplace_back();
        XferString(v.back());
    }
}
