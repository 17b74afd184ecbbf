// A window that another program owns and lends this one to draw in: the
// XScreenSaver daemon's window for one monitor, the preview area of its
// settings tool, or the root window. The program uses the window as it is,
// with its size, visual, depth and colour map; it creates, maps, raises and
// resizes nothing, grabs nothing and selects none of the window's input, which
// its owner keeps. It only follows what becomes of the window: its size
// changes, and its end.
//
// For trying the saver on a desktop the program can also open a plain window
// of its own and use it in the same way; that window ends when the window
// manager closes it or when q or Escape is pressed in it.
//
// The forms runtime includes this header and no X11 header.
#pragma once

#include "platform/stand_in/win32_types.h"

namespace pelandra::x11 {

// What the program hears of the window.
struct HostWindowWatch {
    // Its drawable size is now width x height pixels.
    void (*resized)(int width, int height) = nullptr;
    // It is gone: destroyed, or named by a failed request as a window or
    // drawable that does not exist (or, for a window of the program's own,
    // closed).
    void (*gone)() = nullptr;
};

enum class HostWindowTaken { Yes, NoDisplay, NoSuchWindow };

// Takes the window; nullptr stands for the root window of the default screen.
HostWindowTaken take_host_window(HWND window, HostWindowWatch watch);
// Opens a plain top-level window of the program's own, titled and sized as
// given (at most the screen's size), and takes it.
HostWindowTaken open_own_host_window(const char* title, int width, int height, HostWindowWatch watch);

// The window taken, and its drawable size when it was last heard of.
HWND host_window();
int host_window_width();
int host_window_height();

}  // namespace pelandra::x11
