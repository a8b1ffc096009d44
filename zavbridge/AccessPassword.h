#pragma once
// The access password of a contracts folder: a gate of the user interface,
// kept only as a salted hash in the folder's information file and in the
// channel. It is never stored or shown in the clear.
#include <string>

namespace zav {

struct ZavChanel;

// Asks the password when the folder has one (dialog 210): 1 when access is
// granted, 0 when the prompt was cancelled (access is then refused).
int CheckAccessPassword(ZavChanel* channel);

// Sets a new password (dialog 211); an empty one removes the protection. With
// access refused, the password is asked instead. The information file
// receives it when the channel's settings are next stored.
void ZavSetAccessPassword(ZavChanel* channel);

// Another contracts folder becomes the channel's, and its stored entries are
// appended to the clearing text. Access carries over only to a folder with
// the same stored password text when it was granted; otherwise the new
// folder's password is asked.
void ZavChangeContractsDir(ZavChanel* channel, const std::string& folder);

}  // namespace zav
