/*
 * Cuts the given characters from both ends; a text of nothing else becomes empty.
 */
#include "ilvanter/Trimmed.h"

namespace ilvanter {

std::string Trimmed(const std::string& text, const char* blanks)
{
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace ilvanter
