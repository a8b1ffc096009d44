#pragma once
// Text helpers of the installer's steps.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class StringTable;
}

// Every occurrence of pattern replaced by value, left to right; inserted
// text is not searched again. The number of replacements.
int ReplaceAll(std::string& text, const std::string& pattern, const std::string& value);
// Removes a leading double quote, then a trailing one.
void StripQuotes(std::string& text);
// The text after a leading "Version ", else the text.
std::string StripVersionWord(const std::string& text);
// Every two-character "\n" becomes a line feed.
void ExpandLineBreaks(std::string& text);
// The first "%" followed by capital letters A to Z and a closing "%" (or the
// end of the text), from percent sign to percent sign; searching starts at
// from. Nothing when there is none.
std::optional<std::string> FindVariableToken(const std::string& text, size_t from = 0);
// Position of the last occurrence of part; -1 when absent.
long FindLastText(const std::string& text, const std::string& part);
// Up to three dot-separated numbers of each text (missing ones count 0):
// a - b for the first pair that differs, else 0. equalParts (may be null)
// receives the number of equal leading numbers, 0 to 2.
long CompareVersions(const std::string& a, const std::string& b, int* equalParts = nullptr);
// The month name (strings 40090 to 40101) and year of month n, n = 1 being
// January 2000.
std::string MonthYearText(int n, const platform::StringTable& table);
// A size in the largest unit below it, with one decimal ("1.5 Ko").
std::string FormatSize(uint64_t bytes, const std::string& giga, const std::string& mega,
                       const std::string& kilo, const std::string& byteUnit);
// "&", "=", blank, "?" and "%" as "%" and two lower-case hexadecimal digits.
std::string EscapeUrl(const std::string& text);
// A decimal number as the C library reads one: blanks, a sign, digits, and
// whatever follows ignored; 0 without digits. Held within 64 bits.
int64_t ParseLong(const std::string& text);
