#pragma once
// Wildcard patterns of the grouping rules and the dialogs' filters.
#include <string>

namespace dalvo {

// Whether the whole text matches the pattern, both cut to 259 characters and
// folded first: flags 0 none, kFoldNone accents removed, kFoldUpper upper
// case, both accents removed and upper case. "*" stands for any run of
// characters, "?" for one, "[...]" for one of a set (ranges "a-z" in either
// order, "!" or "^" first negates, "\" takes the next character literally);
// a set that is not closed, empty, or has a dangling "\" or "-" matches
// nothing. The time taken grows with pattern length times text length.
bool Match(const std::string& pattern, const std::string& text, int flags = 0);

}  // namespace dalvo
