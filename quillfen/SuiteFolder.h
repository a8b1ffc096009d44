#pragma once
// The suite's working folder and what the library does in it: the folder
// search, the renaming of plain extensions, the example file, and the last
// opened year in the registry.
#include <optional>
#include <string>
#include <vector>

namespace quillfen {

// The working folder of the type, ending in a separator; empty when none is
// set up.
std::string SuiteWorkingDir(int type);

// The names in the folder (not its subfolders) that match the pattern ('?'
// one character, '*' any), compared ignoring case; sorted, as found.
std::vector<std::string> SuiteFindFiles(const std::string& folder, const std::string& pattern);

// Gives the type's documents with the plain extension the suite extension;
// a document whose new name exists keeps its name, failures are skipped.
void SuiteMigrateExtensions(const std::string& folder, int type);

// The newest example file of the type (years 2100 down to 2001) that can be
// read; empty when there is none.
std::string SuiteFindExample(const std::string& folder, int type);

// The last opened year of the type; nothing when it is missing or unreadable.
std::optional<int> SuiteReadLastYear(int type);
// Remembers the year, except for the payroll program's own type; failures
// are ignored.
void SuiteWriteLastYear(int type, int year);

}  // namespace quillfen
