#pragma once
// The title of a document window: the document's title, "*" when it is
// modified, " - ", the window's name, ", " and the name of the document's
// mode (the menu text of the mode command, cut at its tab, without '&').
#include <string>

std::string FrameTitle(const std::string& docTitle, bool modified, const std::string& frameName,
                       bool completeMode);
// A menu text as plain text: cut before its tab, every '&' removed.
std::string PlainMenuText(const std::string& menuText);
