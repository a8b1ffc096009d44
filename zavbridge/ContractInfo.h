#pragma once
// The bridge's information file "TobrinInfo.dat" in a contracts folder,
// shared by every document using that folder: the access password's hash
// followed by "^" when one is set, then the stored clearing entries.
#include <string>

namespace zav {

struct ZavChanel;

// The file's two parts.
struct ContractInfoText {
    std::string password;  // the access password's hash, empty when none is set
    std::string entries;
};

// Reads at most 8999 bytes of the file: the text before the first "^" is the
// password, the rest the entries; without a "^", all of it is the entries.
// Empty for a file that cannot be read.
ContractInfoText ReadContractInfoFile(const std::string& path);

// Replaces the file with the password, "^" and the entries; true when written.
// Without a password the file holds the entries alone.
bool WriteContractInfoFile(const std::string& path, const ContractInfoText& info);

// The stored clearing entries; sets the channel's password. Empty (and no
// password) without the outside library or the file.
std::string ZavGetContractInfo(ZavChanel* channel);

// Replaces the file with the channel's password and the clearing text; with
// merge, the stored entries are kept and the given ones not among them are
// added with flag "0". Nothing is written without the outside library or
// while access is refused; true when written.
bool ZavSetContractInfo(ZavChanel* channel, const std::string& clearing, int merge);

}  // namespace zav
