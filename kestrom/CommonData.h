#pragma once
// Settings shared by every user of the station: small text files below the
// common application-data folder, one "key: value" a line.
#include "kestrom/CDllString.h"

// The full path of a settings file given by its path relative to the common
// folder ('\' or '/' between its parts). Without a common folder: the
// program's folder and the file name alone.
CDllString CommonAppDataPath(const char* relativePath);

// The value of the first line "key: value"; empty when the file or the key is
// missing.
CDllString GetCommonData(const char* key, const char* relativePath);

// Replaces every line of the key (or appends one). The file is replaced
// atomically: when the new file cannot be written completely, the old one
// stays as it was. Writers of one file, in any process, take turns (a lock
// file beside it), so that no setting is lost.
void SetCommonData(const char* key, const char* value, const char* relativePath);
