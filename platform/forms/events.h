// Letting window events run.
#pragma once

// One round of the window events that are pending; returns at once when
// there are none. Returns the number of loaded windows.
int DoEvents();

// Blocks until a window event arrives or `seconds` have passed, then runs the
// pending events. It sleeps in the toolkit's wait and never spins.
void WaitForEvents(double seconds);

// Runs window events until no window is loaded any more.
void RunMessageLoop();
