#pragma once
// The text helpers that turn names, addresses and communications into the
// fixed-width fields of payment files. Texts are Windows-1252. No line end
// ever reaches a field.
#include <string>

// Upper case without accents (é to E, ü to U) through the database
// library's folding copy, which ends at a control code other than a line
// end; texts longer than 999 characters are cut there.
void ToUpperNoAccent(std::string& text);

// The text followed by blanks, cut to exactly width characters (none for a
// width of 0 or less).
std::string PadRight(const std::string& text, int width);

// Line 1 is the address up to its first line end (CR LF, LF or CR), line 2
// the rest up to its own first line end; line 2 is empty for an address of
// one line.
void SplitAddress(const std::string& address, std::string& line1, std::string& line2);

// lines fields of width characters each, run together: the name in upper
// case without accents; the first address line as entered; only when lines
// is above 3 the second address line; then the postal code and town (upper
// case without accents): with postalWidth 0 as "code town" (the town alone
// without a code), otherwise the code cut or filled to postalWidth ('0'
// below 10, else blanks) and the town in the rest of the field. Fields past
// these are blank; the result is always lines x width long.
std::string BuildAddressLines(const std::string& name, const std::string& address,
                              const std::string& postalCode, const std::string& town, int width,
                              int postalWidth, int lines);

// The first lines lines of the text (split at LF), each without leading and
// trailing white space and padded or cut to width; missing lines are blank.
std::string SplitTextLines(const std::string& text, int width, int lines);
