#pragma once
// The recovery open of a document that could not be opened normally or whose
// last run ended while it was open, the information on an access file, and
// the display forms of paths and file dates that they show.
#include <string>
#include <vector>

#include "kestrom/CDllString.h"

// Shows the recovery dialog: the option chosen (0 to 4), or -1 when the user
// cancelled. help becomes the library's help file; choice is the option
// selected at first; type 1 and 2 choose the message, others keep the
// dialog's own.
int SosOpen(const char* help, const char* file, int choice, const std::vector<std::string>& current,
            const std::vector<std::string>& previous, const std::vector<std::string>& local,
            const std::string& lastAuto, int type);

// Tells that file is only an access file and where the data lie.
void SosInfo(const char* help, const char* file, const char* dataFolder, const char* dataFiles);

// The path shortened to at most n characters: its root, "..." and its end
// cut to begin at a separator.
CDllString ShortName(const char* path, int n);

// "dimanche, le 3. août 2025 14:05:09": the file's last change in local
// time, in the library's language; empty when the file cannot be examined.
std::string FileDateText(const char* path);

// The path of the next older automatic backup: the digit of "Autosave0."
// becomes '1'; empty when the name holds no "Autosave0.".
std::string OlderAutoBackup(const std::string& lastAuto);
