#pragma once
// The destination side file of a document's backups: a text file beside the
// default archive, named as the archive with its last two characters
// replaced by "kk" (payroll.sk1 -> payroll.skk). Line 1 is the kept path (the
// path a restored file came from, maybe empty); the lines after it are the
// destinations of earlier backups, most recent first. A destination
// beginning with '*' is pinned: it stays first and is shown without the '*'.
#include <string>
#include <vector>

std::string BackupHistoryPath(const std::string& defaultArchive);

// Reads the side file; a missing or unreadable one leaves both empty. Lines
// are read in pieces of at most 998 characters, line ends removed.
void ReadBackupHistory(const std::string& defaultArchive, std::string& keptPath,
                       std::vector<std::string>& history);
// The same from the side file's text.
void ParseBackupHistory(const std::string& text, std::string& keptPath, std::vector<std::string>& history);

// Records the destination of a backup to another path: on top (below a
// pinned first entry), each path once (exact comparison). The file is
// replaced in one step: a failed write keeps the old history.
void WriteBackupHistory(const std::string& defaultArchive, const std::string& destination);

// Replaces the kept path by folder + name, keeping the destinations.
void SetBackupKeptPath(const std::string& folder, const std::string& defaultArchive, const std::string& name);
// The history's text with that kept path, for a caller that writes it.
std::string BackupHistoryWithKeptPath(const std::string& folder, const std::string& defaultArchive,
                                      const std::string& name);

// A destination as shown: without the pin.
std::string WithoutPin(const std::string& entry);
