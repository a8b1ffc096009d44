#pragma once
// Text, path and line helpers of the payroll program. Texts are
// Windows-1252; case conversion goes through the folding tables of the
// database library, never through the run-time library. Path helpers accept
// both '/' and '\' as separators, so stored Windows paths still read.
#include <cstddef>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

// Replaces every "%" followed by the digit n (1 to 9) by value; the inserted
// value is not scanned again.
void SubstituteArg(std::string& text, const std::string& value, int n);
// One left-to-right pass replacing every occurrence. An empty find turns an
// empty text into repl and leaves any other text alone.
void StringReplaceAll(std::string& text, const std::string& find, const std::string& repl);
// Replaces the first occurrence and searches again from the start until find
// no longer occurs (collapsing runs of line breaks). A replacement that is
// not shorter than find is done in one pass, as StringReplaceAll, so that it
// always ends.
void ReplaceUntilGone(std::string& text, const std::string& find, const std::string& repl);
// The text without its last n characters.
std::string LeftExceptLast(const std::string& text, int n);
// "\n" to a line feed, "\r" to nothing, "\t" to a tab, "\\" to one backslash,
// in this order.
std::string UnescapeText(const std::string& text);
// Backslash as "\\", line feed "\n", carriage return dropped, tab "\t".
std::string EscapeChar(char c);
// Inserts first + '\v' + second before the first CR LF line that compares
// greater byte by byte, else at the end (second ends with CR LF).
void InsertSortedLine(std::string& lines, const std::string& second, const std::string& first);
// Copies at most size - 1 characters and always terminates (size > 0).
void CopyStringMax(char* dest, const char* src, size_t size);

// Only a to z become capitals: the other bytes (accents included) stay, so
// orders built on it do not depend on the language tables.
char AsciiUpper(char c);
std::string AsciiUpper(std::string text);
// The pieces of a text between separators, empty ones included: at least one.
std::vector<std::string> SplitAt(const std::string& text, char separator);
// The lines of a text, cut at each line feed (a carriage return before it
// stays); a final line feed ends the last line rather than opening one.
std::vector<std::string> SplitLines(const std::string& text);
// -1, 0 or 1: the texts compared byte by byte as unsigned bytes, a text that
// is the start of the other first.
int CompareBytes(const std::string& a, const std::string& b);

// One code of a family of result or error codes with its name.
struct CodeName {
    int code;
    const char* name;
};
// "name (code)" from the family's names, "unknown (code)" for a code not
// among them: how codes appear in logs and test failures.
std::string NameOfCode(int code, std::initializer_list<CodeName> names);

char ToUpperNoAccent(char c);
void StringToUpper(std::string& text);
// An upper-case copy, for comparing names as the user sees them (ignoring
// case).
std::string UpperCopy(const std::string& text);
// The text without its leading and trailing blanks.
std::string TrimBlanks(const std::string& text);
void StringToLower(std::string& text);
void StringToUpperNoAccent(std::string& text);

// The program's reversible scramble of file passwords of existing files:
// every character exclusive-or one fixed key byte; applying it twice gives
// the text back. It is no protection: only used to read stored values.
std::string ScrambleString(std::string& text);

// Replaces the extension of the file-name part, or adds it; ext may be given
// with or without its dot.
std::string ChangeExtension(const std::string& path, const std::string& ext);
// path + separator + the path's own file name with ext as its extension
// (x.sal with .DB0 gives x.sal/x.DB0): where older documents keep their
// databases.
std::string MakeNestedPath(const std::string& path, const std::string& ext);
// For a name with two or more dots: folder + name up to its first dot + its
// last extension + separator + name up to its first dot + ext
// (x.2000.sal gives x.sal/x.DB0). 1, or 0 with out untouched.
int MakeNestedPathFromDotted(const std::string& path, const std::string& ext, std::string& out);
// Offset just after the last separator (0 when there is none).
size_t FindFileNamePart(const std::string& path);
// Counts the trailing number of a name up (delta 0: by one, keeping a
// two-digit form) or by delta; names of at most 8 characters stay so.
std::string IncrementTrailingNumber(const std::string& name, int delta);
// IncrementTrailingNumber on the file name without folder and extension.
std::string IncrementFileName(const std::string& path);
// Reads one line up to CR, LF or the end and steps over one CR and one LF;
// 0 at the end of the text.
int ReadTextLine(const char*& cursor, std::string& line);
// The folder of the running program with its trailing separator.
std::string GetProgramFolder();

// The text of a database library error code (100 to 999), or the general
// texts when there is none.
std::string GetDatabaseErrorText(int code);
// Day name (1 = Sunday to 7) and month name (1 to 12) in French, or in
// German when the user-interface language is German.
std::string GetDayName(int weekday);
std::string GetMonthName(int month);
// The local time of a time value through the pattern of string patternId,
// whose placeholders take in turn the day name, day, month name, year,
// hours, minutes and seconds.
std::string FormatDateTimeLong(int patternId, std::time_t time);
