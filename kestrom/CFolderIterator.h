#pragma once
// Enumerates the entries of a folder that match a pattern such as
// "folder/*.*" (wildcards '*' and '?', letters compared without regard to
// case; "*.*" matches every name). The entries "." and ".." are never given.
#include <cstdint>
#include <string>
#include <vector>

// Attribute bits of an entry.
enum : uint32_t {
    kAttrReadOnly = 0x01,   // the owner may not write it
    kAttrDirectory = 0x10,  // a folder, or a link to one
    kAttrArchive = 0x20,    // a plain file
    kAttrLink = 0x400,      // a symbolic link
};

struct CFolderEntry {
    std::string name;
    uint32_t attributes = 0;
    uint64_t size = 0;
    int64_t lastWrite = 0;  // seconds since 1970
};

class CFolderIterator {
public:
    CFolderIterator() = default;

    // Starts a search. Plain files always match; folders only when the filter
    // holds kAttrDirectory. Answers 0 when at least one entry matches (the
    // search stays open), else an error number (ENOENT when nothing matches).
    int FindFirst(const std::string& pattern, uint32_t attributeFilter);

    // Gives the next entry (the first one after FindFirst) and answers 0, or
    // answers ENOENT and closes the search when no entry is left.
    int FindNext(CFolderEntry& entry);

    void Close();
    bool IsOpen() const { return m_open; }

private:
    std::vector<CFolderEntry> m_entries;
    size_t m_next = 0;
    bool m_open = false;
};

// The same finder under the name the e-transfer bridge's dialogs use.
using CFileFinder = CFolderIterator;

// True when name matches the wildcard pattern.
bool WildcardNameMatch(const std::string& pattern, const std::string& name);
