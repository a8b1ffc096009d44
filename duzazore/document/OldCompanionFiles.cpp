#include "duzazore/document/OldCompanionFiles.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "duzazore/core/TextUtil.h"

namespace {

bool Exists(const std::string& path)
{
    struct stat st { };
    return lstat(path.c_str(), &st) == 0;
}

// The entry of the folder named like name but for case; name when none.
std::string EntryLike(const std::string& folder, const std::string& name)
{
    if (Exists(folder.empty() ? name : folder + "/" + name))
        return name;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return name;
    std::string found = name;
    while (const dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

// "acc" + two characters + ".acc", in any case.
bool IsListFile(const std::string& name)
{
    return name.size() == 9 && strncasecmp(name.c_str(), "acc", 3) == 0 &&
           strcasecmp(name.c_str() + 5, ".acc") == 0;
}

bool IsRealFolder(const std::string& path)
{
    struct stat st { };
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string MakeCompanionFileName(const std::string& documentPath, const std::string& ext)
{
    return MakeNestedPath(ChangeExtension(documentPath, ".SL"), ext);
}

std::string FindCompanionPath(const std::string& path)
{
    const size_t nameAt = FindFileNamePart(path);
    if (nameAt == 0)
        return path;
    const std::string parent = path.substr(0, nameAt - 1);
    const size_t folderAt = FindFileNamePart(parent);
    const std::string top = parent.substr(0, folderAt > 0 ? folderAt - 1 : 0);
    const std::string folder =
        parent.substr(0, folderAt) + EntryLike(folderAt > 0 ? top : std::string(), parent.substr(folderAt));
    return folder + "/" + EntryLike(folder, path.substr(nameAt));
}

void DeleteTempFolders(const std::string& documentPath)
{
    for (const char* ext : {".$B0", ".$B1", ".$B2"}) {
        const std::string folder = FindCompanionPath(MakeCompanionFileName(documentPath, ext));
        if (!IsRealFolder(folder))
            continue;
        DIR* dir = opendir(folder.c_str());
        if (dir == nullptr)
            continue;
        while (const dirent* entry = readdir(dir)) {
            const std::string file = folder + "/" + entry->d_name;
            struct stat st { };
            if (IsListFile(entry->d_name) && lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                unlink(file.c_str());
        }
        closedir(dir);
        rmdir(folder.c_str());
    }
}
