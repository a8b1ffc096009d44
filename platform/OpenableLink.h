#pragma once
// Links that may leave the program for the desktop's opener.
#include <string>

namespace platform {

// The lower-case scheme of "scheme:..." with a scheme of two letters or more
// (a drive letter is no scheme); empty when the text is no link.
std::string LinkScheme(const std::string& text);

// True for the links the desktop may open from here: http, https and mailto.
bool IsOpenableLink(const std::string& link);

}  // namespace platform
