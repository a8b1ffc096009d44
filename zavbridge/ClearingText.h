#pragma once
// Clearing entries: which contract serves which operation. An entry is a
// contract number, "-BVR:" (reception) or "-DTA:" (payment files), a flag
// "1" or "0" and ","; it is matched whole (its number starts the text or
// follows a ","). Of several entries of one number and operation, the first
// counts.
#include <optional>
#include <string>

namespace zav {

// The operation words of the entries.
constexpr const char* kBvr = "BVR";
constexpr const char* kDta = "DTA";

// The flag of the first entry of that number and operation.
std::optional<char> ClearingFlag(const std::string& clearing, int number, const char* operation);

// True when the first entry of that number and operation has the flag "1".
bool ClearingUses(const std::string& clearing, int number, const char* operation);

// The entry text "<number>-<operation>:<flag>,".
std::string ClearingEntry(int number, const char* operation, bool used);

// The clearing text followed by those entries of more whose number and
// operation it does not hold yet; texts that are not entries are left out.
std::string AppendMissingEntries(const std::string& clearing, const std::string& more);

// The stored entries followed by an entry with flag "0" for each entry of
// the given text whose number and operation they do not hold.
std::string MergeUnused(const std::string& stored, const std::string& given);

}  // namespace zav
