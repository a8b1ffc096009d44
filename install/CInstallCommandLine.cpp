#include "install/CInstallCommandLine.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

#include "install/InstallPaths.h"

namespace {

bool ContainsNoCase(const std::string& text, const std::string& part)
{
    std::string a = SlashPath(text), b = part;
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(a);
    lower(b);
    return a.find(b) != std::string::npos;
}

}  // namespace

CInstallCommandLine CInstallCommandLine::Parse(const std::vector<std::string>& arguments)
{
    CInstallCommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& token = arguments[i];
        if (token == "/D" || token == "/F" || token == "/E")
            line.language = token[1];
        else if (strcasecmp(token.c_str(), "/DEBUG") == 0)
            line.debug = true;
        else if (strcasecmp(token.c_str(), "/YES") == 0)
            line.confirmed = true;
        else if (strcasecmp(token.c_str(), "/UNINSTALL") == 0) {
            line.uninstall = true;
            if (i + 1 < arguments.size())
                line.uninstallLog = arguments[++i];
        } else if (line.answerFile.empty() && token.size() >= 4 && token.ends_with(".ANS"))
            line.answerFile = token;
    }
    return line;
}

bool HasHardDiskLayout(const std::string& sourceFolder)
{
    return ContainsNoCase(sourceFolder, "/_disk_1/");
}

bool HasFolderLayout(const std::string& sourceFolder)
{
    return ContainsNoCase(sourceFolder, "/disk1/");
}
