// What the frame wait tests need of the system, which each system's part
// provides (posix/, win32/): the processor time this process has used, and a
// watchdog that ends the process when a wait never returns.
#pragma once

namespace scene_test {

// The processor time this process has used so far, user and system time
// together, in seconds.
double cpu_seconds();

// Ends the process `seconds` from now unless stopped first: a wait that never
// ended would otherwise hang the test program. One at a time; false when it
// could not be started.
bool start_watchdog(unsigned seconds);
void stop_watchdog();

}  // namespace scene_test
