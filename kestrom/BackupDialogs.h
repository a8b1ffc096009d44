#pragma once
// What the backup and restore dialogs share: lists of paths where each path
// appears once whatever its letter case, and the file chooser's start.
#include <string>
#include <vector>

#include "platform/UiService.h"

// Adds path unless the list holds it already (compared without regard to
// case); empty paths are never added.
void AddUniquePath(std::vector<std::string>& list, const std::string& path);
// True when text holds part, without regard to case.
bool ContainsNoCase(const std::string& text, const std::string& part);
// A file chooser starting on the file of a list's text and in its folder.
platform::FileChoiceRequest ChooserFor(const std::string& text, int title, const std::string& filter,
                                       const std::string& defaultExtension);
// The folder part of a path, with its separator; empty without one.
std::string FolderPart(const std::string& path);
// A path as the library's texts show it: they are in the program's
// single-byte characters, paths in the system's UTF-8.
std::string ShownPath(const std::string& path);
