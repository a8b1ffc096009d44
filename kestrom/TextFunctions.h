#pragma once
// The library's own small text functions, used by its dialogs, progress
// window, log and backup engine. Texts are Windows-1252.
#include <string>
#include <vector>

#include "kestrom/CDllString.h"

// Replaces every "%n" (n from 1 to 9) by value; an inserted value is not
// searched again.
void ReplaceParam(std::string& text, const std::string& value, int n);

// The n-th field (from 1) of text; a field beyond the last is empty.
std::string GetSepField(std::string text, int n, char separator);

// Writes the decimal text of n at the cursor with a closing zero byte and
// moves the cursor to that zero. Digits above 0: exactly that many digits,
// leading zeros added and higher digits dropped. The buffer must hold 12 bytes
// or digits + 2.
void WriteDigits(char** cursor, int n, int digits);
void AppendNumber(std::string& text, int n, int digits);
CDllString NumberText(int n, int digits);

// Reads an optional '+', an optional '-' and decimal digits; the cursor is
// left on the first other character.
void ReadIntAt(const char** cursor, int* value);
int ReadInt(const char* text);

// Today as "dd.mm.yyyy".
void TodayText(std::string& out);

// Seconds since 1 January 1990 in a calendar of 31-day months and 12-month
// years: identifiers made later compare greater.
int MakeBackupId();

void ReplaceExtension(std::string& path, const std::string& extension);
// Keeps the path up to and including its last separator ('\' or '/'); a path
// without one keeps its first character.
void KeepFolder(std::string& path);
// Keeps the part after the last separator; nothing changes without one.
void DropFolder(std::string& path);

// Position of the first blank outside double quotes, -1 when there is none.
int FindUnquotedBlank(const std::string& text);

// The arguments of a command text: split at blanks outside double quotes,
// the quotes dropped ("a b" c -> a b, c). Nothing is expanded.
std::vector<std::string> SplitArguments(const std::string& text);

// Appends 12 random capital letters.
void AppendRandomLetters(std::string& text);
