#include "platform/win32/fine_timer_period.h"

#include "platform/win32.h"

#include <mmsystem.h>

namespace pelandra::win32 {

namespace {

// The system counts the requests of each process; one held here at most, so
// that every begin is matched by exactly one end.
bool g_held = false;

}  // namespace

void begin_fine_timer_period() {
    if (g_held) return;
    g_held = timeBeginPeriod(1) == TIMERR_NOERROR;
}

void end_fine_timer_period() {
    if (!g_held) return;
    timeEndPeriod(1);
    g_held = false;
}

}  // namespace pelandra::win32
