/*
 * Cuts, joins and trims path texts without looking at the disk: the cutting helpers rest on one
 * search for the last separator, JoinPath rests on the two trimmers, and a separator that is added
 * is '/', while those already in the text stay as written until SlashPath turns them.
 */
#include "install/InstallPaths.h"

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

std::string FileNamePart(const std::string& path)
{
    const size_t sep = LastSeparator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string FolderPart(const std::string& path)
{
    const size_t sep = LastSeparator(path);
    return sep == std::string::npos ? std::string() : path.substr(0, sep);
}

std::string SlashPath(const std::string& path)
{
    std::string out = path;
    for (char& c : out) {
        if (c == '\\')
            c = '/';
    }
    return out;
}

std::string AddBackslash(const std::string& path)
{
    return !path.empty() && IsSeparator(path.back()) ? path : path + "/";
}

std::string RemoveBackslash(const std::string& path)
{
    // A lone "/" becomes empty, so JoinPath of "/" and "usr" still gives "/usr".
    return !path.empty() && IsSeparator(path.back()) ? path.substr(0, path.size() - 1) : path;
}

std::string TrimBackslashes(const std::string& path)
{
    std::string out = RemoveBackslash(path);
    if (!out.empty() && IsSeparator(out.front()))
        out.erase(0, 1);
    return out;
}

std::string JoinPath(const std::string& a, const std::string& b)
{
    return RemoveBackslash(a) + "/" + TrimBackslashes(b);
}

void CollapseBackslashes(std::string& path)
{
    if (path.empty())
        return;
    std::string out(1, path[0]);
    for (size_t i = 1; i < path.size(); ++i) {
        // The size test lets a leading pair through: "//a//b" becomes "//a/b", and "///a" becomes
        // "//a".
        if (IsSeparator(path[i]) && IsSeparator(out.back()) && out.size() > 1)
            continue;
        out += path[i];
    }
    path = out;
}

bool HasDriveLetter(const std::string& path)
{
    return !path.empty() && IsSeparator(path[0]);
}
