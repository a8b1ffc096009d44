#pragma once
// Help of the library's dialogs: the help context 0x20000 + a dialog's
// template number names a topic, shown as the page help/<topic>.htm in the
// folder of the host's help file.
#include <string>

// The topic of a help context (after the renames to the host's topics);
// empty when the library has none.
std::string HelpTopic(unsigned context);

// The page of a help context beside that help file (the book's contents,
// intro, for a context without topic); empty without help file.
std::string HelpPage(const std::string& helpFile, unsigned context);

// Replaces the host's help file (SosOpen, SosInfo and the backup entry
// points set it).
void SetHelpPath(const char* path);

// Shows the page of a help context; message 61703 naming the page when it is
// missing or cannot be shown. 1 when shown. The command is not used.
int HelpDriver(unsigned data, unsigned command);

// The help entry of the library's dialogs (their "Aide" button, control 1000).
int HelpRequest(unsigned data, unsigned command);
