#pragma once
// Keywords of the calculation language as the user writes them, and plain-text
// scanners over calculation source.
//
// The written form of keyword code c is string 50000 + c of the current
// language's string table, so the same token string reads in French or German
// keywords. Texts are Windows-1252.
#include <string>

// The written form of a keyword code in the current language; empty when the
// table has none.
std::string CalcKeywordText(int code);

// The longest keyword or operator written at pos (folded comparison, no
// delimiter needed after it; the lowest code among equally long ones); pos
// moves past it. 0 when none.
int FindKeywordAt(const std::string& text, size_t& pos);

// True when the written form (non-empty, wholly inside the text) stands at pos
// in a folded comparison; pos then moves past it.
bool MatchKeywordText(const std::string& text, size_t& pos, const std::string& form);

// Word-bounded match for plain-text scanners: blanks are skipped on both
// sides, the keyword must end at the end of the text or at a delimiter, and
// what follows it after blanks must be the end or a delimiter too. pos moves
// to the character after the keyword.
bool MatchKeywordAt(const std::string& text, size_t& pos, const std::string& keyword);

// Line feed, carriage return, blank, ! $ % & ( ) * + , - . / : ; < = > ? @ [ ] { }
bool IsCalcDelimiter(char c);

// The n-th tab-separated element (counted from first) of string baseId +
// language; language outside 0 to 3 means the current language. Empty when n
// lies outside first..last. Months are 50300.., weekdays 50310.. (Monday first).
void LoadTabbedName(int baseId, int n, int first, int last, int language, std::string& out);
