#pragma once
// The part of a welcome page that the dialog shows: the lines between the
// line opening the body and a line that is "</body>" alone.
#include <string>

namespace ilvanter {

// Changes the page in place into its body lines, each trimmed, without
// "<p>" and "</p>", and followed by one blank. The line of the opening tag
// is dropped whole.
void ExtractBody(std::string& text);

// Replaces occurrences of old by new until none is left (a new text holding
// the old one is replaced once per occurrence).
void ReplaceAll(std::string& text, const std::string& old, const std::string& with);

}  // namespace ilvanter
