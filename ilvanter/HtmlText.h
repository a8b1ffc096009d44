#pragma once
// The text of the formatted-text control after its named entities were
// replaced: one cell per character, the low byte Windows-1252. A replaced
// character carries kLiteral: it is an ordinary letter that never starts,
// ends or belongs to a tag and never ends a word or a line.
#include <cstdint>
#include <string>
#include <vector>

namespace ilvanter {

using HtmlCell = uint16_t;
using HtmlCells = std::vector<HtmlCell>;
constexpr HtmlCell kLiteral = 0x100;

// Replaces the 59 named entities (names compared exactly); unknown ones stay.
HtmlCells ReplaceEntities(const std::string& text);

// The Windows-1252 bytes of cells.
std::string CellBytes(const HtmlCells& cells, size_t from = 0, size_t to = std::string::npos);

}  // namespace ilvanter
