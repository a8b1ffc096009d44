#pragma once
// Tagged, versioned, block-structured stream in which the payroll program
// stores its documents and export files. One object serves one file, either
// for writing or for reading; every stored structure has one transfer
// routine that both writes and reads (see IsStoring) and wraps its data in a
// named, versioned chunk, so that readers of any version can open files of
// any other version: data a file lacks reads as a default, data a reader
// does not know is skipped and reported through HasLostData.
//
// Layout of the uncompressed stream (little-endian): a 4-byte magic with,
// for the versioned magics, three 16-bit program version words; then
// 8-byte headers {tag, size, version}, each followed by `size` data bytes.
// A chunk is its start header (tag), its content and its end header (~tag).
// The stream is cut into blocks; each block but the last ends with a block
// marker and padding, each block but the first starts with a block marker
// whose size is the length of the piece continuing there.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Fract64;

class CChunkArchive {
public:
    // Error codes (GetError).
    static constexpr int kErrNone = 0;
    static constexpr int kErrFile = 1;    // read or write failed, or Check failed
    static constexpr int kErrEnd = 7;     // data ended before a header or value
    static constexpr int kErrOpen = -1;   // the file could not be opened
    static constexpr int kErrMagic = -2;  // not a chunk stream
    static constexpr int kErrNewer = -3;  // written by a newer program version

    // Magic numbers at the start of the stream.
    static constexpr uint32_t kMagicVersioned = 0xABDDFEDF;     // 64 KB blocks, version words
    static constexpr uint32_t kMagicPlain = 0xABDDFEDB;         // 64 KB blocks
    static constexpr uint32_t kMagicVersioned128 = 0xABDDFEDC;  // 128 KB blocks, read only
    static constexpr uint32_t kMagicPlain128 = 0xABDDFEDD;      // 128 KB blocks, read only
    static constexpr uint32_t kBlockMarker = 0xDEDEDEDE;
    static constexpr int kBlockSize = 65536;
    static constexpr int kBigBlockSize = 131072;
    static constexpr int kHeaderSize = 8;
    static constexpr int kLostData = 2;  // value of HasLostData after a skip

    // Packs a chunk name of 1 to 4 ASCII characters, first character in the
    // lowest byte.
    static constexpr int32_t MakeTag(const char* name)
    {
        uint32_t tag = 0;
        for (int i = 0; i < 4 && name[i] != '\0'; ++i) {
            tag |= static_cast<uint32_t>(static_cast<unsigned char>(name[i]) & 0x7F) << (8 * i);
        }
        return static_cast<int32_t>(tag);
    }

    CChunkArchive();
    ~CChunkArchive();
    CChunkArchive(const CChunkArchive&) = delete;
    CChunkArchive& operator=(const CChunkArchive&) = delete;

    // Lifetime.
    int Open(const std::string& path, bool loading, bool compressed = true);
    // Writing to a file already open (a new one, empty), which the archive
    // closes.
    int OpenToWrite(int fd, bool compressed = true);
    void Close();
    void ReleaseBuffer();
    bool IsStoring() const { return m_storing; }
    int GetChunkVersion() const;
    void GetFileVersion(int16_t& major, int16_t& minor, int16_t& build) const;
    int GetError() const { return m_error; }
    int HasLostData() const { return m_lostData; }
    // Reading: the transfers that found no data and gave their default; a
    // reader that goes on past what the file holds shows here.
    int64_t EmptyReads() const { return m_emptyReads; }
    // Sets the program version of CArchiveVersionState.
    static void SetProgramVersion(int16_t major, int16_t minor, int16_t build);

    // Chunks.
    // Inline, so that the tag of a literal name is known when compiling.
    void BeginChunk(const char* name, int version) { BeginTag(MakeTag(name), version); }
    void EndChunk()
    {
        if (!ReadEndAtOnce())
            EndTag();
    }
    bool SkipToChunk(const char* tag);
    // Reading, after the last chunk: true when the stream ends here, read to
    // its end with its check sum verified (a plain file to its last byte),
    // and every chunk ended with its own end header. False means a damaged
    // file, whatever was read.
    bool ReadToVerifiedEnd();
    // Reading: the innermost open chunk is not in the stream (its values read
    // as defaults). A counted list uses it to tell a short list from damage.
    bool IsChunkMissing() const { return !m_storing && !m_frames.empty() && m_frames.back().missing; }
    // Reading: the innermost chunk holds no more data (it is missing, or its
    // end header is next), so every further read gives its default and takes
    // nothing. A counted list uses it to stop at the data a file really holds.
    bool AtChunkEnd();
    // Reading: a false condition fails the read (error 1). True when storing.
    bool Check(bool condition)
    {
        if (!m_storing && !condition)
            Fail(kErrFile);
        return m_storing || condition;
    }
    // Reading: a false condition means that an element the file announces is
    // not in it, as in a file cut short: the read fails with error 7. True
    // when storing.
    bool CheckHeld(bool condition)
    {
        if (!m_storing && !condition)
            Fail(kErrEnd);
        return m_storing || condition;
    }
    void SetUnbounded() { m_unbounded = true; }
    bool AtBlockMarker() const;

