// Timer: seconds since local midnight, with the fraction the system clock
// gives (milliseconds).
#include <chrono>

#include "platform/runtime.h"
#include "platform/win32.h"
#include "platform/win32/system_answers.h"

namespace rt {

std::uint32_t ClockSeed() {
    std::optional<std::uint32_t>& fixed = pelandra::win32::system_answers().random_seed;
    if (fixed) return (*fixed)++;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ static_cast<long long>(Timer() * 1000.0));
}

double Timer() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return local.wHour * 3600.0 + local.wMinute * 60.0 + local.wSecond + local.wMilliseconds / 1000.0;
}

}  // namespace rt
