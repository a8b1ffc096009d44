#pragma once
// The programs whose files are backed up, known by a letter: 'f' invoicing,
// 's' payroll, 'c' accounting, 'n' accounting KVL, 'v' the small-business
// suite. The letter chooses the registry values of the program's working
// folders, its version and its name in texts.
#include <string>

// The letter of an archive or document path: the first character after the
// last '.' of its file name, lower-cased; 'v' for a name ending in "vk".
char ProgramLetter(const std::string& path);

// The program's working folders with a closing separator, as the user and
// the setup recorded them; empty when not recorded. version5 asks for the
// invoicing program's version 5 (for 'f' only).
std::string UserWorkingFolder(char letter, bool version5 = false);
std::string SetupWorkingFolder(char letter, bool version5 = false);

// The program's installed version text; empty when unknown.
std::string ProgramVersion(char letter);
// "Tobrin-salaires" and the like; empty for another letter.
std::string ProductName(char letter);
// The program word of the mail body ("duzazore" for the payroll).
std::string ProgramWord(char letter);

// The backup archives of the program: "*.sk1" and the like; empty when the
// letter has none.
std::string ArchivePattern(char letter);
