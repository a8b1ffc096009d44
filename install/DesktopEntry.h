#pragma once
// Desktop launchers (.desktop files) and the MIME package of a file type,
// in the forms the desktop's menus and openers read.
#include <string>
#include <vector>

#include "platform/SpecialFolders.h"

// One argument of an Exec line, quoted by the desktop-entry rules ("%" as
// "%%"; an argument holding a blank or another reserved character between
// double quotes, with '"', '`', '$' and '\' escaped), then written with the
// string-value escapes of the file (a backslash doubled).
std::string QuoteExecArgument(const std::string& argument);

struct DesktopEntry {
    std::string name;
    std::vector<std::string> exec;  // the program and its arguments
    std::string execSuffix;         // a field code after the arguments ("%f"), or empty
    std::string path;               // the working folder, or empty
    std::string icon;
    std::string categories;
    std::string mimeType;
    bool noDisplay = false;

    std::string Text() const;
};

// The shared-MIME-info package of one type: its name and the glob of its extension.
std::string MimePackageText(const std::string& mimeType, const std::string& comment, const std::string& glob);

// Runs update-mime-database and update-desktop-database on the scope's
// folders, when they are installed.
void RefreshDesktopDatabases(platform::InstallScope scope);

// A MIME folder whose packages folder holds none: the database generated
// from it describes no type, so its files go, leaving the folders empty.
void RemoveEmptyMimeDatabase(const std::string& mimeFolder);

// Writes a file under a temporary name beside it and renames it into place;
// the mode is given (masked by nothing). False when it could not be written.
bool WriteFileAtomically(const std::string& path, const std::string& text, unsigned mode);
