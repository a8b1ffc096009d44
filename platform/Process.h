#pragma once
// Programs started by an argument vector, never through a shell.
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct ProcessRequest {
    // argv[0] is the program: a path, or a name looked up in PATH.
    std::vector<std::string> argv;
    // Working folder of the program; empty: the caller's.
    std::string folder;
    // Added to the program's scheduling niceness (19: runs only when idle).
    int niceness = 0;
    // Descriptors the program's standard input and output are; -1: the caller's.
    int input = -1;
    int output = -1;
};

class Process {
public:
    // Starts the program; nullptr when it cannot be started (missing, not a
    // program, no permission). The program inherits no open file of ours.
    static std::unique_ptr<Process> Start(const ProcessRequest& request);

    // The absolute path of a program: a name without '/' is looked up in PATH.
    // Empty when no executable file is found.
    static std::string FindProgram(const std::string& name);

    // A program still running is left running; it is reaped when it ends.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Id() const { return m_pid; }
    // True once the program has ended; never blocks.
    bool Ended();
    // Blocks until the program ends; its exit code.
    int Wait();
    // The exit code once ended: the program's, or 128 + the signal that ended it.
    int ExitCode() const { return m_exitCode; }

private:
    explicit Process(pid_t pid)
        : m_pid(pid)
    {
    }
    void Reaped(int status);

    pid_t m_pid;
    bool m_ended = false;
    int m_exitCode = -1;
};

}  // namespace platform
