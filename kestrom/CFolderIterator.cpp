/*
 * FindFirst reads the whole folder at once, keeps the matching entries sorted, and FindNext hands
 * them out from that list. Later changes in the folder therefore do not show until FindFirst is
 * called again, which drops the old list.
 */
#include "kestrom/CFolderIterator.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Match(const char* p, const char* n)
{
    // Iterative matching with one backtrack point for the last '*'.
    const char* starP = nullptr;
    const char* starN = nullptr;
    while (*n) {
        if (*p == '*') {
            starP = ++p;
            starN = n;
        } else if (*p == '?' || (*p && Lower(*p) == Lower(*n))) {
            ++p;
            // On a mismatch below, the last '*' takes one more character and matching resumes
            // after it. For "a*bc" and "abbc", 'c' fails against the second 'b', the star takes
            // the first 'b', and "bc" then fits.
            ++n;
        } else if (starP) {
            p = starP;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a".
    while (*p == '*')
        ++p;
    return *p == '\0';
}

}  // namespace

bool WildcardNameMatch(const std::string& pattern, const std::string& name)
{
    // Match would demand a dot for "*.*", so names without one need this shortcut.
    if (pattern == "*.*" || pattern == "*")
        return true;
    return Match(pattern.c_str(), name.c_str());
}

int CFolderIterator::FindFirst(const std::string& pattern, uint32_t attributeFilter)
{
    Close();
    const size_t cut = pattern.find_last_of("/\\");
    const std::string folder = cut == std::string::npos ? "." : (cut == 0 ? "/" : pattern.substr(0, cut));
    const std::string namePattern = cut == std::string::npos ? pattern : pattern.substr(cut + 1);

    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return errno ? errno : ENOENT;
    while (const dirent* d = readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == ".." || !WildcardNameMatch(namePattern, name))
            continue;
        const std::string full = folder + "/" + name;
        struct stat ls { };
        // An entry deleted since readdir gave its name is skipped.
        if (lstat(full.c_str(), &ls) != 0)
            continue;
        struct stat st = ls;
        CFolderEntry entry;
        entry.name = name;
        if (S_ISLNK(ls.st_mode)) {
            entry.attributes |= kAttrLink;
            // stat follows the link, so a link to a folder carries both kAttrLink and
            // kAttrDirectory.
            if (stat(full.c_str(), &st) != 0)
                st = ls;  // a dangling link is an entry of its own
        }
        if (S_ISDIR(st.st_mode)) {
            entry.attributes |= kAttrDirectory;
        } else {
            entry.attributes |= kAttrArchive;
            entry.size = static_cast<uint64_t>(st.st_size);
        }
        if (!(st.st_mode & S_IWUSR))
            entry.attributes |= kAttrReadOnly;
        entry.lastWrite = st.st_mtim.tv_sec;
        if ((entry.attributes & kAttrDirectory) && !(attributeFilter & kAttrDirectory))
            continue;
        m_entries.push_back(std::move(entry));
    }
    closedir(dir);
    if (m_entries.empty())
        return ENOENT;
    // readdir promises no order; sorting by byte value makes results repeatable.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const CFolderEntry& a, const CFolderEntry& b) { return a.name < b.name; });
    m_open = true;
    return 0;
}

int CFolderIterator::FindNext(CFolderEntry& entry)
{
    if (!m_open || m_next >= m_entries.size()) {
        Close();
        return ENOENT;
    }
    entry = m_entries[m_next++];
    return 0;
}

void CFolderIterator::Close()
{
    m_entries.clear();
    m_next = 0;
    m_open = false;
}
