// Timer: seconds since local midnight, with a fraction.
//
// localtime_r reads the time zone once; the plain localtime re-reads it and
// allocates on every call, and the saver asks for the time several times per
// frame when hearts restart.
#include <time.h>

#include <chrono>

#include "platform/posix/system_answers.h"
#include "platform/runtime.h"

namespace rt {

std::uint32_t ClockSeed() {
    std::optional<std::uint32_t>& fixed = pelandra::posix::system_answers().random_seed;
    if (fixed) return (*fixed)++;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ static_cast<long long>(Timer() * 1000.0));
}

double Timer() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local {};
    time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

}  // namespace rt
