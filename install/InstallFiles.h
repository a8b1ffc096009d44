#pragma once
// File and folder helpers of the installer's steps. None shows a message:
// each reports by its result. No helper follows a symbolic link into a
// folder, and folder listings come sorted by name (the system's order
// changes from one run to the next).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The lines of a script text (Windows-1252): each line's real line end (LF or
// CR LF) removed, every byte 0xA0 made a blank, then the line made UTF-8.
std::vector<std::string> SplitScriptLines(const std::string& bytes);
// Appends the lines of a text file read that way; false when it cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// Compares the last-write times of two existing files, the first readable,
// the second writable: -1, 0 or 1; -2 when either cannot be opened.
int CompareFileTimes(const std::string& first, const std::string& second);
// Gives the second file the last-write and access times of the first.
bool CopyFileTimes(const std::string& from, const std::string& to);

// Names of the regular files of a folder matching a wildcard pattern (a
// leading "." matched only by a pattern that starts with one), sorted.
std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& pattern);
// Deletes the regular files matching the pattern; its folder is the text up
// to its last separator.
void DeleteFilesLike(const std::string& pattern);
// Deletes the folder and everything below it. A symbolic link is deleted as
// the link it is, never followed; the folder itself must not be one. True
// when the folder is gone.
bool DeleteTree(const std::string& folder);
// Removes every empty sub-folder, deepest first, then the folder when it is
// empty. Folders holding a file or a link stay.
void RemoveEmptyFolders(const std::string& folder);
// Appends the full path of every file (anything but a folder) below the folder.
void ListFilesRecursive(const std::string& folder, std::vector<std::string>& list);
// Depth-first search below folder, on its own file system, for the first
// folder holding a file of each name (compared without case). Every tenth
// folder visited is handed to shown. A folder equal to except (compared
// without case) never counts. Empty when none is found.
std::string FindFolderWithFiles(const std::string& folder, const std::vector<std::string>& names,
                                const std::function<void(const std::string&)>& shown,
                                const std::string& except = std::string());

// The default permissions ([PUBLICACCESS], option P): 0755 for a folder or a
// program, 0644 for another file; a link is left alone.
void GiveDefaultPermissions(const std::string& path);

// Kilobytes free for the caller from the bytes the system gives; -1 without.
int64_t KilobytesFree(std::optional<uint64_t> bytes);
// The kilobytes free for the caller on the file system of root; -1 when the
// system cannot tell.
int64_t GetFreeDiskKB(const std::string& root);
