#pragma once
// The bridge's information file "TobrinInfo.dat" in a contracts folder,
// shared by every document using that folder: the access password's hash
// followed by "^" when one is set, then the stored clearing entries.
#include <string>

namespace zav {

struct ZavChanel;

// The stored clearing entries; sets the channel's password. Empty (and no
// password) without the outside library or the file.
std::string ZavGetContractInfo(ZavChanel* channel);

// Replaces the file with the channel's password and the clearing text; with
// merge, the stored entries are kept and the given ones not among them are
// added with flag "0". Nothing is written without the outside library or
// while access is refused; true when written.
bool ZavSetContractInfo(ZavChanel* channel, const std::string& clearing, int merge);

}  // namespace zav
