#pragma once
// The choices of a list item: a text of entries "¦" code "¦" label (the
// broken bar is byte 0xA6), as the item's list calculation yields it.
#include <string>

#include "gralm32/Fract64.h"

inline constexpr char kListBar = '\xA6';

// The label of the entry whose code is the whole part of the value (an empty
// value looks for an empty code); empty when the list has none.
std::string ListLabelOfValue(const std::string& list, const Fract64& value);

// The code of the entry labelled by the input: compared exactly, then both in
// upper case, then both in upper case without accents. True when an entry
// was found; value is its code, empty when the code text is empty.
bool ListValueOfLabel(const std::string& list, const std::string& input, Fract64& value);
