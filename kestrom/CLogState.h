#pragma once
// The library-wide state of the log and the debug trace: one per process,
// with a reset for tests.
#include <atomic>
#include <mutex>
#include <string>

class CLogState {
public:
    static CLogState& Get();

    // Waits for the writers still running, then forgets the log path, the
    // computer name, the shown error and the trace.
    void Reset();

    std::string LogPath() const;
    void SetLogPath(const std::string& path);

    // The station's name as the log writes it (at most 15 characters), read
    // once when first needed.
    std::string ComputerName();

    // Writers started and not yet finished.
    std::atomic<int> pendingWriters{0};
    // Set once the log-file error has been shown.
    std::atomic<bool> errorShown{false};
    // Pause between two tries of a writer that cannot open the log (another
    // station may hold it for a moment); tests shorten it.
    std::atomic<int> writeRetryPauseMs{kDefaultWriteRetryPauseMs};
    static constexpr int kDefaultWriteRetryPauseMs = 100;

    void AppendTrace(const std::string& text);
    // The trace so far; with clear, it is emptied at the same time.
    std::string TakeTrace(bool clear);

    // Waits until no writer is running, at most timeoutMs; true when idle.
    bool WaitIdle(int timeoutMs);

    ~CLogState();

private:
    CLogState() = default;

    mutable std::mutex m_mutex;
    std::string m_logPath;
    std::string m_computerName;
    std::string m_trace;
};
