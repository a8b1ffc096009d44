#pragma once
// Path helpers of the installer. Script paths are cut at '\' as well as at
// '/', and '/' is what they write: where a helper's name speaks of a
// backslash, it means the path separator. A path is never upper- or
// lower-cased.
#include <string>

bool IsSeparator(char c);
// Position of the last separator; npos when there is none.
size_t LastSeparator(const std::string& path);
// The part after the last separator (the whole path without one).
std::string FileNamePart(const std::string& path);
// The part up to the last separator, without it; empty without one.
std::string FolderPart(const std::string& path);
// Every '\' written as '/'.
std::string SlashPath(const std::string& path);

// Appends a separator when the last character is not one.
std::string AddBackslash(const std::string& path);
// Removes one trailing separator.
std::string RemoveBackslash(const std::string& path);
// Removes one leading and one trailing separator.
std::string TrimBackslashes(const std::string& path);
// a without its trailing separator, '/', b without its separators at either end
// (a keeps its leading '/', which makes it absolute here).
std::string JoinPath(const std::string& a, const std::string& b);
// Keeps the first character, then leaves out the second separator of each
// doubled pair.
void CollapseBackslashes(std::string& path);
// "Has a drive letter": the path is absolute.
bool HasDriveLetter(const std::string& path);
