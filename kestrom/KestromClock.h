#pragma once
// The station's local date and time as the library reads it. Tests replace
// the clock so that dates in texts and identifiers are known.
#include <cstdint>
#include <functional>

struct LocalTime {
    int year = 1990;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class KestromClock {
public:
    static LocalTime Now();
    // Replaces the clock; an empty function restores the station's clock.
    static void Set(std::function<LocalTime()> clock);

    // Milliseconds of a steady clock, for waits and time limits.
    static int64_t Milliseconds();
    // Replaces the steady clock; an empty function restores the real one.
    static void SetMilliseconds(std::function<int64_t()> clock);
};
