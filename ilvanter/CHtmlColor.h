#pragma once
// A colour read from a text of the formatted-text control: "r,g,b",
// "#RRGGBB" or one of the 140 HTML colour names. Anything else is black.
#include <cstdint>
#include <string>

namespace ilvanter {

// Colours are 0xRRGGBB.
using HtmlRgb = uint32_t;

HtmlRgb CHtmlColor(const std::string& text);

}  // namespace ilvanter
