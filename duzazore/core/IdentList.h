#pragma once
// Lists of 8-character identifiers, each enclosed by '|' ("|A|B|"), as the
// items keep their tabs and "Déterminant pour" lists.
#include <string>
#include <vector>

// The identifiers of the list, in order (empty pieces skipped).
std::vector<std::string> SplitIdents(const std::string& text);
bool ListHas(const std::string& list, const std::string& ident);
// Adds the identifier at the end unless the list has it.
void ListAdd(std::string& list, const std::string& ident);
void ListRemove(std::string& list, const std::string& ident);
