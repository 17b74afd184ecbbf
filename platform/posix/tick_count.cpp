// GetTickCount: milliseconds of the monotonic clock, kept to 32 bits so that
// it wraps after 49.7 days exactly as the Windows count does.
#include <time.h>

#include <cstdint>

#include "platform/posix/system_answers.h"
#include "platform/win32.h"

DWORD GetTickCount() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::int64_t ms = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return static_cast<DWORD>(static_cast<std::uint64_t>(ms + pelandra::posix::system_answers().tick_offset) &
                              0xFFFFFFFFu);
}
