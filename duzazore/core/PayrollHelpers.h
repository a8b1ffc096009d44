#pragma once
// Settings, identifiers and text helpers of the payroll program: the backup
// folder, the random identifiers of items and other named objects, the
// "|"-separated lists of item fields, the check digit of the 13-digit
// social-insurance number, replace-all, the text just typed into an edit
// field, the Swiss postal code and the outside compare program.
// Texts are Windows-1252.
#include <string>

// The payroll program's shared settings file, below the common
// application-data folder, and its registry fall-back.
inline constexpr const char* kPayrollSettingsFile = "Norvale\\Tobrin Facturation\\Rozizuze.INI";
inline constexpr const char* kBackupDirRegistry =
    "HKLM,Software\\Norvale\\Tobrin Facturation\\Setup,BackupDir";
// The outside compare program: a program path or a name looked up in the PATH,
// started with an argument vector (never through a shell).
inline constexpr const char* kCompareProgramRegistry =
    "HKLM,Software\\Norvale\\Tobrin Rozizuze\\Setup,CompareProgram";

// The configured backup folder, ending with the separator its path uses, or
// empty: the setting "BackupDir", else the registry value.
const std::string& GetBackupFolder();
// Stores the folder with a backslash appended unless it ends with a
// separator; an empty folder is stored as a lone backslash and reads back
// empty.
void SetBackupFolder(const char* folder);

// A value of the payroll program's shared settings file.
std::string GetCommonValue(const char* key);
void SetCommonValue(const char* key, const char* value);

// 8 characters from "A" to "Z" and "1" to "7". Not checked for uniqueness.
void MakeRandomIdent(std::string& out);

// Field n (from 0) of the list; 1 when the list has it, else 0 (out empty).
int GetPipeField(std::string& out, const std::string& list, int n);
// Field n of the list becomes value; missing fields before it are added empty.
void SetPipeField(const std::string& value, std::string& list, int n);

// Removes every character other than "0" to "9".
void KeepDigits(std::string& text);
// 1 when the last digit is the EAN-13 check digit of the others.
int CheckAvsDigit(const std::string& number);

// Replaces every occurrence in one pass from the left; an inserted text is
// not searched again. An empty find changes nothing.
void ReplaceAllText(std::string& text, const char* find, const char* replacement);

// The part of newText that is not in oldText (an insertion at one place):
// out = newText[start, end). Nothing when the insertion point lies inside a
// quoted text.
void FindInsertedText(const std::string& oldText, const std::string& newText, std::string& out, int& start,
                      int& end);

// Empty, or 4 digits not starting with "0".
int IsValidPostalCode(const std::string& text);

// The configured compare program; 1 when it names an executable file (a bare
// name is looked up in the PATH), out then holds that file's path. Callers
// start it on two text files; without one, no comparison is offered.
int FindCompareProgram(std::string& out);
