#include "kestrom/CMyFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kestrom/LogFile.h"
#include "platform/FileWrite.h"

int CFileException::CauseOf(int osError)
{
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
        return removeCurrentDir;
    case EWOULDBLOCK:
        return sharingViolation;
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case EIO:
        return hardIO;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    default:
        return genericException;
    }
}

CMyFile::~CMyFile()
{
    Close();
}

int CMyFile::Open(const char* path, unsigned flags, CFileException* error)
{
    Close();
    path_ = path ? path : "";

    int access = O_RDONLY;
    if ((flags & 3) == modeWrite)
        access = O_WRONLY;
    if ((flags & 3) == modeReadWrite)
        access = O_RDWR;
    int creation = 0;
    if (flags & modeCreate)
        creation = (flags & modeNoTruncate) ? O_CREAT : (O_CREAT | O_TRUNC);
    const unsigned share = flags & 0x70;
    const int lock =
        share == shareDenyNone ? 0 : (share == shareExclusive || share == shareCompat ? LOCK_EX : LOCK_SH);

    int fd = open(path_.c_str(), access | creation | O_CLOEXEC, 0664);
    int osError = fd < 0 ? errno : 0;
    if (fd >= 0 && lock && flock(fd, lock | LOCK_NB) != 0) {
        osError = errno;
        close(fd);
        fd = -1;
    }
    if (fd < 0) {
        lastError_ = osError;
        DebugTrace("CMyFile::CreateFile KO: lasterror=%d", osError);
        if (error) {
            error->m_cause = CFileException::CauseOf(osError);
            error->m_lOsError = osError;
            error->m_strFileName = path_;
        }
        return 0;
    }
    fd_ = fd;
    return 1;
}

void CMyFile::Close()
{
    if (fd_ >= 0)
        close(fd_);  // closing releases the lock
    fd_ = -1;
}

unsigned CMyFile::Read(void* buffer, unsigned count)
{
    unsigned done = 0;
    while (fd_ >= 0 && done < count) {
        const ssize_t n = read(fd_, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            lastError_ = errno;
        if (n <= 0)
            break;
        done += static_cast<unsigned>(n);
    }
    return done;
}

bool CMyFile::Write(const void* buffer, unsigned count)
{
    if (count == 0)
        return true;
    if (fd_ < 0) {
        lastError_ = EBADF;
        return false;
    }
    if (!platform::WriteAll(fd_, buffer, count)) {
        lastError_ = errno;
        return false;
    }
    return true;
}

int64_t CMyFile::Seek(int64_t offset, SeekPosition from)
{
    const off_t pos = fd_ >= 0 ? lseek(fd_, static_cast<off_t>(offset), from) : -1;
    if (pos < 0)
        lastError_ = fd_ >= 0 ? errno : EBADF;
    return pos;
}

int64_t CMyFile::GetPosition() const
{
    return fd_ >= 0 ? lseek(fd_, 0, SEEK_CUR) : -1;
}

int64_t CMyFile::GetLength() const
{
    struct stat st { };
    return fd_ >= 0 && fstat(fd_, &st) == 0 ? st.st_size : -1;
}
