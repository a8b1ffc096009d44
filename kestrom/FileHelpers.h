#pragma once
// Path and file helpers of the library. Path cutting accepts '\' and '/' as
// separators and never changes the case of a path. Drive letters and
// "\\server" names are only text here: they never name a place on this
// machine.
#include <sys/types.h>

#include <cstdint>
#include <ctime>

#include "kestrom/CDllString.h"

// 1 when every given path exists (file or folder); the list ends at the first
// null pointer, the first path is always tested.
int FileExist(const char* p1, const char* p2 = nullptr, const char* p3 = nullptr, const char* p4 = nullptr,
              const char* p5 = nullptr, const char* p6 = nullptr, const char* p7 = nullptr,
              const char* p8 = nullptr, const char* p9 = nullptr, const char* p10 = nullptr);

// 1 when a file can be created in the folder (an absolute path), else 0.
int TestDir(const char* path);

CDllString WithoutDir(const char* path);
CDllString OnlyDir(const char* path);
// Cuts the path at its last '.' (wherever it is) and appends the extension,
// with a '.' added in front when it has none.
CDllString SetExt(const char* path, const char* extension);

// The later of the file's last-write time and the given time; the given time
// when the file is missing.
std::time_t DateFile(const char* path, std::time_t time);

// Free space available to the user in KiB, at most 0x7FFFFFFF; 0 on failure.
uint32_t MyGetDiskFreeSpace(const char* path);

// Deletes the file, or the folder with everything in it (links are removed,
// never followed).
void DeleteFileOrDirectory(const char* path);
// Non-zero when the folder itself was removed.
unsigned DeleteDirectory(const char* folder);

// Copies a file, keeping the old target under a backup name ("x.sal6" ->
// "x~sal6", the dot of the file name only) until the new one is complete. 0 on success, else a system error
// number (1 when none is known), 0xFFFFFFFF when the source cannot be
// examined. A failed copy leaves the old target in place.
unsigned CopyFileA(const char* source, const char* target);
// 0 on success, 1 when the source is missing, else the first error of CopyFileA.
unsigned CopyDir(const char* source, const char* target);

// Creates the folders of a path, parents first (the last part is a file when
// lastIsFile is not 0). New folders get the default permissions; hidden and
// depth have nothing to change here.
void CreateAllDirectory(const char* path, int lastIsFile, int hidden, int depth);

// Replaces the block writer of CopyFileA (a pwrite), so that tests can make
// writes fail; nullptr restores it.
using CopyBlockWriter = ssize_t (*)(int fd, const void* data, size_t size, off_t offset);
void SetCopyBlockWriter(CopyBlockWriter writer);
