#pragma once
// The local time of the shared services' clock, moved on by minutes, for the
// names of payment and received files.
#include <string>

#include "kestrom/KestromClock.h"

namespace zav {

LocalTime AddMinute(const LocalTime& time);
// "%04d-%02d-%02d %02dh%02d"
std::string StampText(const LocalTime& time);
// "%04d/%02d/%02d"
std::string DateText(const LocalTime& time);

// How many names a search for a free one tries before it gives up.
constexpr int kMaxNameTries = 10000;

}  // namespace zav
