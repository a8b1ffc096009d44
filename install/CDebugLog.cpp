#include "install/CDebugLog.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/FileWrite.h"

CDebugLog::~CDebugLog()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool CDebugLog::OpenNew(const std::string& folder)
{
    if (m_fd >= 0)
        return true;
    std::string pattern = folder + "/install-XXXXXX.log";
    const int fd = mkstemps(pattern.data(), 4);  // O_EXCL, mode 0600
    if (fd < 0)
        return false;
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    m_fd = fd;
    m_path = pattern;
    return true;
}

void CDebugLog::Write(const std::string& text)
{
    if (m_fd >= 0)
        platform::WriteAll(m_fd, text);
}

void CDebugLog::WriteAll(std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        Write(line);
    lines.clear();
}
