/*
 * Wraps a POSIX file descriptor in an open, read, write and seek interface with share modes, which
 * it maps to flock locks. Open turns the flags into a descriptor, a lock and an optional
 * truncation, in that order; the other methods work on that descriptor, and a negative m_fd means
 * no file. Failures leave the system's error number in m_lastError, and Open can also fill a
 * CFileException, whose cause CauseOf derives from that number.
 */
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
    m_path = path ? path : "";

    int access = O_RDONLY;
    if ((flags & 3) == modeWrite)
        access = O_WRONLY;
    if ((flags & 3) == modeReadWrite)
        access = O_RDWR;
    // modeCreateNew counts only together with modeCreate; O_EXCL then makes an existing file fail
    // with EEXIST, which CauseOf reports as accessDenied.
    const int creation = (flags & modeCreate) ? (flags & modeCreateNew ? O_CREAT | O_EXCL : O_CREAT) : 0;
    // Emptied only once the lock is held: a file that another open holds
    // keeps its content when this open is refused.
    const bool truncate = (flags & modeCreate) && !(flags & modeNoTruncate) && access != O_RDONLY;
    const unsigned share = flags & 0x70;
    const int lock =
        share == shareDenyNone ? 0 : (share == shareExclusive || share == shareCompat ? LOCK_EX : LOCK_SH);

    int fd = open(m_path.c_str(), access | creation | O_CLOEXEC, 0664);
    int osError = fd < 0 ? errno : 0;
    // LOCK_NB makes a conflicting lock fail at once with EWOULDBLOCK, reported as
    // sharingViolation, instead of waiting for the other holder.
    if (fd >= 0 && ((lock && flock(fd, lock | LOCK_NB) != 0) || (truncate && ftruncate(fd, 0) != 0))) {
        // Saved before close, which may overwrite errno.
        osError = errno;
        close(fd);
        fd = -1;
    }
    if (fd < 0) {
        m_lastError = osError;
        DebugTrace("CMyFile::CreateFile KO: lasterror=%d", osError);
        if (error) {
            error->m_cause = CFileException::CauseOf(osError);
            error->m_lOsError = osError;
            error->m_strFileName = m_path;
        }
        return 0;
    }
    m_fd = fd;
    return 1;
}

void CMyFile::Close()
{
    if (m_fd >= 0)
        close(m_fd);  // closing releases the lock
    m_fd = -1;
}

unsigned CMyFile::Read(void* buffer, unsigned count)
{
    unsigned done = 0;
    // One read may give less than asked, so it repeats until count is reached, the file ends or an
    // error occurs. With 100 asked, reads of 60 and then 0 return 60.
    while (m_fd >= 0 && done < count) {
        const ssize_t n = read(m_fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            m_lastError = errno;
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
    if (m_fd < 0) {
        m_lastError = EBADF;
        return false;
    }
    if (!platform::WriteAll(m_fd, buffer, count)) {
        m_lastError = errno;
        return false;
    }
    return true;
}

int64_t CMyFile::Seek(int64_t offset, SeekPosition from)
{
    // The origin goes to lseek unchanged, so the SeekPosition values must equal SEEK_SET, SEEK_CUR
    // and SEEK_END.
    const off_t pos = m_fd >= 0 ? lseek(m_fd, static_cast<off_t>(offset), from) : -1;
    if (pos < 0)
        m_lastError = m_fd >= 0 ? errno : EBADF;
    return pos;
}

int64_t CMyFile::GetPosition() const
{
    return m_fd >= 0 ? lseek(m_fd, 0, SEEK_CUR) : -1;
}

int64_t CMyFile::GetLength() const
{
    struct stat st { };
    // Taking the size from fstat leaves the file position where it is, unlike a seek to the end.
    return m_fd >= 0 && fstat(m_fd, &st) == 0 ? st.st_size : -1;
}
