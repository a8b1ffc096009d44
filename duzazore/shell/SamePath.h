#pragma once
// Whether two paths name the same file: their canonical forms are compared
// as they stand (links and ".." resolved, case kept), so that two spellings
// of one file match and two files differing in case do not.
#include <string>

bool SamePath(const std::string& a, const std::string& b);
