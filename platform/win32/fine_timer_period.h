// The system timer's 1-millisecond period (timeBeginPeriod), asked for while
// a frame wait that needs it lives and given back when the last such wait
// goes, or when the program ends, whichever comes first.
#pragma once

namespace pelandra::win32 {

void begin_fine_timer_period();
void end_fine_timer_period();
// At the program's end: gives the period back whoever still holds it.
void give_back_fine_timer_period();

}  // namespace pelandra::win32
