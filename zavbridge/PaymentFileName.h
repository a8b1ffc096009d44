#pragma once
// Names of new payment files in a channel's payments folder:
// "<name>[<kind>](YYYY-MM-DD HHhMM)<extension>", a minute later while that
// name, or it with ".old" or ".info", is taken.
#include <string>

namespace zav {

struct ZavChanel;

// The full path of a new payment file (texts in Windows-1252, the path in
// UTF-8): 1, or 0 with no name when the channel has no absolute payments
// folder or no free name was found. The folder is created.
int ZavGetNewFile(std::string& out, ZavChanel* channel, const char* name, const char* kind,
                  const char* extension);

// A name text with each of / " \ ? ! < > * | replaced by a blank.
std::string PlainFileName(std::string name);

// True when the path, or it with ".old" or ".info", exists.
bool NameTaken(const std::string& path);

}  // namespace zav
