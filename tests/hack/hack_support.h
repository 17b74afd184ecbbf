// What the tests of the saver as an XScreenSaver display mode need beside the
// shared desktop harness: a connection of the test's own that owns the host
// windows (so the saver draws into windows of another program) and reads
// their pixels back, the saver's windows and shared memory as the X server
// and the kernel count them, and the scene's background to recognise the
// scene by.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/desktop.h"
#include "support/x_client.h"

namespace hack_test {

// The tests' own X connection.
class XSide : public desktop::XClient {
public:
    explicit XSide(const std::string& display_name) : XClient(display_name) {}

    // A mapped top-level window of this process, filled with one colour.
    unsigned long create_window(int width, int height, std::uint32_t rgb);
    // The same with a visual of 32 bits (a colour map of its own with it);
    // 0 when the server has no such visual.
    unsigned long create_deep_window(int width, int height, std::uint32_t rgb);
    void resize(unsigned long window, int width, int height);
    // Fills the window with its background colour.
    void clear(unsigned long window);
    // The window's drawable size; false when there is no such window.
    bool size(unsigned long window, int& width, int& height);
    // The windows that the client of this process id has created, as the
    // server counts them; nullopt when no client of that process is
    // connected.
    std::optional<int> windows_created_by(pid_t pid);
    // The top-level window whose name is exactly `name`; 0 when none.
    unsigned long top_level_named(const std::string& name);
    // The window whose name is exactly `name`, searched through the whole
    // tree (a window manager's frames included); 0 when none.
    unsigned long window_named(const std::string& name);
    // A mapped top-level window of at least this size; 0 when none.
    unsigned long top_level_covering(int width, int height);
};

// The System V shared-memory segments that the process made and that still
// exist, from /proc/sysvipc/shm.
int shared_memory_segments_of(pid_t pid);

// True while the process exists and has not ended (a zombie has ended).
bool process_alive(pid_t pid);
// The process's parent; 0 when the process is gone.
pid_t parent_of(pid_t pid);

// The scale a window of this size shows the scene at on a desktop of 96
// dots per inch, as written in the pictures' names: "1" from 640 x 480 up to
// full HD, "0.5" for a preview area that is at least half of that, "0.25"
// for a smaller one.
std::string scale_for(int width, int height);

// A picture of the asset folder as drawn for the scale: "logo.bmp" at "0.5"
// is "logo@0.5x.bmp".
std::string drawn_for(const std::string& name, const std::string& scale);

// The scene's background, tiled from the window's top-left corner, at a
// scale: the background drawn for it.
class Background {
public:
    Background();
    bool loaded() const { return !m_scaled.front().second.pixels.empty(); }
    std::uint32_t at(int x, int y, const std::string& scale) const;
    // The share of the rectangle's pixels (`pixels` as read from its top-left
    // corner at x, y of the window) that are the background's.
    double share_matching(const std::vector<std::uint32_t>& pixels, int x, int y, int width, int height,
                          const std::string& scale) const;

private:
    struct Tile {
        std::vector<std::uint32_t> pixels;
        int width = 0;
        int height = 0;
    };
    const Tile& tile(const std::string& scale) const;

    // The tiles read so far, the one at 1 first.
    mutable std::vector<std::pair<std::string, Tile>> m_scaled;
};

// One of the scene's fixed pictures (the logo, the title) as it appears on
// the window at a scale: every pixel that is not its transparent green.
class FixedPicture {
public:
    explicit FixedPicture(const std::string& name, const std::string& scale = "1");
    int width() const { return m_width; }
    int height() const { return m_height; }
    // True when the window shows the picture with its top-left corner at x, y.
    bool shown_at(XSide& x_side, unsigned long window, int x, int y) const;

private:
    std::vector<std::uint32_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

using desktop::Outcome;
using desktop::run_to_end;

// A folder with the saver, its pictures and a settings file, which any user
// may read and run from (the daemon refuses to start display modes as the
// administrator, so the tests run it as another user).
class SaverFolder {
public:
    explicit SaverFolder(const std::string& settings);
    std::string path() const { return m_folder.path().string(); }
    std::string program() const { return (m_folder.path() / "pelandra").string(); }
    std::string file(const std::string& name) const { return (m_folder.path() / name).string(); }

private:
    desktop::TempFolder m_folder;
};

inline const char* kHackSettings = "[settings]\nscHeartAmt=6\n\n[applic]\nappdisplay=1\nappcurrent=0\nappalert=5\n";

void sleep_ms(int milliseconds);

// Waits up to `seconds` for the condition, looking every 50 milliseconds.
template <typename Condition>
bool eventually(Condition condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        sleep_ms(50);
    }
}

std::string hex(unsigned long id);

}  // namespace hack_test
