#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace platform {

namespace {

    bool IsExecutableFile(const std::string& path)
    {
        struct stat st { };
        return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
    }

    // Only async-signal-safe calls between fork and exec: the parent may run
    // other threads.
    [[noreturn]] void RunChild(const std::string& program, char* const* argv, const ProcessRequest& request,
                               int errorPipe)
    {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(SIGPIPE, SIG_DFL);
        if (request.input >= 0 && request.input != STDIN_FILENO)
            ::dup2(request.input, STDIN_FILENO);
        if (request.output >= 0 && request.output != STDOUT_FILENO)
            ::dup2(request.output, STDOUT_FILENO);
        // Every other descriptor closes on exec: the program inherits none of ours.
        syscall(SYS_close_range, 3u, ~0u, 4u /* CLOSE_RANGE_CLOEXEC */);
        int error = 0;
        if (!request.folder.empty() && ::chdir(request.folder.c_str()) != 0)
            error = errno;
        if (!error && request.niceness != 0) {
            errno = 0;
            if (::nice(request.niceness) == -1 && errno != 0)
                error = errno;
        }
        if (!error) {
            ::execv(program.c_str(), argv);
            error = errno;
        }
        ssize_t ignored = ::write(errorPipe, &error, sizeof error);
        (void)ignored;
        ::_exit(127);
    }

}  // namespace

std::string Process::FindProgram(const std::string& name)
{
    if (name.empty())
        return std::string();
    if (name.find('/') != std::string::npos) {
        std::error_code ignored;
        return IsExecutableFile(name) ? std::filesystem::absolute(name, ignored).string() : std::string();
    }
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
        const std::string candidate = dir + "/" + name;
        if (IsExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return std::string();
}

std::unique_ptr<Process> Process::Start(const ProcessRequest& request)
{
    if (request.argv.empty())
        return nullptr;
    // Without a process errno tells why.
    const std::string program = FindProgram(request.argv[0]);
    if (program.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    std::vector<char*> argv;
    for (const std::string& a : request.argv)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return nullptr;
    const pid_t pid = ::fork();
    if (pid == 0)
        RunChild(program, argv.data(), request, fds[1]);
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return nullptr;
    }
    int error = 0;
    ssize_t got;
    do {
        got = ::read(fds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(fds[0]);
    if (got > 0) {  // exec failed: the child has already exited
        int status = 0;
        ::waitpid(pid, &status, 0);
        errno = error;
        return nullptr;
    }
    return std::unique_ptr<Process>(new Process(pid));
}

Process::~Process()
{
    if (!Ended()) {
        const pid_t pid = m_pid;
        std::thread([pid] {
            int status = 0;
            ::waitpid(pid, &status, 0);
        }).detach();
    }
}

void Process::Reaped(int status)
{
    m_ended = true;
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool Process::Ended()
{
    if (m_ended)
        return true;
    int status = 0;
    const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid)
        Reaped(status);
    else if (r < 0 && errno == ECHILD)
        m_ended = true;  // reaped elsewhere: its code is unknown
    return m_ended;
}

int Process::Wait()
{
    while (!m_ended) {
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, 0);
        if (r == m_pid)
            Reaped(status);
        else if (r < 0 && errno != EINTR)
            m_ended = true;
    }
    return m_exitCode;
}

}  // namespace platform
