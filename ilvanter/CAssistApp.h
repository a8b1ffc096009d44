#pragma once
// The program's run: language and texts from the command line, the running
// marker, the main dialog, and the wait for the program it started.
#include <string>
#include <vector>

#include "ilvanter/HttpSource.h"

namespace ilvanter {

class CAssistApp {
public:
    static constexpr const char* kSemaphore = "NorvaleIlvanterSemaphore";
    // The payroll program holds the marker for an instant to test it.
    static constexpr int kLockWaitMs = 500;

    // Runs the program with its arguments (without the program's path);
    // returns its exit code.
    int Run(const std::vector<std::string>& arguments, const HttpSourceFactory& http);
};

}  // namespace ilvanter
