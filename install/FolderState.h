#pragma once
// The state of an installation folder, and its creation with every missing
// parent.
#include <string>
#include <vector>

enum FolderStateCode {
    kFolderCreated = 0,
    kFolderExists = 1,
    kFolderIsFile = 2,
    kFolderNoRights = 3,
    kFolderNotCreated = 4,
    kFolderNetwork = 5,
    kFolderBadName = 6,
};

// 6 when the path is not absolute or has an empty, "." or ".." part inside
// it (separators '/' and '\'); else 0.
int CheckPathSyntax(const std::string& path);

// Creates every missing folder of the path, from the root down, with mode
// 0755; created (may be null) receives each folder made, in order. 0 when
// every folder exists afterwards; 2 when a part is an existing file (or
// anything but a folder); else -1 with errno telling why.
int MakeFolderTree(const std::string& path, std::vector<std::string>* created = nullptr);

// One of the FolderStateCode values; creates the folder when it is missing.
int GetFolderState(const std::string& path, std::vector<std::string>* created = nullptr);

// The nearest existing ancestor of the path (the path itself when it exists):
// the place the free space is asked of.
std::string NearestExistingFolder(const std::string& path);
