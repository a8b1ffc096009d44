#pragma once
// Path arithmetic of the exchange files. Both '/' and '\' separate folders,
// so that stored Windows paths still read; '/' is written. Paths are never
// lower-cased: names compare without case and keep their text. A root '/'
// plays the part of a drive.
#include <string>

namespace dalvo {

// The text after the last separator.
std::string FileNamePart(const std::string& path);
// Up to and including the last separator, after dropping one trailing
// separator; empty without one.
std::string FolderOf(const std::string& path);
// Cuts at the last "." after the last separator and appends the extension
// (a "." is added when it has none).
std::string SetExtension(const std::string& path, const std::string& extension);

// Folder names compare without case (ASCII letters).
bool SameName(const std::string& a, const std::string& b);
// The texts after the last separators are equal ignoring case.
bool SameFileName(const std::string& a, const std::string& b);

// The path relative to the base file: the folders both share are dropped and
// "../" is put for each folder of the base that remains; a path sharing not
// even its drive or root keeps its whole text.
std::string RelativePath(const std::string& path, const std::string& baseFile);
// A path of another system stays as it is; any other is joined to the base
// file's folder (a path from the root '/' from there), each "." staying
// and each ".." moving it up, never above the root. Both separators are read,
// '/' is written: no name made of it holds a '\'.
std::string AbsolutePath(const std::string& path, const std::string& baseFile);
// A path of another system: with a drive in any form ("S:", "S:name",
// "S:\name"), a network name ("\\server\share" or "//server/share") or the
// root of a drive ("\folder"). It names no place on this machine.
bool ForeignPath(const std::string& path);
// The path lies inside the folder (given with its closing '/').
bool InsideFolder(const std::string& path, const std::string& folder);
// A file that lives beside the base file: a path of another system names it
// there by its file name (the folder it was reached by on the other system),
// as does a path leading out of the base file's folder; any other path is
// made absolute against the base file.
std::string PathBeside(const std::string& path, const std::string& baseFile);

// The year at the end of a file name (before its extension) moved: shift 0
// adds one (two digits stay two), shift -1 takes one off (never below 0). A
// name of at most eight characters stays within eight.
std::string ShiftYear(const std::string& path, int shift);

}  // namespace dalvo
