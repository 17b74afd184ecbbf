// The saver's command line in the form that the XScreenSaver daemon, its
// settings tool and a person trying the saver on a desktop give it: words
// that begin with one or two dashes (-root, --window-id 0x2a00007, ...).
// Reading it is kept apart from acting on it, so that every command line can
// be checked without a display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HackOptions {
    // What the command line asks for.
    enum class Action {
        Run,      // draw the scene
        Help,     // print the usage and end
        Version,  // print the version and end
        Fail,     // print `error` and the usage to the error stream, end with a failure
    };

    Action action = Action::Run;
    // -window-id: the window to draw in.
    std::optional<std::uint32_t> window_id;
    // -window: a window of the program's own.
    bool own_window = false;
    // -root was given. Without -window-id and -window the scene goes where
    // -root sends it in any case: $XSCREENSAVER_WINDOW, else the root window.
    bool root = false;
    // -fps: the frame rate is shown over the scene.
    bool show_fps = false;
    // -hearts: the number of hearts for this run, already brought into 1..20.
    std::optional<std::int32_t> hearts;
    // Lines for the error stream that do not stop the run.
    std::vector<std::string> warnings;
    // For Action::Fail: what was wrong, one line.
    std::string error;
};

// The fewest and most hearts the scene is run with.
inline constexpr std::int32_t kFewestHearts = 1;
inline constexpr std::int32_t kMostHearts = 20;

// True when the command line is of this form: its first word begins with a
// dash. Windows-style switches (/s, /c, /p HWND, ...) begin otherwise.
bool IsHackCommandLine(const std::vector<std::string>& words);

// Reads the words of such a command line.
HackOptions ParseHackOptions(const std::vector<std::string>& words);

// Reads a window id as the daemon writes it: hexadecimal after "0x" or
// "0X", or decimal. Nothing else is allowed, and 0 names no window.
std::optional<std::uint32_t> ParseWindowId(const std::string& text);

// What $XSCREENSAVER_WINDOW names, read as the daemon's own display modes
// read it: blanks around the value do not count; a value written as a window
// id (0x... or decimal digits) names that window, even one that cannot exist
// (0, or beyond 32 bits); any other text names none, and the scene goes to
// the root window as with no value at all.
struct EnvironmentWindow {
    enum class Kind {
        Absent,    // no value, or only blanks
        Window,    // `id` names the window
        NotAnId,   // text that is no window id
        NoWindow,  // written as a window id that no window can have
    };
    Kind kind = Kind::Absent;
    std::uint32_t id = 0;
    std::string text;  // the value without the blanks around it
};

EnvironmentWindow ReadEnvironmentWindow(const char* value);

// The usage text, the one line of the version, both ending with a new line.
std::string HackUsage();
std::string HackVersion();
