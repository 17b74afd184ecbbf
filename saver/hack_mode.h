// The saver as an XScreenSaver display mode: the command line of that form
// read, and the scene run in the window that it names (the daemon's window,
// the settings tool's preview area, the root window) or in a plain window of
// its own. The host owns that window, the input and the end; the scene runs
// there as it runs full screen, without the session around it: no cursor or
// taskbar switches, no password, no previous-instance test, no tell-a-friend
// step, nothing printed while all is well.
#pragma once

#include <string>
#include <vector>

// Runs the command line's words; the program ends inside.
[[noreturn]] void RunHack(const std::vector<std::string>& words);
