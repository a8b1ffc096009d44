#include "duzazore/app/StartupCommandLine.h"

#include <strings.h>

namespace {

bool IsSwitch(const std::string& arg, const char* name)
{
    return strcasecmp(arg.c_str(), name) == 0;
}

// The text before "/vkopen" as the shell may have quoted it: blanks at the
// end and one pair of enclosing quotes removed.
std::string Unquote(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

}  // namespace

StartupCommandLine StartupCommandLine::Parse(const std::vector<std::string>& args)
{
    StartupCommandLine line;
    line.empty = args.empty();
    std::string before;
    for (const std::string& arg : args) {
        if (IsSwitch(arg, "/link")) {
            line.link = true;
        } else if (IsSwitch(arg, "/vkopen")) {
            if (!line.vkOpen)
                line.document = Unquote(before);
            line.vkOpen = true;
        } else if (!line.vkOpen) {
            before += before.empty() ? arg : " " + arg;
            if (line.document.empty())
                line.document = arg;
        }
    }
    return line;
}
