#include "install/pages/CFolderPageState.h"

#include <strings.h>

namespace {

std::string LastName(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace

std::string CFolderPageState::ProgramFolderName() const
{
    const size_t slash = defaultFolder.rfind('/');
    return slash == std::string::npos ? defaultFolder : defaultFolder.substr(slash + 1);
}

std::string CFolderPageState::BrowseStart() const
{
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash == 0 ? 1 : slash);
}

void CFolderPageState::Browsed(const std::string& chosen)
{
    const std::string name = ProgramFolderName();
    const std::string last = LastName(chosen).substr(0, name.size());
    if (name.empty() || strcasecmp(last.c_str(), name.c_str()) == 0) {
        folder = chosen;
        return;
    }
    folder = chosen + (!chosen.empty() && chosen.back() == '/' ? "" : "/") + name;
}

bool CFolderPageState::Accept() const
{
    return !folderCheck || folderCheck(folder);
}
