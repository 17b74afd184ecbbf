// A private X server for one test (with a window manager where the test needs
// a title bar), and what a person does on it: xdotool for the pointer and the
// keyboard, the clipboard for reading a text box, and pixels read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/process.h"

namespace desktop {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window manager on a display. openbox is the one the tests use for a
// title bar; fluxbox is one that takes a window's Motif hints at their word,
// buttons included, where openbox keeps its own set of buttons; icewm is one
// that stretches a full-screen window over several monitors when asked.
enum class WindowManager { none, openbox, fluxbox, icewm };

// A private Xvfb with its own display number, so tests running side by side
// never see each other's windows; optionally with a window manager on it.
class Display {
public:
    // The server reports `dpi` dots per inch as its physical resolution. A
    // desktop scaled by its user sets `xft_dpi` (empty: not set) as the
    // Xft.dpi resource in the server's resource database, as desktops do.
    Display(int width, int height, WindowManager window_manager, const std::filesystem::path& work_dir, int dpi = 96,
            const std::string& xft_dpi = {});
    ~Display();

    const std::string& name() const { return m_name; }
    // The environment for programs on this display.
    std::vector<std::string> environment(const std::vector<std::string>& extra = {}) const;

    // Splits the screen into these monitors, as `xrandr --setmonitor` does:
    // the first one takes the server's output, the others none.
    void set_monitors(const std::vector<Rect>& monitors) const;

    CommandResult xdotool(const std::vector<std::string>& args) const;
    // The windows whose name is exactly `name`, waited for up to `seconds`.
    std::vector<std::string> find_windows(const std::string& name, double seconds = 10.0) const;
    std::string find_window(const std::string& name, double seconds = 10.0) const;
    bool window_gone(const std::string& window, double seconds = 10.0) const;
    // Waits up to `seconds` until the window's picture holds still: a window
    // is found as soon as it is mapped, while it may still be drawing itself.
    bool wait_until_drawn(const std::string& window, double seconds = 10.0) const;
    // The window's inner area in root coordinates.
    Rect geometry(const std::string& window) const;

    void click(const std::string& window, int x, int y) const;
    // Clicks the close button at the right end of the window manager's title
    // bar (openbox's default theme).
    void click_title_bar_close(const std::string& window) const;
    void type(const std::string& text) const;
    void key(const std::string& keys) const;
    // Selects all of the focused text box and copies it, then reads the
    // clipboard: the text as the box holds it.
    std::string copy_focused_text() const;
    std::string text_at(const std::string& window, int x, int y) const;

    // The window's pixels as 0x00RRGGBB, row by row.
    std::vector<std::uint32_t> pixels(const std::string& window, const Rect& area) const;

private:
    std::string m_name;
    std::filesystem::path m_work_dir;
    std::unique_ptr<Process> m_server;
    std::unique_ptr<Process> m_window_manager;
};

}  // namespace desktop
