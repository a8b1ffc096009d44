#pragma once
// Amounts typed by a clerk into entry fields and dialogs, as a French- or
// German-speaking Swiss clerk types them: "1234.50", "1234,50",
// "1'234,50", "1 234.50". Texts are Windows-1252.
#include <string>

#include "gralm32/Fract64.h"

// Messages of the amount reading.
inline constexpr int kMsgAmountNotNumber = 41300;   // separators that make no single number
inline constexpr int kMsgAmountTooPrecise = 41301;  // more decimals than the field shows (%1)

// Reads a whole typed amount: leading blanks and the "*" of an entered value
// skipped, an optional sign, digits grouped by threes with apostrophes or
// blanks, one decimal separator ('.' or ',', whichever the text holds, never
// both), a trailing " %" allowed. 0 when read (a text without any digit
// gives the empty value); kMsgAmountNotNumber for any other text;
// kMsgAmountTooPrecise when more than maxDecimals significant decimals were
// typed. out is set only when read.
int ParseAmountText(const std::string& text, int maxDecimals, Fract64& out);

// Hours typed as "h:mm": whole hours (or none), one or two digits of minutes
// below 60.
bool IsHoursAndMinutesText(const std::string& text);
