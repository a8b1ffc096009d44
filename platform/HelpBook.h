#pragma once
// The help book the programs share: HTML pages per language, installed
// beside the programs in resources/salaires/help/<fr|de>/help/.
#include <string>

namespace platform {

// The folder of the book's language (German, else French) below a program
// folder; its help/ folder holds the pages.
std::string HelpBookFolder(const std::string& programFolder, bool german);

// A page of the book below a program folder ("book_install.htm").
std::string HelpBookPage(const std::string& programFolder, bool german, const std::string& page);

// The file of a page that may end with "#line": the whole of it when it is a
// file (a folder's name may hold a '#'), else what comes before its last '#'.
std::string HelpPageFile(const std::string& page);

// Shows a page (with its #line, if any) in the help window; false when it is no file or cannot be
// shown.
bool OpenHelpPage(const std::string& page);

}  // namespace platform
