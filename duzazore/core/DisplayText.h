#pragma once
// Text helpers of values shown to the user: numbers with the program's
// built-in formats, dates by a presentation's date aspect and labels without
// their mnemonic marks. Texts are Windows-1252.
#include <string>

#include "duzazore/core/CDateAspect.h"
#include "gralm32/Fract64.h"

// The text of a number; the empty value gives an empty text. At most 6
// decimals; the mode gives the minimum decimals, the fill of an all-zero
// decimal part and the thousands separator: 0 (and any other) the decimals
// given, blanks, apostrophe unless no decimals; 1: 2, '0', apostrophe;
// 2: the decimals given, '0', apostrophe unless no decimals; 3: 3, '0',
// apostrophe; 4: 2, '0', none. A percentage has no minimum decimals and
// ends with " %".
std::string Fract64ToText(const Fract64& value, int mode, int decimals, bool percent, bool showPlus);

// A number written with blanks for zero decimals ("148'200.  ", "* 0.")
// with its two decimals shown ("148'200.00"); any other text as it is.
std::string WithZeroDecimals(const std::string& text);

// Removes mnemonic marks: each '&' is dropped, except that "& " stays and
// "&&" becomes one '&'.
void StripMnemonics(std::string& text);

// Appends one part of a date (see CDateAspect::Part); month names in the
// given language (-1: the current one).
void AppendDatePart(std::string& text, int part, int year, int month, int day, int language);
// The text of a day number by the aspect's parts and separators; day 0
// gives an empty text.
std::string FormatDateByAspect(int32_t dayNumber, const CDateAspect& aspect, int language);
