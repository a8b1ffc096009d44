#include "kestrom/KestromClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace {

std::mutex clockMutex;
std::function<LocalTime()>& Injected()
{
    static std::function<LocalTime()> clock;
    return clock;
}

std::function<int64_t()>& InjectedMilliseconds()
{
    static std::function<int64_t()> clock;
    return clock;
}

}  // namespace

LocalTime KestromClock::Now()
{
    {
        std::lock_guard<std::mutex> lock(clockMutex);
        if (Injected())
            return Injected()();
    }
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void KestromClock::Set(std::function<LocalTime()> clock)
{
    std::lock_guard<std::mutex> lock(clockMutex);
    Injected() = std::move(clock);
}

int64_t KestromClock::Milliseconds()
{
    {
        std::lock_guard<std::mutex> lock(clockMutex);
        if (InjectedMilliseconds())
            return InjectedMilliseconds()();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void KestromClock::SetMilliseconds(std::function<int64_t()> clock)
{
    std::lock_guard<std::mutex> lock(clockMutex);
    InjectedMilliseconds() = std::move(clock);
}
