#include "install/CUninstallLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "install/InstallPaths.h"
#include "install/UninstallRecords.h"
#include "platform/FileWrite.h"

namespace {

std::string RecordPath(const std::string& path, const std::string& folderText)
{
    return folderText.empty() ? path : folderText + FileNamePart(path);
}

}  // namespace

std::string CUninstallLog::PathFor(const std::string& name, const std::string& folder)
{
    const bool whole = LastSeparator(name) != std::string::npos;
    return SlashPath(whole ? name : AddBackslash(folder) + name);
}

CUninstallLog::CUninstallLog(const std::string& name, const std::string& folder)
{
    m_path = PathFor(name, folder);
    unlink(m_path.c_str());
    m_fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    LogFile(m_path, std::string());
}

CUninstallLog::~CUninstallLog()
{
    Close();
}

void CUninstallLog::Write(char kind, const std::string& text)
{
    if (m_fd < 0)
        return;
    if (kind == 'D' || kind == 'E')
        m_files.insert(std::string(1, kind) + text);
    const std::string line = std::string(".") + kind + EscapeRecordText(text) + "\r\n";
    platform::WriteAll(m_fd, line);
}

void CUninstallLog::KeepEarlier(const std::vector<LogRecord>& earlier)
{
    for (const LogRecord& r : earlier) {
        if (r.kind == 'D' || r.kind == 'E' || r.kind == 'Z')
            m_earlier.push_back(r);
    }
}

void CUninstallLog::AddFolder(const std::string& folder)
{
    if (m_fd >= 0 && std::find(m_folders.begin(), m_folders.end(), folder) == m_folders.end())
        m_folders.push_back(folder);
}

void CUninstallLog::LogFile(const std::string& path, const std::string& folderText)
{
    Write('D', RecordPath(path, folderText));
}

void CUninstallLog::LogSharedFile(const std::string& path, const std::string& folderText)
{
    Write('E', RecordPath(path, folderText));
}

void CUninstallLog::LogPath(const std::string& path)
{
    Write('D', path);
}

void CUninstallLog::LogInstallFolder(const std::string& folder)
{
    Write('F', folder);
}

void CUninstallLog::LogProduct(const std::string& name)
{
    Write('R', name);
}

void CUninstallLog::LogLanguage(char letter)
{
    Write('L', std::string(1, letter));
}

void CUninstallLog::LogRegistry(const std::string& line)
{
    Write('X', line);
}

void CUninstallLog::LogCommand(const std::string& text)
{
    Write('P', text);
}

void CUninstallLog::LogCondCommand(const std::string& command, const std::string& condition)
{
    Write('A', condition);
    Write('B', command);
}

void CUninstallLog::LogMessage(const std::string& message, const std::string& conditionText)
{
    Write('C', conditionText);
    Write('M', message);
}

void CUninstallLog::LogService(const std::string& name)
{
    Write('G', name);
}

void CUninstallLog::Close()
{
    if (m_fd < 0)
        return;
    std::vector<std::string> folders = m_folders;
    for (const LogRecord& r : m_earlier) {
        if (r.kind == 'Z') {
            if (std::find(folders.begin(), folders.end(), r.text) == folders.end())
                folders.push_back(r.text);
        } else if (!m_files.contains(std::string(1, r.kind) + r.text)) {
            Write(r.kind, r.text);
        }
    }
    for (const std::string& folder : folders)
        Write('Z', folder);
    fsync(m_fd);
    close(m_fd);
    m_fd = -1;
}
