// A form that runs in a window that another program lends this one: the
// screen-saver daemon's window, the preview area of its settings tool, the
// root window, or, for trying the program on a desktop, a plain window that
// the runtime opens for it.
//
// Once a form is hosted, its next Load makes the lent window the form's
// window: hWnd() is that window and hDC() draws into it; the form's inner
// size, and the Screen object's size, are the window's. Nothing of the form
// ever reaches the screen as a window of its own: showing it, hiding it,
// sizing it and its window state change nothing there, and no input reaches
// its handlers, for the host keeps the input. When the lent window changes
// its size, the form's inner size follows. A window of any size, a settings
// tool's small preview area among them, is drawn at its own size.
//
// The program ends, with status 0, when the window is destroyed (or closed,
// for the window of its own) and when it receives SIGTERM, SIGINT or SIGHUP;
// the developer trace stays quiet, since what a hosted program writes to its
// standard error stream lands in its host's log.
#pragma once

#include <string>

#include "platform/forms/form.h"

enum class HostWindowResult {
    Hosted,
    NoDisplay,     // there is no X display to draw on
    NoSuchWindow,  // the window does not exist
};

// True where a host may lend the program a window (the X11 desktops, whose
// screen-saver daemon does so); false where the system has no such host.
bool HostWindowsExist();

// Hosts the form in the window; nullptr stands for the whole screen (the
// root window).
HostWindowResult HostFormInWindow(Form& form, HWND window);
// Hosts the form in a plain window of the program's own with this title.
HostWindowResult HostFormInOwnWindow(Form& form, const std::string& title);

// True while a form is hosted.
bool InHostWindow();

// How many times the lent window has changed its size so far. A form that
// draws for its size draws afresh when this count moves: its inner size
// alone may not tell, for a window resized and back between two looks gives
// the old one.
unsigned long HostWindowSizeChanges();

// Ends a hosted program after a failure: the message goes to the standard
// error stream, after the program's name, and the program ends with
// status 1.
[[noreturn]] void EndInHostWindow(const std::string& message);
