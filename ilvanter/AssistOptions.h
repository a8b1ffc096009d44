#pragma once
// What the command line chooses: the language and the debug configuration.
#include <string>
#include <vector>

namespace ilvanter {

struct AssistOptions {
    char language = 'F';  // 'F', 'D' or 'E'
    bool debug = false;
};

// Looks for "-DEU", "-ENG" (which wins over "-DEU") and "DEBUG" in the
// arguments, upper-cased; the program's own path is not among them, so a
// folder name never chooses anything.
AssistOptions ReadCommandLine(const std::vector<std::string>& arguments);
// The arguments of main without the program's path.
std::vector<std::string> ArgumentsOf(int argc, const char* const* argv);

}  // namespace ilvanter
