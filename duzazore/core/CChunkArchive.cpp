#include "duzazore/core/CChunkArchive.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <type_traits>

#include "gralm32/Fract64.h"

int16_t CChunkArchive::programVersion_[3] = {0, 0, 0};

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

bool IsNewer(const int16_t file[3], const int16_t program[3])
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
    programVersion_[0] = major;
    programVersion_[1] = minor;
    programVersion_[2] = build;
}

uint32_t CChunkArchive::Get32(int64_t at) const
{
    const uint8_t* p = buffer_.get() + at;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t CChunkArchive::Get16(int64_t at) const
{
    const uint8_t* p = buffer_.get() + at;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void CChunkArchive::Fail(int code)
{
    if (error_ == kErrNone)
        error_ = code;
    closed_ = true;
}

void CChunkArchive::ResetState()
{
    frames_.clear();
    pos_ = 0;
    limit_ = 0;
    dataEnd_ = 0;
    blockSize_ = kBlockSize;
    lastHeader_ = -1;
    error_ = kErrNone;
    lostData_ = 0;
    left_ = 0;
    unbounded_ = false;
    unboundedTaken_ = false;
    fileVersion_[0] = fileVersion_[1] = fileVersion_[2] = 0;
}

// ---------------------------------------------------------------- lifetime

int CChunkArchive::Open(const std::string& path, bool loading, bool compressed)
{
    Close();
    ResetState();
    storing_ = !loading;
    gz_ = gzopen(path.c_str(), loading ? "rb" : (compressed ? "wb" : "wbT"));
    if (gz_ == nullptr) {
        error_ = kErrOpen;
        return kErrOpen;
    }
    buffer_.reset(new uint8_t[kBigBlockSize]);
    closed_ = false;

    if (storing_) {
        limit_ = blockSize_ - kHeaderSize;
        const bool versioned = programVersion_[0] != 0;
        Put32(buffer_.get(), versioned ? kMagicVersioned : kMagicPlain);
        pos_ = 4;
        if (versioned) {
            for (int i = 0; i < 3; ++i) {
                Put16(buffer_.get() + pos_, static_cast<uint16_t>(programVersion_[i]));
                pos_ += 2;
            }
            std::copy(programVersion_, programVersion_ + 3, fileVersion_);
        }
        return kErrNone;
    }

    int result = kErrNone;
    if (!LoadBlock(kBlockSize) || dataEnd_ < 4) {
        result = kErrMagic;
    } else {
        uint32_t magic = Get32(0);
        if (magic == kMagicVersioned128 || magic == kMagicPlain128) {
            magic = magic == kMagicVersioned128 ? kMagicVersioned : kMagicPlain;
            blockSize_ = kBigBlockSize;
            if (gzrewind(gz_) != 0 || !LoadBlock(kBigBlockSize))
                result = kErrMagic;
        }
        pos_ = 4;
        if (result != kErrNone) {
        } else if (magic == kMagicVersioned) {
            if (dataEnd_ < 10) {
                result = kErrMagic;
            } else {
                for (int i = 0; i < 3; ++i)
                    fileVersion_[i] = static_cast<int16_t>(Get16(4 + 2 * i));
                pos_ = 10;
                if (IsNewer(fileVersion_, programVersion_))
                    result = kErrNewer;
            }
        } else if (magic != kMagicPlain) {
            result = kErrMagic;
        }
    }
    if (result != kErrNone) {
        Close();
        error_ = result;
        return result;
    }
    error_ = kErrNone;
    return kErrNone;
}

void CChunkArchive::ReleaseBuffer()
{
    if (storing_ && !closed_ && error_ == kErrNone && gz_ != nullptr && buffer_) {
        if (lastHeader_ >= 0) {
            Put16(buffer_.get() + lastHeader_ + 4, static_cast<uint16_t>(pos_ - lastHeader_ - kHeaderSize));
        }
        if (pos_ > 0 && gzwrite(gz_, buffer_.get(), static_cast<unsigned>(pos_)) != pos_) {
            Fail(kErrFile);
        }
    }
    buffer_.reset();
    closed_ = true;
}

void CChunkArchive::Close()
{
    ReleaseBuffer();
    if (gz_ != nullptr) {
        if (gzclose(gz_) != Z_OK && storing_) {
            if (error_ == kErrNone)
                error_ = kErrFile;
        }
        gz_ = nullptr;
    }
    closed_ = true;
}

int CChunkArchive::GetChunkVersion() const
{
    if (closed_ || error_ != kErrNone || frames_.empty())
        return -1;
    return frames_.back().fileVersion;
}

void CChunkArchive::GetFileVersion(int16_t& major, int16_t& minor, int16_t& build) const
{
    major = fileVersion_[0];
    minor = fileVersion_[1];
    build = fileVersion_[2];
}

bool CChunkArchive::Check(bool condition)
{
    if (storing_)
        return true;
    if (!condition)
        Fail(kErrFile);
    return condition;
}

bool CChunkArchive::AtBlockMarker() const
{
    if (storing_ || !buffer_)
        return false;
    return pos_ + kHeaderSize <= dataEnd_ && Get32(pos_) == kBlockMarker;
}

// ---------------------------------------------------------------- writing

// Grants room for up to n bytes (at least `minimum` of them, unless n is
// smaller), closing the block when less than `minimum` is left before the
// write limit. Returns the number of bytes granted.
int CChunkArchive::RequestRoom(int n, int minimum)
{
    if (pos_ + n < limit_)
        return n;
    if (limit_ - pos_ >= minimum)
        return static_cast<int>(limit_ - pos_);
    CloseBlock();
    if (closed_)
        return 0;
    return static_cast<int>(std::min<int64_t>(n, limit_ - pos_));
}

void CChunkArchive::CloseBlock()
{
    if (lastHeader_ >= 0) {
        Put16(buffer_.get() + lastHeader_ + 4, static_cast<uint16_t>(pos_ - lastHeader_ - kHeaderSize));
    }
    PutHeader(kBlockMarker, 0, 0);
    std::fill(buffer_.get() + pos_, buffer_.get() + blockSize_, 0);
    if (gzwrite(gz_, buffer_.get(), static_cast<unsigned>(blockSize_)) != blockSize_) {
        Fail(kErrFile);
        return;
    }
    pos_ = 0;
    lastHeader_ = 0;
    PutHeader(kBlockMarker, 0, 0);
}

void CChunkArchive::PutHeader(uint32_t tag, uint16_t size, int16_t version)
{
    uint8_t* p = buffer_.get() + pos_;
    Put32(p, tag);
    Put16(p + 4, size);
    Put16(p + 6, static_cast<uint16_t>(version));
    pos_ += kHeaderSize;
}

void CChunkArchive::WriteHeader(int32_t tag, int version)
{
    if (closed_)
        return;
    RequestRoom(kHeaderSize, kHeaderSize);
    if (closed_)
        return;
    if (lastHeader_ >= 0) {
        Put16(buffer_.get() + lastHeader_ + 4, static_cast<uint16_t>(pos_ - lastHeader_ - kHeaderSize));
    }
    lastHeader_ = pos_;
    PutHeader(static_cast<uint32_t>(tag), 0, static_cast<int16_t>(version));
}

void CChunkArchive::WriteValue(uint32_t v, int n)
{
    if (closed_)
        return;
    RequestRoom(n, 4);
    if (closed_)
        return;
    uint8_t* p = buffer_.get() + pos_;
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    pos_ += n;
}

void CChunkArchive::WriteBytes(const uint8_t* data, int n)
{
    while (n > 0 && !closed_) {
        const int granted = RequestRoom(n, 4);
        if (closed_ || granted <= 0)
            return;
        std::memcpy(buffer_.get() + pos_, data, static_cast<size_t>(granted));
        pos_ += granted;
        data += granted;
        n -= granted;
    }
}

// ---------------------------------------------------------------- reading

// Reads up to `size` bytes into the buffer; false when nothing was read.
bool CChunkArchive::LoadBlock(int size)
{
    const int n = gzread(gz_, buffer_.get(), static_cast<unsigned>(size));
    if (n <= 0) {
        dataEnd_ = 0;
        return false;
    }
    dataEnd_ = n;
    pos_ = 0;
    return true;
}

// Reads the next block and steps over the marker at its start, whose size
// becomes the current piece.
bool CChunkArchive::NextBlock()
{
    if (!LoadBlock(blockSize_)) {
        Fail(kErrFile);
        return false;
    }
    if (dataEnd_ < kHeaderSize || Get32(0) != kBlockMarker) {
        Fail(kErrFile);
        return false;
    }
    left_ = Get16(4);
    pos_ = kHeaderSize;
    return true;
}

bool CChunkArchive::HeaderAvailable() const
{
    return pos_ + kHeaderSize <= dataEnd_;
}

// Where a header is expected: follows block markers until the position holds
// a header or a piece continues. False (error 7 or 1) when the data ends.
bool CChunkArchive::ResolveMarkers()
{
    while (left_ == 0) {
        if (!HeaderAvailable()) {
            Fail(kErrEnd);
            return false;
        }
        if (Get32(pos_) != kBlockMarker)
            return true;
        if (!NextBlock())
            return false;
    }
    return true;
}

// Decides whether a value of n bytes (0 for strings and buffers) is present
// in the innermost chunk; when it is, the position is at its first byte.
bool CChunkArchive::ReadAvail(int n)
{
    if (closed_)
        return false;
    if (!frames_.empty() && frames_.back().missing)
        return false;
    if (left_ == 0) {
        if (unbounded_) {
            if (AtBlockMarker()) {
                if (!NextBlock())
                    return false;
            }
            if (left_ == 0) {
                left_ = std::min<int64_t>(65536, dataEnd_ - pos_);
                if (left_ == 0) {
                    Fail(kErrEnd);
                    return false;
                }
                unboundedTaken_ = true;
            }
        } else {
            if (!ResolveMarkers())
                return false;
            if (left_ == 0) {
                if (frames_.empty())
                    return false;
                const int32_t tag = static_cast<int32_t>(Get32(pos_));
                if (tag == ~frames_.back().tag)
                    return false;
                if (ForwardSkip(false, 0) != SkipResult::Found || left_ == 0)
                    return false;
            }
        }
    }
    if (left_ < n || pos_ + n > dataEnd_) {
        Fail(kErrEnd);
        return false;
    }
    left_ -= n;
    return true;
}

bool CChunkArchive::ReadValue(uint32_t& v, int n)
{
    if (!ReadAvail(n))
        return false;
    v = 0;
    for (int i = 0; i < n; ++i)
        v |= static_cast<uint32_t>(buffer_[pos_ + i]) << (8 * i);
    pos_ += n;
    return true;
}

// Reads up to count bytes of the current piece, continuing after block
// markers; out may be null to drop them. Returns the bytes taken.
int64_t CChunkArchive::ReadRun(uint8_t* out, int64_t count)
{
    int64_t taken = 0;
    while (taken < count && !closed_) {
        if (left_ == 0) {
            if (!AtBlockMarker() || !NextBlock())
                break;
            continue;
        }
        const int64_t n = std::min({count - taken, left_, dataEnd_ - pos_});
        if (n <= 0) {
            Fail(kErrEnd);
            break;
        }
        if (out != nullptr)
            std::memcpy(out + taken, buffer_.get() + pos_, static_cast<size_t>(n));
        pos_ += n;
        left_ -= n;
        taken += n;
    }
    return taken;
}

// Steps over n bytes of the block; lost marks data a reader did not know.
bool CChunkArchive::DropBytes(int64_t n, bool lost)
{
    if (n <= 0)
        return true;
    if (pos_ + n > dataEnd_) {
        Fail(kErrEnd);
        return false;
    }
    pos_ += n;
    if (lost)
        lostData_ |= kLostData;
    return true;
}

// Drops the rest of the current piece and its continuations after block
// markers.
bool CChunkArchive::DropCurrentPiece(bool lost)
{
    for (;;) {
        if (!DropBytes(left_, lost))
            return false;
        left_ = 0;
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
        const uint32_t raw = Get32(pos_);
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
            left_ = Get16(pos_ + 4);
            pos_ += kHeaderSize;
        }
        if (left_ > 0) {
            if (!hasTarget && depth == 0)
                return SkipResult::Found;
            if (!DropBytes(left_, true))
                return SkipResult::Failed;
            left_ = 0;
        }
    }
}

// ---------------------------------------------------------------- chunks

void CChunkArchive::BeginChunk(const char* name, int version)
{
    const int32_t tag = MakeTag(name);
    assert(tag > 0);
    const bool parentMissing = !frames_.empty() && frames_.back().missing;
    Frame frame{tag, parentMissing || closed_, static_cast<int16_t>(version), static_cast<int16_t>(version)};
    if (storing_) {
        frames_.push_back(frame);
        WriteHeader(tag, version);
        return;
    }
    if (!frame.missing) {
        const Frame* parent = frames_.empty() ? nullptr : &frames_.back();
        bool found = false;
        if (parent != nullptr && parent->fileVersion > parent->givenVersion) {
            found = ForwardSkip(true, tag) == SkipResult::Found;
        } else if (left_ == 0 && ResolveMarkers() && left_ == 0) {
            found = static_cast<int32_t>(Get32(pos_)) == tag;
        }
        if (found && !closed_) {
            left_ = Get16(pos_ + 4);
            frame.fileVersion = static_cast<int16_t>(Get16(pos_ + 6));
            pos_ += kHeaderSize;
        } else {
            frame.missing = true;
        }
    }
    frames_.push_back(frame);
}

void CChunkArchive::EndChunk()
{
    if (frames_.empty())
        return;
    const Frame frame = frames_.back();
    // After data taken beyond a piece's stated size, the true end of that data
    // is where the reader stopped.
    if (unboundedTaken_)
        left_ = 0;
    unbounded_ = false;
    unboundedTaken_ = false;
    if (storing_) {
        WriteHeader(~frame.tag, frame.givenVersion);
        frames_.pop_back();
        return;
    }
    frames_.pop_back();
    if (closed_)
        return;
    if (frame.missing) {
        if (!DropBytes(left_, false))
            return;
        left_ = 0;
        return;
    }
    // Re-push while skipping so that the skip works within this chunk.
    frames_.push_back(frame);
    const SkipResult result = ForwardSkip(true, ~frame.tag);
    frames_.pop_back();
    if (result == SkipResult::Found) {
        left_ = Get16(pos_ + 4);
        pos_ += kHeaderSize;
    } else {
        left_ = 0;
    }
}

bool CChunkArchive::SkipToChunk(const char* name)
{
    if (storing_ || closed_)
        return false;
    const int32_t tag = MakeTag(name);
    if (!DropCurrentPiece(false))
        return false;
    for (;;) {
        if (!HeaderAvailable()) {
            Fail(kErrEnd);
            return false;
        }
        const uint32_t raw = Get32(pos_);
        if (raw == kBlockMarker) {
            if (!NextBlock())
                return false;
        } else {
            if (static_cast<int32_t>(raw) == tag)
                return true;
            left_ = Get16(pos_ + 4);
            pos_ += kHeaderSize;
        }
        if (!DropBytes(left_, false))
            return false;
        left_ = 0;
    }
}

// ---------------------------------------------------------------- transfers

template <typename Wire, typename T> void CChunkArchive::XferAs(T& v)
{
    constexpr int kBytes = static_cast<int>(sizeof(Wire));
    if (storing_)
        return WriteValue(static_cast<std::make_unsigned_t<Wire>>(v), kBytes);
    uint32_t r = 0;
    ReadValue(r, kBytes);
    v = static_cast<T>(static_cast<Wire>(r));
}

template <typename Wire, typename T> void CChunkArchive::XferAsValue(T& v, T value)
{
    constexpr int kBytes = static_cast<int>(sizeof(Wire));
    if (storing_) {
        v = value;
        return WriteValue(static_cast<std::make_unsigned_t<Wire>>(v), kBytes);
    }
    uint32_t r = 0;
    v = ReadValue(r, kBytes) ? static_cast<T>(static_cast<Wire>(r)) : value;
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
    if (storing_) {
        WriteValue(v.High(), 4);
        WriteValue(v.Low(), 4);
        return;
    }
    uint32_t high = 0;
    uint32_t low = 0;
    if (ReadValue(high, 4) && ReadValue(low, 4)) {
        v = Fract64::FromWords(low, high);
    } else {
        v = Fract64();
    }
}

void CChunkArchive::XferString(std::string& v)
{
    if (storing_) {
        const size_t len = std::min(v.size(), std::strlen(v.c_str()));
        std::string bytes(v.data(), len);
        WriteBytes(reinterpret_cast<const uint8_t*>(bytes.c_str()), static_cast<int>(len + 1));
        return;
    }
    if (!ReadAvail(0))
        return;
    std::string s;
    for (;;) {
        if (left_ == 0) {
            if (AtBlockMarker() && NextBlock())
                continue;
            break;
        }
        const int64_t n = std::min(left_, dataEnd_ - pos_);
        if (n <= 0) {
            Fail(kErrEnd);
            break;
        }
        const uint8_t* start = buffer_.get() + pos_;
        const void* zero = std::memchr(start, 0, static_cast<size_t>(n));
        if (zero != nullptr) {
            const int64_t k = static_cast<const uint8_t*>(zero) - start;
            s.append(reinterpret_cast<const char*>(start), static_cast<size_t>(k));
            pos_ += k + 1;
            left_ -= k + 1;
            break;
        }
        s.append(reinterpret_cast<const char*>(start), static_cast<size_t>(n));
        pos_ += n;
        left_ -= n;
    }
    if (!closed_)
        v = std::move(s);
}

void CChunkArchive::XferStringValue(std::string& v, const std::string& value)
{
    if (storing_) {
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
    if (storing_) {
        length = static_cast<int16_t>(capacity);
        XferShort(length);
        WriteBytes(bytes, capacity);
        return;
    }
    int16_t stored = 0;
    XferShort(stored);
    if (stored <= 0 || closed_) {
        length = 0;
        return;
    }
    const int wanted = std::min<int>(stored, capacity);
    const int64_t copied = ReadRun(bytes, wanted);
    if (copied == wanted && stored > wanted)
        ReadRun(nullptr, stored - wanted);
    length = static_cast<int16_t>(copied);
}

void CChunkArchive::XferStringArray(std::vector<std::string>& v)
{
    if (storing_) {
        const size_t count = std::min<size_t>(v.size(), 32767);
        int16_t stored = static_cast<int16_t>(count);
        XferShort(stored);
        for (size_t i = 0; i < count; ++i)
            XferString(v[i]);
        return;
    }
    int16_t count = 0;
    XferShortValue(count, static_cast<int16_t>(std::min<size_t>(v.size(), 32767)));
    v.clear();
    if (!Check(count >= 0))
        return;
    v.resize(static_cast<size_t>(count));
    for (auto& s : v)
        XferString(s);
}
