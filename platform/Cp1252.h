#pragma once
// Conversion between Windows-1252 (the byte form of every document text) and
// UTF-8 (file names, the user interface). Our own table, no iconv.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of one Windows-1252 byte. The five bytes that the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control of the same value, so that every byte survives a round trip.
char32_t Cp1252ToCodePoint(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when it has none.
int CodePointToCp1252(char32_t cp);

std::string Cp1252ToUtf8(std::string_view text);

// Characters without a Windows-1252 form and malformed UTF-8 sequences become
// the replacement byte.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');

// The text in capitals, accented letters included (ü to Ü, ÿ to Ÿ); ß and µ,
// which have no capital in the code page, stay.
std::string Cp1252Upper(std::string_view text);

}  // namespace platform
