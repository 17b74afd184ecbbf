// GetTickCount: milliseconds of the monotonic clock, kept to 32 bits so that
// it wraps after 49.7 days exactly as the Windows count does.
#include <time.h>

#include <cstdlib>

#include "platform/posix/env_seam.h"
#include "platform/posix/test_seam.h"
#include "platform/win32.h"

namespace pelandra::posix {
namespace {

std::int64_t& tick_offset()
{
    static std::int64_t offset = [] {
        auto text = seam_variable("PELANDRA_TEST_TICK_OFFSET");
        return text ? std::strtoll(text->c_str(), nullptr, 10) : 0LL;
    }();
    return offset;
}

}  // namespace
}  // namespace pelandra::posix

namespace pelandra::test_seam {
void set_tick_offset(std::int64_t milliseconds) { posix::tick_offset() = milliseconds; }
}  // namespace pelandra::test_seam

DWORD GetTickCount()
{
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::int64_t ms = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return static_cast<DWORD>(static_cast<std::uint64_t>(ms + pelandra::posix::tick_offset()) & 0xFFFFFFFFu);
}
