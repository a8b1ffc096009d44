#pragma once
// The family name of a TrueType font: the first name record of platform 3
// (UTF-16 big-endian) and name id 1 in the font's 'name' table. Every offset,
// count and length is checked against the bytes at hand; a file that is not
// a font, or has no such record, gives nothing.
#include <optional>
#include <string>

// From the font's bytes; the name as UTF-8.
std::optional<std::string> TrueTypeFamilyName(const std::string& bytes);
// From a font file.
std::optional<std::string> TrueTypeFamilyNameOf(const std::string& path);
