#pragma once
// The two textual forms of the installer's registry lines, over the
// platform's registry store: a read line "ROOT,key,value" and a write line
// "ROOT,key,value,type,data". Roots are "HKLM", "HKCR", "HKCU" and "HKU",
// compared with case. Reads and writes never show a message.
#include <optional>
#include <string>

#include "platform/Registry.h"

std::optional<platform::RegRoot> RegistryRoot(const std::string& name);
// The value as a text (its bytes up to the first zero), read whole; false
// when the line has fewer than three fields, names an unknown root or a key
// or value that does not exist.
bool ReadRegistryLine(const std::string& line, std::string& value);
// Types: "hex" (eight lower-case hexadecimal digits written as 4 bytes in
// text order), "inc" (the 32-bit value plus 1, or 1 when missing), anything
// else a text value. A line of fewer than five fields writes nothing.
void WriteRegistryLine(const std::string& line);
