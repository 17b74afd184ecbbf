// The resolution windows are laid out at. The designs give their pixels at
// 96 dots per inch; a window with a border is laid out at its monitor's
// resolution, so that it has the same size in inches on every display.
#pragma once

#include "platform/win32.h"

namespace pelandra::win32 {

// The screen's logical resolution in dots per inch (96 when unknown).
int system_dpi();
// The resolution of the monitor the window stands on where the system tells
// it (Windows 10 1607 on), else the screen's.
int window_dpi(HWND window);
// The effective resolution of a monitor (what the desktop's scale makes of
// it) where the system tells it for each monitor (Windows 8.1 on), else the
// screen's.
int monitor_dpi(HMONITOR monitor);
// A length of the design, in pixels at 96 dots per inch, at `dpi`.
int at_dpi(int design_pixels, int dpi);
// The outer rectangle of a window whose inner area is `rect`, with the
// border and title bar the system draws at `dpi`.
void adjust_window_rect(RECT& rect, DWORD style, DWORD ex_style, int dpi);

}  // namespace pelandra::win32
