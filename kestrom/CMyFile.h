#pragma once
// A file opened with the class-library style flags. Share modes become
// advisory locks: an exclusive open locks the file exclusively, the deny-read
// and deny-write modes share the lock, and deny-none takes none; an open
// whose lock is held by another open fails as a sharing violation.
#include <sys/types.h>

#include <cstdint>
#include <string>

struct CFileException {
    enum Cause {
        none = 0,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };
    int m_cause = none;
    int m_lOsError = 0;
    std::string m_strFileName;

    // The cause that stands for a system error number.
    static int CauseOf(int osError);
};

class CMyFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        // With modeCreate: fails when the name exists, a link included.
        modeCreateNew = 0x4000,
    };
    enum SeekPosition { begin = SEEK_SET, current = SEEK_CUR, end = SEEK_END };

    CMyFile() = default;
    ~CMyFile();
    CMyFile(const CMyFile&) = delete;
    CMyFile& operator=(const CMyFile&) = delete;

    // 1 when opened; else 0, a debug trace line, and the exception filled.
    int Open(const char* path, unsigned flags, CFileException* error = nullptr);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Bytes read (0 at the end or on an error).
    unsigned Read(void* buffer, unsigned count);
    // True when every byte was written.
    bool Write(const void* buffer, unsigned count);
    // The new position, -1 on failure.
    int64_t Seek(int64_t offset, SeekPosition from);
    int64_t GetPosition() const;
    int64_t GetLength() const;
    const std::string& GetFilePath() const { return m_path; }
    // The system error of the last failed call.
    int LastError() const { return m_lastError; }

private:
    std::string m_path;
    int m_fd = -1;
    int m_lastError = 0;
};
