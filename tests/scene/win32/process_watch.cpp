// The frame wait tests' processor time and watchdog on Windows: the process's
// times, and a one-shot timer of the system's timer queue that ends the
// process from the queue's own thread.
#include "tests/scene/process_watch.h"

#include <cstdint>
#include <cstdio>

#include "platform/win32.h"

namespace scene_test {

namespace {

HANDLE g_watchdog = nullptr;

VOID CALLBACK end_process(PVOID, BOOLEAN) {
    std::fputs("the watchdog ends the test program: a wait did not return\n", stderr);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
}

}  // namespace

double cpu_seconds() {
    FILETIME created{}, ended{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto seconds = [](const FILETIME& time) {
        return static_cast<double>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

bool start_watchdog(unsigned seconds) {
    return CreateTimerQueueTimer(&g_watchdog, nullptr, end_process, nullptr, seconds * 1000, 0, WT_EXECUTEONLYONCE) !=
           FALSE;
}

void stop_watchdog() {
    if (g_watchdog == nullptr) return;
    // INVALID_HANDLE_VALUE: returns once the timer can no longer fire.
    DeleteTimerQueueTimer(nullptr, g_watchdog, INVALID_HANDLE_VALUE);
    g_watchdog = nullptr;
}

}  // namespace scene_test
