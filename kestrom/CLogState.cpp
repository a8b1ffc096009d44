/*
 * Holds the log path, station name and trace text under one mutex, and the writer count, error
 * flag and retry pause as atomics. Reset and the destructor first wait, up to five seconds, for
 * the writer count to reach zero. The wait is a poll that never takes the mutex.
 */
#include "kestrom/CLogState.h"

#include <chrono>
#include <thread>

#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"

CLogState& CLogState::Get()
{
    static CLogState state;
    return state;
}

CLogState::~CLogState()
{
    WaitIdle(5000);
}

void CLogState::Reset()
{
    // Waits before locking: a writer that asks for the log path needs m_mutex and could not finish
    // while it is held here.
    WaitIdle(5000);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logPath.clear();
    m_computerName.clear();
    m_trace.clear();
    errorShown = false;
    writeRetryPauseMs = kDefaultWriteRetryPauseMs;
}

std::string CLogState::LogPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_logPath;
}

void CLogState::SetLogPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logPath = path;
}

std::string CLogState::ComputerName()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The cut follows the conversion to a single-byte code page, so 15 bytes are 15 characters.
    if (m_computerName.empty())
        m_computerName = platform::Utf8ToCp1252(platform::ComputerName()).substr(0, 15);
    return m_computerName;
}

void CLogState::AppendTrace(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_trace += text;
}

std::string CLogState::TakeTrace(bool clear)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text = m_trace;
    if (clear)
        m_trace.clear();
    return text;
}

bool CLogState::WaitIdle(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The count is tested before the deadline, so a timeout of 0 still gives true when idle.
    while (pendingWriters.load() > 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