    // Transfers: writing stores the variable, reading assigns it (the missing
    // value when the file does not hold it).
    void XferChar(char& v);
    void XferChar(unsigned char& v);
    void XferChar(signed char& v);
    void XferShortAsUByte(int16_t& v);
    void XferShortAsByte(int16_t& v);
    void XferIntAsByte(int32_t& v);
    void XferIntAsByteValue(int32_t& v, int32_t value);
    void XferShort(int16_t& v);
    void XferWord(uint16_t& v);
    void XferShortValue(int16_t& v, int16_t value);
    void XferWordValue(uint16_t& v, uint16_t value);
    void XferIntAsShort(int32_t& v);
    void XferIntAsShortValue(int32_t& v, int32_t value);
    void XferLongAsShort(int32_t& v);
    void XferUIntAsWord(uint32_t& v);
    void XferInt(int32_t& v);
    void XferInt(uint32_t& v);
    void XferLong(int32_t& v);
    void XferLong(uint32_t& v);
    void XferDWord(uint32_t& v);
    void XferDWord(int32_t& v);
    void XferFract64(Fract64& v);
    // Strings are stored up to their first zero byte, followed by one zero.
    void XferString(std::string& v);
    void XferStringValue(std::string& v, const std::string& value);
    // A maximum with bit 15 set stands for the current length.
    void XferBuffer(void* buffer, int16_t& length, int maximum);
    void XferStringArray(std::vector<std::string>& v);
    // Reading: the next n bytes of the innermost chunk, taken at once when
    // they all lie in the current piece of the block (nearly always); null,
    // with nothing taken, otherwise, and the caller reads them value by
    // value. A value read from them must be decoded as its transfer reads it.
    const uint8_t* TakeInPiece(int n);
    // Reading: the next string, when it lies whole in the current piece,
    // taken as XferString would take it; false, with nothing taken,
    // otherwise. The view lasts as long as the current block.
    bool TakeStringInPiece(std::string_view& v);
    // Reading: the next string, when it is this one (its length bytes and
    // the end) and lies whole in the current piece, taken as XferString
    // would take it; false, with nothing taken, otherwise.
    bool TakeStringIfSame(std::string_view expected);
    // Reading: when the stream goes on, in the current block, with exactly
    // these n bytes (a chunk's start header, its content and the tag of its
    // end header: a chunk that nearly always holds the same few bytes) and the
    // rest of the end header, takes them as BeginChunk, the reads and
    // EndChunk would and returns true; otherwise takes nothing.
    bool TakeKnownChunk(const uint8_t* bytes, int n);
    // Reading, for a caller that decodes whole chunks itself: the next n
    // bytes and the rest of an end header after them, when they lie in the
    // current block where a chunk's start header is due (null otherwise).
    // Nothing is taken: when the bytes are whole chunks as BeginChunk, the
    // reads and EndChunk would take them, up to the tag of the last end
    // header, TakeChunks(n) takes them so.
    // Inline: a reader of a large document asks for each value object.
    const uint8_t* PeekChunks(int n) const
    {
        // Where BeginChunk would take the start header at once, and EndChunk
        // of the inner chunks would end them at once.
        if (m_storing || m_closed || m_left != 0 || m_unboundedTaken || n < kHeaderSize ||
            m_pos + n + kRestOfEndHeader > m_dataEnd)
            return nullptr;
        if (!m_frames.empty() &&
            (m_frames.back().missing || m_frames.back().fileVersion > m_frames.back().givenVersion))
            return nullptr;
        return m_data + m_pos;
    }
    void TakeChunks(int n)
    {
        m_left = Get16(m_pos + n);
        m_pos += n + kRestOfEndHeader;
        m_unbounded = false;
    }

    // Writing whole chunks and values at once: n bytes in the current block,
    // granted when they all fit there, so that the transfers one by one
    // (BeginChunk, the Xfer calls, EndChunk) would write the same bytes
    // without a block break. The run's calls write those bytes, the chunks
    // begun in a run ended in it; EndRun takes them. False, with nothing
    // granted, when they do not fit (the caller transfers them one by one).
    class Run;
    bool BeginRun(int n, Run& run);
    void EndRun(const Run& run);
    // Writing: a string as XferString stores it.
    void PutString(std::string_view v);

private:
    struct Frame {
        int32_t tag;
        bool missing;
        int16_t givenVersion;
        int16_t fileVersion;
    };
    enum class SkipResult { Found, Ended, Failed };
    // An end header after its tag: its size and version.
    static constexpr int kRestOfEndHeader = 4;
    // The compressed file underneath (CGzipStream).
    class GzStream;

