// What the desktop tests need to use the real programs as a person does: a
// private X server (and, where a test needs a title bar, a window manager),
// programs started with a chosen environment, xdotool for the pointer and
// the keyboard, the clipboard for reading a text box, and pixels read back
// from the server.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace desktop {

// Runs a command to its end and returns its exit code and standard output.
struct CommandResult {
    int exit_code = -1;
    std::string output;
};
CommandResult Run(const std::vector<std::string>& argv, const std::vector<std::string>& env);

// A started program; it is killed on destruction when still running.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::filesystem::path& log_file);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t pid() const { return m_pid; }
    bool Running();
    // Waits up to `seconds` for the end; the exit code, or nullopt when it is
    // still running (or ended by a signal: -signal).
    std::optional<int> WaitForExit(double seconds);

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// A private Xvfb with its own display number, so tests running side by side
// never see each other's windows; optionally with openbox on it. The server
// reports `dpi` dots per inch as its physical resolution.
class Display {
public:
    Display(int width, int height, bool window_manager, const std::filesystem::path& work_dir, int dpi = 96);
    ~Display();

    const std::string& name() const { return m_name; }
    // The environment for programs on this display.
    std::vector<std::string> Environment(const std::vector<std::string>& extra = {}) const;

    CommandResult Xdotool(const std::vector<std::string>& args) const;
    // The windows whose name is exactly `name`, waited for up to `seconds`.
    std::vector<std::string> FindWindows(const std::string& name, double seconds = 10.0) const;
    std::string FindWindow(const std::string& name, double seconds = 10.0) const;
    bool WindowGone(const std::string& window, double seconds = 10.0) const;
    // Waits up to `seconds` until the window's picture holds still: a window
    // is found as soon as it is mapped, while it may still be drawing itself.
    bool WaitUntilDrawn(const std::string& window, double seconds = 10.0) const;
    // The window's inner area in root coordinates.
    Rect Geometry(const std::string& window) const;

    void Click(const std::string& window, int x, int y) const;
    // Clicks the close button at the right end of the window manager's title
    // bar (openbox's default theme).
    void ClickTitleBarClose(const std::string& window) const;
    void Type(const std::string& text) const;
    void Key(const std::string& keys) const;
    // Selects all of the focused text box and copies it, then reads the
    // clipboard: the text as the box holds it.
    std::string CopyFocusedText() const;
    std::string TextAt(const std::string& window, int x, int y) const;

    // The window's pixels as 0x00RRGGBB, row by row.
    std::vector<std::uint32_t> Pixels(const std::string& window, const Rect& area) const;

private:
    std::string m_name;
    std::filesystem::path m_work_dir;
    std::unique_ptr<Process> m_server;
    std::unique_ptr<Process> m_window_manager;
};

// A fresh folder for one test, removed afterwards.
using ::TempFolder;

// The build's program folder, where the real programs are.
std::filesystem::path BuildProgramFolder();
// The program folder of the shipped programs, which carry no test seam.
std::filesystem::path ReleaseProgramFolder();
std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& content);

// A stand-in for the browser: a script that appends each address it is given
// to a file, one line each. xdg-open hands web addresses to $BROWSER when no
// desktop is running, as in these tests.
class RecordingBrowser {
public:
    explicit RecordingBrowser(const std::filesystem::path& folder);
    std::string EnvironmentEntry() const { return "BROWSER=" + m_script.string(); }
    // The addresses received so far, after waiting up to `seconds` for at
    // least `count` of them.
    std::vector<std::string> Addresses(std::size_t count = 1, double seconds = 10.0) const;

private:
    std::filesystem::path m_script;
    std::filesystem::path m_record;
};

// Reads a 24-bit bottom-up bitmap file into 0x00RRGGBB pixels, top row first.
std::vector<std::uint32_t> ReadBitmap24(const std::filesystem::path& file, int& width, int& height);

}  // namespace desktop
