/*
 * Reads and extends the comma-separated text that says which contract serves which operation.
 * Lookups all go through FlagOf, which takes the first whole entry. The two merging functions walk
 * the second text with ForEachEntry and append only what the first lacks, so existing entries keep
 * their place and flag.
 */
#include "zavbridge/ClearingText.h"

#include <cctype>
#include <functional>

namespace zav {

namespace {

    struct Entry {
        std::string number;  // its digits as written
        std::string operation;
        std::string text;  // the entry with its ","
    };

    bool AllDigits(const std::string& text)
    {
        if (text.empty())
            return false;
        for (char c : text) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        }
        return true;
    }

    // The entries of a text, in order; pieces of another form are skipped.
    void ForEachEntry(const std::string& text, const std::function<void(const Entry&)>& visit)
    {
        size_t start = 0;
        while (start < text.size()) {
            size_t comma = text.find(',', start);
            if (comma == std::string::npos)
                comma = text.size();
            const std::string piece = text.substr(start, comma - start);
            const size_t dash = piece.find('-');
            // In "12-BVR:1" the dash is at 2, the ":" at 6 and the flag at 7, so the piece needs
            // at least 8 characters.
            if (dash != std::string::npos && piece.size() > dash + 5 && piece[dash + 4] == ':') {
                Entry entry{piece.substr(0, dash), piece.substr(dash + 1, 3), piece + ","};
                if (AllDigits(entry.number) && (entry.operation == kBvr || entry.operation == kDta))
                    visit(entry);
            }
            start = comma + 1;
        }
    }

    std::optional<char> FlagOf(const std::string& clearing, const std::string& number,
                               const std::string& operation)
    {
        const std::string key = number + "-" + operation + ":";
        // A hit inside a longer number is passed over: "2-DTA:" is found at 1 in "12-DTA:1,", but
        // a digit stands before it. A key at the very end has no flag and does not count.
        for (size_t at = clearing.find(key); at != std::string::npos; at = clearing.find(key, at + 1)) {
            if ((at == 0 || clearing[at - 1] == ',') && at + key.size() < clearing.size())
                return clearing[at + key.size()];
        }
        return std::nullopt;
    }

    std::string Separated(const std::string& text)
    {
        // Without the "," an appended entry would run into the last one.
        return text.empty() || text.back() == ',' ? text : text + ",";
    }

}  // namespace

std::optional<char> ClearingFlag(const std::string& clearing, int number, const char* operation)
{
    return FlagOf(clearing, std::to_string(number), operation);
}

bool ClearingUses(const std::string& clearing, int number, const char* operation)
{
    // A missing entry gives an empty optional, which is unequal to '1'.
    return ClearingFlag(clearing, number, operation) == '1';
}

std::string ClearingEntry(int number, const char* operation, bool used)
{
    return std::to_string(number) + "-" + operation + ":" + (used ? "1" : "0") + ",";
}

std::string AppendMissingEntries(const std::string& clearing, const std::string& more)
{
    std::string added;
    ForEachEntry(more, [&](const Entry& entry) {
        // The search covers what was added so far, so "7-DTA:1,7-DTA:0," adds only its first
        // entry.
        if (!FlagOf(Separated(clearing) + added, entry.number, entry.operation))
            added += entry.text;
    });
    // With nothing to add the text comes back unchanged, without a new "," at its end.
    return added.empty() ? clearing : Separated(clearing) + added;
}

std::string MergeUnused(const std::string& stored, const std::string& given)
{
    std::string added;
    ForEachEntry(given, [&](const Entry& entry) {
        // The given flag is ignored: a new "7-DTA:1," is stored as "7-DTA:0,".
        if (!FlagOf(Separated(stored) + added, entry.number, entry.operation))
            added += entry.number + "-" + entry.operation + ":0,";
    });
    return added.empty() ? stored : Separated(stored) + added;
}

}  // namespace zav
