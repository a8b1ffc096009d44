#pragma once
// The removal of an installation as the uninstall command runs it: the log's
// checks, the question naming the product and its folder, the remover inside
// the scope's places, and the desktop's databases refreshed.
#include <string>

#include "platform/SpecialFolders.h"

class CInstallMessages;

// 0 when removed; 1 when the user said No; 2 when the log was refused or
// could not be read (a message has been shown). Confirmed (/YES on the
// command line), nothing is asked.
int UninstallFromLog(const std::string& logPath, platform::InstallScope scope,
                     const CInstallMessages& messages, bool confirmed = false);

// The language letter the installation recorded in its log; 0 when it
// recorded none or the log cannot be read.
char LogLanguage(const std::string& logPath);
