#pragma once
// Registry values named by one line of text, the registry string:
// "root,key,value name[,type,data]" with the root one of HKLM, HKCR, HKCU,
// HKU (in capitals), fields split by CFieldArray at commas. For writing, type
// "hex" takes 8 lower-case hexadecimal digits for a 4-byte binary value; any
// other type writes the data as a string value.
#include <optional>
#include <string>

#include "kestrom/CDllString.h"
#include "platform/Registry.h"

std::optional<platform::RegRoot> GetRootKey(const char* name);

// 1 when the value was read (out holds its text), else 0. With fewer than
// three fields, an unknown root or a missing key, out keeps its text; a
// missing value empties it.
int GetRegistryKey(const char* text, CDllString& out);

// 1 when the key of "root,key" exists.
int IfRegistryEntry(const char* text);

// Writes the value of a five-field registry string, creating the key.
void ProcessRegistryString(const char* text);

// Writes text as the string value named by "root,key,value" (the key is
// created). The text is stored as it is, never read as fields, so commas and
// quotes in it stay part of the value. 1 when written.
int SetRegistryText(const char* registryString, const std::string& text);

// Searches the key of "root,key" and its subkeys, depth first, for a value
// of the given name whose text is wanted; out receives the registry string of
// the key found.
int SeachRegistryKey(const char* text, const char* name, const char* wanted, CDllString& out);

// Deletes the subkey named by field 3 with everything below it; 1 whenever
// the text has three fields.
int RemoveRegistryKey(const char* text);
