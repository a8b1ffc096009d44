#include "kestrom/LogFile.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "kestrom/CLogState.h"
#include "kestrom/KestromClock.h"
#include "kestrom/RegistryStrings.h"
#include "platform/Cp1252.h"
#include "platform/FileWrite.h"
#include "platform/NamedMutex.h"
#include "platform/UiService.h"

namespace {

using platform::WriteAll;

constexpr const char* kLogMutex = "MutexForLogFile";
constexpr int kMutexWaitMs = 100;
constexpr int kWriteAttempts = 40;
constexpr size_t kRewindKeep = 1048576;
constexpr int kOldLogLine = 1999;

void WriterThread(std::string line)
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)),
                19);  // lowest priority, this thread only
    CLogState& state = CLogState::Get();
    const std::string path = state.LogPath();
    const std::string record = line + "\r\n";
    int lastError = 0;
    bool written = false;
    for (int attempt = 0; attempt < kWriteAttempts && !written; ++attempt) {
        const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            written = WriteAll(fd, record);  // one write: appended lines do not mix
            if (!written)
                lastError = errno;
            close(fd);
            if (written)
                break;
        } else {
            lastError = errno;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(state.writeRetryPauseMs.load()));
    }
    if (!written && !state.errorShown.exchange(true)) {
        platform::MessageBox("Erreur avec le fichier de log.\n" + platform::Utf8ToCp1252(path) + "\n" +
                                 ErrorMessage(lastError).str(),
                             platform::Buttons::Ok, platform::Icon::Error);
    }
    --state.pendingWriters;
}

}  // namespace

void InitLogFile(const char* baseName)
{
    CLogState& state = CLogState::Get();
    state.SetLogPath(std::string(baseName ? baseName : "") + ".lg0");
    state.ComputerName();
}

void LogFile(CDllString text, int withComputer)
{
    CLogState& state = CLogState::Get();
    if (state.LogPath().empty())
        return;
    const LocalTime t = KestromClock::Now();
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%04d/%02d/%02d %02d:%02d:%02d ", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    std::string line = prefix;
    if (withComputer)
        line += state.ComputerName() + " ";
    line += text.str();

    platform::NamedMutex mutex(kLogMutex);
    if (!mutex.TryLockFor(kMutexWaitMs))
        return;  // the line is dropped
    ++state.pendingWriters;
    try {
        std::thread(WriterThread, std::move(line)).detach();
    } catch (const std::system_error&) {
        --state.pendingWriters;
    }
}

void LogFileGralm(const char* text, int withComputer)
{
    if (CLogState::Get().LogPath().empty())
        return;
    LogFile(CDllString(text), withComputer);
}

void RewindLogFile(const char* destination)
{
    platform::NamedMutex mutex(kLogMutex);
    if (!mutex.TryLockFor(kMutexWaitMs))
        return;
    const std::string logPath = CLogState::Get().LogPath();
    const std::string dest = destination ? destination : "";
    struct stat st { };
    if (logPath.empty() || stat(logPath.c_str(), &st) != 0 || dest.empty())
        return;

    unlink(dest.c_str());
    const int out = open(dest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0)
        return;

    std::string tail;
    const int in = open(logPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (in >= 0) {
        struct stat now { };
        fstat(in, &now);
        const auto size = static_cast<uint64_t>(now.st_size);
        const size_t keep = static_cast<size_t>(std::min<uint64_t>(size, kRewindKeep));
        tail.resize(keep);
        const ssize_t got = pread(in, tail.data(), keep, static_cast<off_t>(size - keep));
        tail.resize(got > 0 ? static_cast<size_t>(got) : 0);
        close(in);
        if (keep < size) {
            // Only the last MiB stays in the log, from the start of a line.
            const size_t lf = tail.find('\n');
            tail.erase(0, lf == std::string::npos ? tail.size() : lf + 1);
            const std::string temp = logPath + ".tmp";
            const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            bool ok = fd >= 0 && WriteAll(fd, tail);
            if (fd >= 0)
                ok = close(fd) == 0 && ok;
            if (!ok || rename(temp.c_str(), logPath.c_str()) != 0)
                unlink(temp.c_str());
        }
    }

    // Newest line first.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < tail.size()) {
        size_t lf = tail.find('\n', start);
        if (lf == std::string::npos)
            lf = tail.size();
        std::string line = tail.substr(start, lf - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = lf + 1;
    }
    std::string reversed;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        reversed += *it + "\r\n";
    WriteAll(out, reversed);

    // Then the previous log, in its own order.
    const std::string older = (dest.size() > 8 ? dest.substr(0, dest.size() - 8) : std::string()) + ".lg1";
    if (FILE* f = std::fopen(older.c_str(), "rb")) {
        char buffer[kOldLogLine];
        while (std::fgets(buffer, sizeof buffer, f))
            WriteAll(out, buffer);
        std::fclose(f);
    }
    close(out);
}

CDllString ErrorMessage(int code)
{
    std::string text = std::to_string(code) + ": ";
    if (strerrordesc_np(code) != nullptr) {
        char buffer[256];
        const char* message = strerror_r(code, buffer, sizeof buffer);  // in the user's language
        std::string m = platform::Utf8ToCp1252(message ? message : "");
        const size_t crlf = m.find("\r\n");
        if (crlf != std::string::npos)
            m.erase(crlf);
        text += m;
    }
    return CDllString(text);
}

bool DebugTraceActive()
{
    CDllString value;
    if (!GetRegistryKey("HKLM,Software\\Norvale\\Kestrom,Debug", value))
        return false;
    return strcasecmp(value.c_str(), "Yes") == 0;
}

void DebugTrace(const char* format, ...)
{
    if (!format || !DebugTraceActive())
        return;
    char buffer[513];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    CLogState::Get().AppendTrace(std::string(buffer) + "\r\n");
}

void ClearDebugTrace()
{
    CLogState::Get().TakeTrace(true);
}

void ShowDebugTrace()
{
    if (!DebugTraceActive()) {
        ClearDebugTrace();
        return;
    }
    const std::string text = CLogState::Get().TakeTrace(true);
    platform::Ui().ShowTextWindow({134, "Fen\xEAtre debug pour Kestrom.dll", text});
}

void AnnounceDebug()
{
    if (DebugTraceActive()) {
        platform::MessageBox("Kestrom debug on\n", platform::Buttons::Ok, platform::Icon::Information);
    }
}
