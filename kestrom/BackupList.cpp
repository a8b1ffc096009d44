#include "kestrom/BackupList.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>

#include "kestrom/TextFunctions.h"
#include "platform/SpecialFolders.h"

namespace {

std::atomic<bool> quiet{false};

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    if (text.size() < end.size())
        return false;
    for (size_t i = 0; i < end.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i])
            return false;
    }
    return true;
}

}  // namespace

bool NextListItem(std::string& name, std::string& list, char& type)
{
    const size_t bar = list.find('|');
    std::string item = list.substr(0, bar);
    list.erase(0, bar == std::string::npos ? list.size() : bar + 1);
    type = 0;
    const size_t slash = item.find('/');
    if (slash != std::string::npos) {
        if (slash + 1 < item.size())
            type = static_cast<char>(std::toupper(static_cast<unsigned char>(item[slash + 1])));
        item.erase(slash);
    }
    name = item;
    return !item.empty();
}

int CountListItems(const std::string& list)
{
    if (list.empty())
        return 0;
    int count = 1;
    for (char c : list)
        count += c == '|';
    return count;
}

int64_t FileSizeOf(const std::string& path)
{
    struct stat st { };
    if (stat(path.c_str(), &st) != 0)
        return -1;
    return S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
}

std::time_t FileTimeOf(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

std::string WithSeparator(const std::string& folder)
{
    if (folder.empty() || IsSeparator(folder.back()))
        return folder;
    return folder + "/";
}

std::string ItemPath(const std::string& folder, const std::string& nameValue, const std::string& name)
{
    std::string local = name;
    ReplaceParam(local, nameValue, 1);
    for (char& c : local) {
        if (c == '\\')
            c = '/';
    }
    return WithSeparator(folder) + local;
}

int64_t ListTotalSize(const std::string& folder, const std::string& nameValue, const std::string& list,
                      std::vector<int32_t>& sizes)
{
    sizes.clear();
    int64_t total = 0;
    std::string rest = list;
    std::string name;
    char type = 0;
    while (NextListItem(name, rest, type)) {
        const int64_t size = type == 'D' ? 0 : FileSizeOf(ItemPath(folder, nameValue, name));
        sizes.push_back(static_cast<int32_t>(size));
        if (size > 0)
            total += size;
    }
    return total;
}

bool IsFloppyTarget(const std::string& path)
{
    if (path.size() < 2 || (path[0] != 'A' && path[0] != 'B') || path[1] != ':')
        return false;
    return !EndsWithNoCase(path, ".xc1") && !EndsWithNoCase(path, ".cc1");
}

std::string ArchiveExtensionOf(const std::string& list)
{
    std::string extension = ".bk1";
    const size_t dot = list.find('.');
    if (dot != std::string::npos && dot + 1 < list.size())
        extension[1] = list[dot + 1];
    else if (dot == std::string::npos && !list.empty())
        extension[1] = list[0];
    extension[1] = static_cast<char>(std::tolower(static_cast<unsigned char>(extension[1])));
    return extension;
}

bool IsSafeArchiveName(const std::string& name, bool allowSubfolders)
{
    if (name.empty() || IsSeparator(name[0]) || name.find('/') != std::string::npos ||
        name.find(':') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    if (!allowSubfolders && name.find('\\') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('\\', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool StaysInFolder(const std::string& folder, const std::string& name)
{
    if (name.empty() || IsSeparator(name[0]) || name.find('\0') != std::string::npos)
        return false;
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = name.find_first_of("\\/", start);
        parts.push_back(name.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    for (const std::string& part : parts) {
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    // A link already in the folder may lead elsewhere: the existing folders
    // the path passes through are resolved (the last part is created new,
    // renamed or removed, never followed).
    parts.pop_back();
    char* resolved = realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (!resolved)
        return true;  // a folder still to be made holds nothing yet
    const std::string base = WithSeparator(resolved);
    free(resolved);
    std::string path = WithSeparator(folder);
    for (const std::string& part : parts) {
        path += part;
        struct stat st { };
        if (lstat(path.c_str(), &st) != 0)
            return true;
        char* real = realpath(path.c_str(), nullptr);
        const bool inside = real && WithSeparator(real).compare(0, base.size(), base) == 0;
        free(real);
        if (!inside)
            return false;
        path += "/";
    }
    return true;
}

std::string FileNameOf(const std::string& path)
{
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string NewPrivateTempFile(const std::string& prefix)
{
    std::string pattern = platform::PrivateTempFolder() + "/" + prefix + "-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return std::string();
    close(fd);
    return pattern;
}

std::string VolumePath(const std::string& path, int index)
{
    std::string volume = path;
    if (!volume.empty())
        volume.back() = static_cast<char>('1' + index);
    return volume;
}

bool BackupQuiet()
{
    return quiet.load();
}

void SetBackupQuiet(bool value)
{
    quiet.store(value);
}
