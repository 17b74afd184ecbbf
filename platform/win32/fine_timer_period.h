// The system timer's 1-millisecond period, asked for while a frame wait needs
// it (timeBeginPeriod) and given back when the wait goes or the program ends.
#pragma once

namespace pelandra::win32 {

void begin_fine_timer_period();
void end_fine_timer_period();

}  // namespace pelandra::win32
