#pragma once
// The folders of a channel, their defaults and the remembered folder lists.
// Only absolute paths (a leading '/') are ever used: a stored Windows path or
// a relative one names no place here.
#include <string>
#include <vector>

namespace zav {

struct ZavChanel;
struct SettingsFields;

bool IsAbsolutePath(const std::string& path);
// The path without closing '/'s (the root keeps one).
std::string WithoutClosingSlash(const std::string& path);

// The entries of a folder list value, split at ";" and line ends, each
// without its closing '/'; the list ends at the first empty entry.
std::vector<std::string> SplitFolderList(const std::string& value);

// Fills the channel's empty folders: from the settings fields when they are
// absolute, else (with the outside library loaded) from the remembered
// folders, with the document's folder name appended when it is not empty.
// The folders are created.
void SetupChannelFolders(ZavChanel& channel, const SettingsFields& fields, const std::string& name);

// The remembered contracts folders (contracts not 0) or working folders that
// exist and are writable, with current right after the first one.
void ZavGetDirectories(std::vector<std::string>& out, const std::string& current, int contracts);

// Remembers the list with current first. Folders that a list cannot hold
// (";" or a line end in them) are left out; false when nothing was written.
bool ZavStoreDirectories(const std::vector<std::string>& folders, const std::string& current, int contracts);

// The folder name of a document of its own: its file name with its last "."
// replaced by "_".
std::string DocumentFolderName(const std::string& documentPath);

}  // namespace zav
