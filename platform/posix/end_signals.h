// The signals by which a host ends the program: SIGTERM (the XScreenSaver
// daemon's), SIGINT and SIGHUP. They are turned into a descriptor that
// becomes readable, so the program ends from its event loop, at a point of
// its own choosing, rather than wherever the signal finds it (between making
// a shared-memory segment and marking it for removal, say); it then ends by
// that very signal.
#pragma once

namespace pelandra::posix {

// Catches the three signals from now on, whatever the parent left them at
// (ignored or blocked), and returns the descriptor that becomes readable
// once one has arrived; -1 when no descriptor can be made. Should the program
// not have ended 400 milliseconds after the first signal, the next one it
// gets, an alarm, ends it at once.
int watch_end_signals();

// The signal that made the descriptor readable, taken from it; 0 when none
// has come.
int end_signal_received();

// Ends the program by the signal itself, as a program without a handler for
// it ends, so that whoever sent it (a daemon that logs how its display modes
// ended, a shell) sees it killed by that signal rather than exiting with a
// status. Whatever the program holds must have been let go before.
[[noreturn]] void end_by_signal(int signal_number);

}  // namespace pelandra::posix
