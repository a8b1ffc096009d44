#include "duzazore/app/StartupRules.h"

#include <strings.h>

namespace startup {

int DefaultYear(int year, int month)
{
    return month >= 10 ? year + 1 : year;
}

std::string ResolveOpenPath(const std::string& path, const std::function<bool(const std::string&)>& exists)
{
    static const std::string kExt = ".sal6";
    if (exists(path) || path.size() < kExt.size())
        return path;
    const size_t at = path.size() - kExt.size();
    if (strcasecmp(path.c_str() + at, kExt.c_str()) != 0)
        return path;
    const std::string older = path.substr(0, at) + path.substr(at, 4);
    return exists(older) ? older : path;
}

std::string WorkingDir(const std::string& profileValue, const std::string& setupValue,
                       const std::string& programFolder)
{
    std::string dir = !profileValue.empty() ? profileValue : !setupValue.empty() ? setupValue : programFolder;
    if (dir.empty() || (dir.back() != '/' && dir.back() != '\\'))
        dir += '/';
    return dir;
}

bool MayDeleteTemporaryCopy(const std::string& path, const std::string& privateTempFolder)
{
    if (privateTempFolder.empty() || path.find("..") != std::string::npos)
        return false;
    std::string folder = privateTempFolder;
    if (folder.back() != '/')
        folder += '/';
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path.find('/', folder.size()) == std::string::npos;
}

bool IsSuiteProgram(const std::string& programPath)
{
    const size_t at = programPath.rfind('/');
    return programPath.compare(at == std::string::npos ? 0 : at + 1, std::string::npos, "salaires-vk") == 0;
}

}  // namespace startup
