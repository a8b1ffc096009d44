#pragma once
// Help of the program: a help number (0x10000 + a command id, 0x20000 + a
// window's or dialog's resource id) and a help command name a page of the
// help, help/<topic>.htm beside the program's help file.
#include <cstdint>
#include <optional>
#include <string>

// The topic (page#line for a line of a shared page); empty when the number has none; nothing when that help shows
// no page at all (the main window's own).
std::optional<std::string> HelpTopicName(uint32_t number, int command);
// The help book of a language (0 French, 1 German; others read the French)
// beside the programs.
std::string HelpBookFolder(const std::string& programFolder, int language);
std::string HelpTopicPage(const std::string& helpFile, const std::string& topic);
// Shows the page, the book's contents for a number without a topic (message
// 61703 naming the page when it is missing or cannot be shown); true when
// shown or when nothing is to be shown.
bool ShowHelp(const std::string& helpFile, uint32_t number, int command);
// The program's help file, for the windows of the kit (set at start-up).
void SetProgramHelpFile(const std::string& helpFile);
const std::string& ProgramHelpFile();
