#pragma once
// The one place where amounts, dates, integers, hours and quarter units
// become text and back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "duzazore/core/CValueFormat.h"
#include "gralm32/Fract64.h"

// Room that FormatFract64 and FormatDayNumber may fill, terminator included.
inline constexpr size_t kFormatBufferSize = 64;

// Writes '-' for a negative n, then its digits: with digits <= 0 the shortest
// form, else exactly that many digits (leading zeros added, higher digits
// dropped); terminates and leaves the cursor on the terminator. The buffer
// must hold 12 bytes or digits + 2.
void WriteIntDigits(char*& cursor, int n, int digits);
std::string IntToString(int n, int digits);
void AppendInt(std::string& text, int n, int digits);
// Skips one '*', blanks, one '+' and one '-' (negative), then reads digits,
// ignoring apostrophes between them (12'345); stops at any other character
// and leaves the cursor there. No digits gives 0. True when a digit was read.
bool ParseIntAt(const char*& cursor, int& value);
int StringToInt(const char* text);
// Minutes of an hours text: "1:30", "1.5" and "1:3" give 90, 90 and 90;
// one minute digit counts as tens (1:5 is 110).
int HoursTextToMinutes(const char* text);
// Appends q / 4 with ".00", ".25", ".50" or ".75".
void FormatQuarters(std::string& text, int q);
// Integer part x 4, plus 1, 2 or 3 by the first decimal digit (2 to 4, 5 or
// 6, 7 to 9) after a '.' or ','.
int ParseQuarters(const char* text);

// The text of a value by the format (null: the defaults of InitValueFormat):
// rounded half away from zero to the maximum decimals, trailing zero
// decimals trimmed down to the minimum, thousands separator, zero-part
// characters, sign prefix and suffix; '+' before a positive non-zero value
// when showPlus is set and the format allows it. out holds kFormatBufferSize.
void FormatFract64(const CValueFormat* format, const Fract64& value, char* out, bool showPlus);
std::string FormatFract64(const CValueFormat* format, const Fract64& value, bool showPlus = false);
// Answers a ParseResult; out holds the number read (0 without digits).
int ParseFract64(const CValueFormat* format, const char* text, Fract64& out);
enum ParseResult : int {
    kParseComplete = 0,
    kParseLeftOver = 1,  // a number was read but characters are left over
    kParseNoDigits = 2,
};

// Day, month and year by the format's digits and separator; day number 0
// gives an empty text. out holds kFormatBufferSize.
void FormatDayNumber(const CValueFormat* format, int32_t day, char* out);
std::string FormatDayNumber(const CValueFormat* format, int32_t day);
// Reads "day month year" separated by runs of non-digits; missing parts come
// from the context's last date (today when it has none, or without a
// context). A typed year below 200 is taken after 1900 and raised by whole
// centuries to at least pivotYear. 0, kDateImpossible, or kDateOutOfLimits
// when the context's limits exclude the date; on success out is set and the
// context's last date becomes the date read.
int ParseDateText(CDateContext* context, const char* text, int32_t& out, int pivotYear);
