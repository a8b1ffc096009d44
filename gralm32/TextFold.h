#pragma once
// Folding of Windows-1252 texts through four 256-entry tables (upper case,
// lower case, without accents, upper case without accents) and wildcard
// matching of a text against a list of patterns.
//
// In every table code 0 and the control codes 1 to 31 map to 0, except line
// feed and carriage return, so a folding copy ends at the first control code.
#include <cstdint>

// One character through a table.
char mminmaj(char c);         // upper case keeping accents (é to É)
char mmajmin(char c);         // lower case
char minmajnoaccent(char c);  // upper case without accents (é to E)
char noaccent(char c);        // without accents (é to e)

// Copy at most n characters (-1: the whole text); the destination, which
// must hold n + 1 characters (or the whole text), is always terminated.
char* strcopy(char* dest, const char* src, int n);
char* strcpyminmaj(char* dest, const char* src, int n);
char* strcpymajmin(char* dest, const char* src, int n);
char* strcpyminmajnoaccent(char* dest, const char* src, int n);
char* strcpynoaccent(char* dest, const char* src, int n);

// Results of wildcardmatche.
inline constexpr int kMatchValid = 1;    // the pattern matches the whole text
inline constexpr int kMatchEnd = 2;      // the pattern ended before the text
inline constexpr int kMatchAbort = 3;    // the text ended before the pattern
inline constexpr int kMatchRange = 4;    // the character is not in the set
inline constexpr int kMatchLiteral = 5;  // a character differs
inline constexpr int kMatchPattern = 6;  // the pattern is malformed

// Errors of is_valid_pattern.
inline constexpr int kPatternEscape = -1;  // "\" at the end of the pattern inside a set
inline constexpr int kPatternRange = -2;   // a range without its end
inline constexpr int kPatternClose = -3;   // a set that is not closed
inline constexpr int kPatternEmpty = -4;   // an empty set

// Flags of wildcardmatch.
inline constexpr uint32_t kMatchUpperCase = 0x100;
inline constexpr uint32_t kMatchNoAccent = 0x200;

// 1 when the text holds "*", "?" or "[".
int is_pattern(const char* text);
// 1 when every "[" set is well formed, else 0 with the error.
int is_valid_pattern(const char* pattern, int& error);
// Matches one pattern ("*", "?", "[...]" sets with "!" or "^" negation,
// ranges and "\" escapes inside sets) against the whole text.
int wildcardmatche(const char* pattern, const char* text);
// 1 when the text matches at least one of the "|"-separated patterns, both
// folded by the flags first.
int wildcardmatch(const char* patternList, const char* text, uint32_t flags);
