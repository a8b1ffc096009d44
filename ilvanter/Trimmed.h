#pragma once
// Texts of the fetched files without their surrounding blanks.
#include <string>

namespace ilvanter {

// The text without the given characters at both ends (by default blanks,
// tabs and line-end characters).
std::string Trimmed(const std::string& text, const char* blanks = " \t\r\n");

}  // namespace ilvanter
