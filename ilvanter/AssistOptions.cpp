/*
 * Joins the arguments into one upper-cased string and derives the options by searching it for
 * markers.
 */
#include "ilvanter/AssistOptions.h"

#include <algorithm>
#include <cctype>

namespace ilvanter {

AssistOptions ReadCommandLine(const std::vector<std::string>& arguments)
{
    std::string upper;
    for (const std::string& argument : arguments) {
        for (char c : argument)
            upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The space keeps a marker from forming across two arguments, such as DE followed by BUG.
        upper += ' ';
    }
    AssistOptions options;
    options.debug = upper.find("DEBUG") != std::string::npos;
    if (upper.find("-ENG") != std::string::npos)
        options.language = 'E';
    else if (upper.find("-DEU") != std::string::npos)
        options.language = 'D';
    return options;
}

std::vector<std::string> ArgumentsOf(int argc, const char* const* argv)
{
    // With argc 0 the minimum gives an empty range instead of a start beyond the end.
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

}  // namespace ilvanter
