// What the X11 windowing offers the forms runtime: the shared display, the
// showing and hiding of toolkit windows, their ids, and the screen's
// resolution. The forms runtime includes this header and no X11 header.
#pragma once

#include <FL/Fl_Window.H>

#include <vector>

#include "platform/stand_in/win32_types.h"

namespace pelandra::x11 {

// Opens the display on first use (the toolkit adopts the same connection);
// false when there is none.
bool open_display();
// The same, for a window that cannot do without the display: without one
// the toolkit reports that there is none and ends the program.
void open_display_or_end();

// Waits until the server has executed every request sent so far.
void sync_display();

// The id of a window that has been created on the server, as a handle,
// without creating it.
HWND window_handle(Fl_Window* window);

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

// The keyboard and the pointer of a full-screen session: the window takes
// the focus and grabs both once it is shown, and lets them go when it is
// hidden or unloaded.
void take_input(Fl_Window* window);
void release_input(Fl_Window* window);
// Lends the session's input to a modal box of the program while it lives:
// the grabs are let go, and taken back when the box is gone if the session's
// window is still shown.
class InputLoan {
public:
    InputLoan();
    InputLoan(const InputLoan&) = delete;
    InputLoan& operator=(const InputLoan&) = delete;
    ~InputLoan();
};

// Window units (1/1440 inch) per pixel, horizontally and vertically, from
// the desktop's logical resolution: the Xft.dpi resource when it is set,
// else 96 dots per inch (15 units): 1440 divided by the dots per inch, a
// fraction where that does not come out whole (7.5 at 192).
float twips_per_pixel_x();
float twips_per_pixel_y();
// The desktop's logical resolution in dots per inch: Xft.dpi when it is set,
// else 96.
int logical_dots_per_inch();

// One monitor, in the pixels of the X screen.
struct MonitorRect {
    int x = 0, y = 0, width = 0, height = 0;
};
// The X screen's monitors, the primary one first: the server's RandR
// monitors (among them those that `xrandr --setmonitor` declares), else its
// Xinerama heads, else one monitor as large as the screen. Empty when there
// is no display.
std::vector<MonitorRect> monitors();
// The whole X screen in pixels; 0 x 0 when there is no display.
void screen_size(int& width, int& height);

// Makes a borderless window that is not shown yet cover every monitor: the
// whole X screen, above the panels. A window manager that can stretch a
// full-screen window over several monitors is asked to; where it cannot (or
// none runs) and the screen has more than one monitor, the window goes past
// the manager (override-redirect) and covers the screen by itself, and the
// windows the program shows while it is up (a message box) are stacked
// above it.
void cover_every_monitor(Fl_Window* window);
// Forgets what the windowing noted of a window that is being deleted.
void forget_window(Fl_Window* window);

}  // namespace pelandra::x11
