#pragma once
// The backup entry points: BackupSave (interactive, dialog 4096) and
// BackupAutoSave (quiet when a destination is given), and the automatic
// generations of a document. A file set is the name value, '|' and the file
// list. Paths keep their case.

// Sets the library's help file, warns (40117) when the zlib in use is of
// another major version, and gives the separate backup tool the language.
void PrepareBackupModule(const char* helpFile);

int BackupSave(const char* fileSet, const char* folder, const char* helpFile);

// 0 for a malformed set, a cancelled dialog or delivery, and for a quiet
// backup that failed; else 1.
int BackupAutoSave(const char* destination, const char* fileSet, const char* readFolder,
                   const char* documentFolder, const char* helpFile, const char* recipient = nullptr);

// Writes generation 0 of the document's automatic backups (folder: the
// document path up to its last '.', then ".sav"), first moving the older
// generations on: 1 to 9 about hourly, A to Z about daily. 0 when the path
// has no '.' or the backup failed. Ages come from KestromClock. The files
// are read from sourceFolder; documentFolder, when given, is where they are
// kept, and the backup is never readable by more users than they are there.
int AutoSaveBackup(const char* documentPath, const char* fileSet, const char* sourceFolder,
                   const char* helpFile, const char* documentFolder = nullptr);
