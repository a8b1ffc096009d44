/*
 * Keeps one downloaded file in a folder of its own, from Create through Write and Close to
 * VerifyAndSeal. The calls must come in that order, and m_failed carries a write error through to
 * the last two.
 */
#include "ilvanter/CDownloadTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

#include "ilvanter/CAssistConfig.h"
#include "ilvanter/CodeSignature.h"
#include "platform/SpecialFolders.h"

namespace ilvanter {

CDownloadTarget::~CDownloadTarget()
{
    Remove();
}

bool CDownloadTarget::Create(const std::string& name)
{
    if (!m_folder.empty() || !IsPlainName(name))
        return false;
    std::string pattern = platform::PrivateTempFolder() + "/ilvanter-XXXXXX";
    // mkdtemp fills in the X's in place and makes the folder with mode 0700.
    if (!mkdtemp(pattern.data()))
        return false;
    m_folder = pattern;
    m_path = m_folder + "/" + name;
    // O_EXCL makes the call fail if the name already exists, so no existing file is written to.
    m_fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        Remove();
        return false;
    }
    return true;
}

bool CDownloadTarget::Write(const char* data, size_t size)
{
    // write may take only part of the data or be interrupted by a signal; the loop goes on with
    // the rest.
    while (size > 0 && m_fd >= 0) {
        const ssize_t written = write(m_fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_failed = true;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return m_fd >= 0;
}

bool CDownloadTarget::Close()
{
    if (m_fd < 0)
        return false;
    // close can report a write error that showed up late.
    const bool closed = close(m_fd) == 0;
    m_fd = -1;
    return closed && !m_failed;
}

bool CDownloadTarget::VerifyAndSeal(const std::string& hash)
{
    if (m_fd >= 0 || m_path.empty() || m_failed)
        return false;
    const int fd = open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::string digest = Sha256HexOfFile(fd);
    // fchmod runs only after a match, and on the very descriptor that was read.
    const bool match =
        !digest.empty() && strcasecmp(digest.c_str(), hash.c_str()) == 0 && fchmod(fd, 0700) == 0;
    close(fd);
    return match;
}

void CDownloadTarget::Remove()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    // The started program may have left files beside it; links are removed,
    // never followed.
    std::error_code error;
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder, error);
    m_path.clear();
    m_folder.clear();
}

}  // namespace ilvanter
