#include "platform/win32/fine_timer_period.h"

#include "platform/win32.h"

#include <mmsystem.h>

namespace pelandra::win32 {

namespace {

// The system counts each process's requests: this one makes one at most,
// however many waits need it, so that one end always matches it.
int g_users = 0;
bool g_held = false;

}  // namespace

void begin_fine_timer_period() {
    ++g_users;
    if (!g_held) g_held = timeBeginPeriod(1) == TIMERR_NOERROR;
}

void end_fine_timer_period() {
    if (g_users > 0) --g_users;
    if (g_users == 0) give_back_fine_timer_period();
}

void give_back_fine_timer_period() {
    g_users = 0;
    if (!g_held) return;
    timeEndPeriod(1);
    g_held = false;
}

}  // namespace pelandra::win32
