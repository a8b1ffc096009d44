#pragma once
// Line writers of the presentation text dump: one setting per line, each
// ending with a line feed, integers in decimal. Texts are Windows-1252.
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <utility>

#include "duzazore/layout/LayoutRect.h"

class CLangStr;

namespace presdump {

// The label, then " " and each value, separated by blanks.
void ValueList(std::ostream& out, const char* label, std::initializer_list<int32_t> values);
// The label, a blank and the text.
void Text(std::ostream& out, const char* label, const std::string& text);
// The label and " Français: text, Allemand: text" for the first four
// language slots that hold a text.
void LanguageForm(std::ostream& out, const char* label, const CLangStr& text);
// The label, " x=" and " y=".
void Point(std::ostream& out, const char* label, LayoutPoint p);
// The label, then " name=value" for each pair.
void Named(std::ostream& out, const char* label,
           std::initializer_list<std::pair<const char*, int32_t>> values);

}  // namespace presdump
