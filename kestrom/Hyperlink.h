#pragma once
// Links of the library's windows: opened by the desktop's opener, and only
// when they are http, https or mailto links.
#include <string>

// Opens the link: a result above 32 when it was opened; 5 (access denied)
// for a link of another kind, 31 (no application) when the desktop could
// not open it.
int OpenHyperlink(const std::string& address);

// The message for a failed result: "Unable to open hyperlink:" and the reason.
std::string HyperlinkErrorText(int result);
