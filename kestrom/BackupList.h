#pragma once
// The backup file list: items separated by '|', each a name relative to the
// source folder ("%1" standing for the name value, '\' naming a subfolder),
// optionally followed by '/' and a type letter:
//   none or unknown  required file        N  optional file
//   I  gives the backup date              D  directory entry, no bytes
// A file set is the name value, '|', then the list.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// Archives keep the sizes of this many items only, so longer lists are refused.
constexpr int kMaxBackupItems = 100;

// Takes the next item off the front of list: its name and its type letter
// (upper-cased, 0 when none). False when the list is empty or the item is.
bool NextListItem(std::string& name, std::string& list, char& type);
// Number of items: count of '|' + 1, 0 for an empty list.
int CountListItems(const std::string& list);

// The file's size, -1 when it does not exist.
int64_t FileSizeOf(const std::string& path);
// Modification time, 0 when the file does not exist.
std::time_t FileTimeOf(const std::string& path);

// source folder + name with "%1" replaced by the name value; '\' in the name
// becomes the local separator.
std::string ItemPath(const std::string& folder, const std::string& nameValue, const std::string& name);
// The folder with a closing separator when it has none.
std::string WithSeparator(const std::string& folder);

// Sum of the sizes of the existing files not of type D; sizes receives one
// entry per item (0 for D, -1 for a missing file).
int64_t ListTotalSize(const std::string& folder, const std::string& nameValue, const std::string& list,
                      std::vector<int32_t>& sizes);

// "A:" or "B:" first and not a remote-posting package (".xc1", ".cc1").
bool IsFloppyTarget(const std::string& path);

// ".bk1" with its second character taken from the list: the character after
// its first '.', or its first character when it holds none.
std::string ArchiveExtensionOf(const std::string& list);

// A name read from an archive may be used as a file name: not empty, not
// absolute, no drive, no "." or ".." part, and no separator unless
// subfolders are allowed ('\' then separates them; '/' never appears).
bool IsSafeArchiveName(const std::string& name, bool allowSubfolders);

// A relative name, every substitution made, names a place inside the folder:
// not empty, not absolute, no empty, "." or ".." part ('\\' and '/' both
// separate), and no existing folder it passes through resolves outside it.
bool StaysInFolder(const std::string& folder, const std::string& name);

// The part after the last separator ('\\' or '/'), all of it without one.
std::string FileNameOf(const std::string& path);
// A new empty file of a unique name in the private temporary folder; empty
// when none could be made.
std::string NewPrivateTempFile(const std::string& prefix);

// Replaces the last character of the path by '1' + index (the volume name).
std::string VolumePath(const std::string& path, int index);

// The library-wide quiet flag of backups: no progress window, no question,
// no completion message.
bool BackupQuiet();
void SetBackupQuiet(bool quiet);
