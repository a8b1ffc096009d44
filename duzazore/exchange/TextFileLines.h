#pragma once
// The line ends of the text files the exports write: every line feed is
// written as CR LF, as a file opened in text mode would.
#include <string>

// A CR LF already there stays one.
std::string WithCrLf(const std::string& text);
