#pragma once
// The Swiss postal codes and towns offered when an address is typed: the
// entries of the text file "nupost.txt" in the program's folder, read at the
// first lookup and kept for the rest of the run.
//
// A line of seven tab-separated fields (kind, code and town in fields 2, 3
// and 6, canton at the line's end) becomes "code  canton  town"; lines of
// kind "80" are left out; any other line is kept as it stands.
#include <string>
#include <vector>

class CPostalList {
public:
    static constexpr const char* kFileName = "nupost.txt";
    // Characters kept of a line; the rest of a longer line is dropped.
    static constexpr size_t kMaxLine = 99;
    // A town lookup matching more entries than this offers none.
    static constexpr int kMaxTownMatches = 501;

    // folder: where the file lies, with or without its trailing separator;
    // empty when it is unknown.
    explicit CPostalList(std::string folder);

    // 0 when the list holds entries (read now or before), 1 when the file
    // cannot be read; a failed load is tried again at the next lookup.
    int Load();
    // Entries whose code (the text before the first blank) equals the typed
    // text: their count, each appended to out with a line feed.
    int FindByCode(const std::string& typed, std::string& out);
    // Entries containing the typed text, ignoring case, accents and the
    // difference between '-' and a blank; 0 when too many match.
    int FindByTown(const std::string& typed, std::string& out);
    const std::vector<std::string>& GetEntries() const { return m_entries; }

    // The entry a line of the file gives; empty when the line gives none.
    static std::string EntryOfLine(const std::string& line);
    // The parts of a chosen entry: code, canton and town.
    struct Choice {
        std::string code;
        std::string canton;
        std::string town;
    };
    static Choice SplitEntry(const std::string& entry);
    // Lower case without accents, '-' read as a blank.
    static std::string Normalise(const std::string& text);

private:
    // Empties out and checks the typed length and the list: false when no
    // lookup is to be made.
    bool StartLookup(const std::string& typed, std::string& out);
    void ReadLines(const std::string& text);

    std::string m_folder;
    std::vector<std::string> m_entries;
};
