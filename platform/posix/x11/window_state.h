// Showing and hiding toolkit windows on X11 while their window id stays the
// same for as long as the window is loaded, and the window manager hints the
// toolkit does not give.
#pragma once

#include <FL/Fl_Window.H>

namespace pelandra::posix::x11 {

// Creates the window on the server without showing it: a window manager
// sees it start iconic and then withdrawn; without one it is unmapped at
// once, before anything is drawn.
void create_window_hidden(Fl_Window* window, bool fixed_frame);
// Maps the window (creating it if needed) and waits, a second at most, until
// the server has shown it, so that what is drawn next is not wiped by its
// first exposure.
void show_window(Fl_Window* window, bool fixed_frame);
// Unmaps the window and withdraws it from the window manager; its id stays.
void hide_window(Fl_Window* window);

// The above state (_NET_WM_STATE_ABOVE) of one of our windows or any other.
bool set_above(unsigned long xid, bool above);
bool is_above(unsigned long xid);

}  // namespace pelandra::posix::x11
