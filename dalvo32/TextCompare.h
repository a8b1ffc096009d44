#pragma once
// Folding of Windows-1252 texts for comparisons: accents removed, upper case,
// or both. Control characters fold to 0 and so end a folded text.
#include <string>

namespace dalvo {

// Compare and Match flags.
constexpr int kFoldUpper = 0x100;
constexpr int kFoldNone = 0x200;

enum class Folding { None, Accents, AccentsUpper, Upper };

unsigned char Fold(unsigned char c, Folding folding);
// The text folded, cut at its first control character and at limit bytes.
std::string FoldText(const std::string& text, Folding folding, size_t limit);

// -1, 0 or 1 comparing both texts (up to 1999 characters) byte by byte as
// unsigned values after folding: flags 0 accents removed and case kept,
// kFoldUpper accents removed and upper case, kFoldNone no folding,
// kFoldUpper | kFoldNone upper case with accents kept.
int Compare(const std::string& a, const std::string& b, int flags = 0);

}  // namespace dalvo
