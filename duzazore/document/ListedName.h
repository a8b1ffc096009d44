#pragma once
// A name the user gives to a new or renamed entry (an insurance fund, an
// export model) must not be listed already, in any letter case.
#include <string>
#include <vector>

// Whether name is in listed, ignoring case.
bool IsListedName(const std::vector<std::string>& listed, const std::string& name);
// Shows message (its %1: the name) and returns true when the name is listed.
bool RefuseListedName(const std::vector<std::string>& listed, const std::string& name, int message);