    void BeginTag(int32_t tag, int version);
    void EndTag();
    // Reading: the chunk's start header is next in the block, read within a
    // parent that is no newer than this reader: takes it (as BeginTag would).
    bool ReadHeaderAtOnce(int32_t tag, int version);
    // Reading: all the chunk's data was read and its end header is next in
    // the block: takes it (as EndTag would).
    bool ReadEndAtOnce()
    {
        if (m_storing || m_closed || m_unboundedTaken || m_left != 0 || m_frames.empty() ||
            m_frames.back().missing || !HeaderAvailable() ||
            static_cast<int32_t>(Get32(m_pos)) != ~m_frames.back().tag || Get32(m_pos) == kBlockMarker)
            return false;
        m_unbounded = false;
        m_frames.pop_back();
        m_left = Get16(m_pos + 4);
        m_pos += kHeaderSize;
        return true;
    }
    void Fail(int code);
    void ResetState();
    // Writing: the stream's start in the first block.
    void StartWriting();
    // Writing.
    int RequestRoom(int n, int minimum);
    void CloseBlock();
    void PutHeader(uint32_t tag, uint16_t size, int16_t version);
    void WriteHeader(int32_t tag, int version);
    template <int N> void WriteValue(uint32_t v);
    void WriteBytes(const uint8_t* data, int n);
    // A transfer of v in sizeof(Wire) bytes, read back through Wire: a signed
    // Wire extends the sign, an unsigned one fills with zeros.
    template <typename Wire, typename T> void XferAs(T& v);
    // The same for a field with a default: storing writes (and sets v to) the
    // default, a read that finds nothing gives it.
    template <typename Wire, typename T> void XferAsValue(T& v, T value);
    // Reading.
    bool LoadBlock(int size);
    bool NextBlock();
    bool HeaderAvailable() const { return m_pos + kHeaderSize <= m_dataEnd; }
    bool ResolveMarkers();
    // Data for a read of n bytes: false (counted in EmptyReads) when the
    // innermost chunk holds no more.
    bool ReadAvail(int n);
    bool FindAvail(int n);
    template <int N> bool ReadValue(uint32_t& v);
    int64_t ReadRun(uint8_t* out, int64_t count);
    bool DropBytes(int64_t n, bool lost);
    bool DropCurrentPiece(bool lost);
    SkipResult ForwardSkip(bool hasTarget, int32_t target);

    // Little-endian values in the block buffer.
    uint32_t Get32(int64_t at) const
    {
        const uint8_t* p = m_data + at;
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    uint16_t Get16(int64_t at) const
    {
        const uint8_t* p = m_data + at;
        return static_cast<uint16_t>(p[0] | (p[1] << 8));
    }

    std::vector<Frame> m_frames;
    std::unique_ptr<GzStream> m_stream;
    std::unique_ptr<uint8_t[]> m_buffer;  // the block being written
    const uint8_t* m_data = nullptr;      // the block being written or read
    int64_t m_pos = 0;
    int64_t m_limit = 0;
    int64_t m_dataEnd = 0;
    int m_blockSize = kBlockSize;
    int64_t m_lastHeader = -1;
    bool m_closed = true;
    int m_error = kErrNone;
    int m_lostData = 0;
    bool m_storing = false;
    int64_t m_left = 0;
    int16_t m_fileVersion[3] = {0, 0, 0};
    bool m_unbounded = false;
    bool m_unboundedTaken = false;  // data was taken beyond a piece's stated size
    int64_t m_emptyReads = 0;
    // A chunk met another end header before its own.
    bool m_damaged = false;
};

class CChunkArchive::Run {
public:
    // The tag of the chunk's name (MakeTag).
    void BeginChunk(int32_t tag, int version) { Header(uint32_t(tag), version); }
    void EndChunk(int32_t tag, int version) { Header(~uint32_t(tag), version); }
    void Byte(uint8_t v) { *m_next++ = v; }
    void Word(uint16_t v)
    {
        m_next[0] = uint8_t(v);
        m_next[1] = uint8_t(v >> 8);
        m_next += 2;
    }
    void DWord(uint32_t v)
    {
        Word(uint16_t(v));
        Word(uint16_t(v >> 16));
    }
    // The next n bytes of the run, which the caller fills: a writer of many
    // values fills them through a pointer of its own, which the compiler
    // need not read again after every byte as it must the run's.
    uint8_t* Bytes(int n)
    {
        uint8_t* p = m_next;
        m_next += n;
        return p;
    }
    // Whole chunks as bytes, every header's size set but the last one's,
    // which the next header sets.
    void Chunks(const uint8_t* bytes, int n)
    {
        SizeLastHeader();
        std::memcpy(m_next, bytes, size_t(n));
        m_next += n;
        m_lastHeader = m_next - kHeaderSize;
    }

private:
    friend class CChunkArchive;
    // As WriteHeader: the header before learns the size of the data after it.
    void Header(uint32_t tag, int version)
    {
        SizeLastHeader();
        m_lastHeader = m_next;
        DWord(tag);
        Word(0);
        Word(uint16_t(version));
    }
    void SizeLastHeader()
    {
        if (m_lastHeader != nullptr) {
            const auto size = uint16_t(m_next - m_lastHeader - kHeaderSize);
            m_lastHeader[4] = uint8_t(size);
            m_lastHeader[5] = uint8_t(size >> 8);
        }
    }

    uint8_t* m_next = nullptr;
    uint8_t* m_lastHeader = nullptr;
    uint8_t* m_end = nullptr;
};
