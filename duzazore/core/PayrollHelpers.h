#pragma once
// Identifiers and text helpers of the payroll program: the random identifiers
// of items and other named objects, the "|"-separated lists of item fields,
// the check digit of the 13-digit social-insurance number, replace-all, the
// text just typed into an edit field and the Swiss postal code.
// Texts are Windows-1252.
#include <string>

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
