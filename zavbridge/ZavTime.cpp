#include "zavbridge/ZavTime.h"

#include <cstdio>
#include <ctime>

namespace zav {

LocalTime AddMinute(const LocalTime& time)
{
    std::tm tm{};
    tm.tm_year = time.year - 1900;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute + 1;
    tm.tm_sec = time.second;
    // Normalised as UTC: no summer-time change moves the minutes.
    const std::time_t t = timegm(&tm);
    gmtime_r(&t, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string StampText(const LocalTime& time)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02dh%02d", time.year, time.month, time.day, time.hour,
                  time.minute);
    return text;
}

std::string DateText(const LocalTime& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", time.year, time.month, time.day);
    return text;
}

}  // namespace zav
