// A connection of the tests' own to the X server: reading pixels back,
// windows of another process than the one under test, close requests, the
// pointer's current image. No Xlib types appear here, so tests that include
// the forms runtime can use it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;  // x, y relative to the root window
    bool mapped = false;
};

class XClient {
public:
    // A connection to the named display, or to $DISPLAY when the name is empty.
    explicit XClient(const std::string& display_name = {});
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    ~XClient();

    bool connected() const { return m_display != nullptr; }
    // 0x00RRGGBB pixels of a window's rectangle; empty on failure.
    std::vector<std::uint32_t> read_pixels(unsigned long window, int x, int y, int width, int height);
    Geometry geometry(unsigned long window);
    // A plain mapped window of this process, filled with one colour.
    unsigned long create_window(int x, int y, int width, int height, std::uint32_t rgb);
    void destroy_window(unsigned long window);
    // The window manager's close request (WM_DELETE_WINDOW).
    void request_close(unsigned long window);
    // True when the pointer's current image has no visible pixel.
    bool pointer_invisible();
    std::vector<std::string> net_wm_state(unsigned long window);
    unsigned long root();
    // True when a window manager has announced itself (EWMH).
    bool window_manager_running();
    // Maps a small window of its own and waits, `seconds` at most, until the
    // window manager has framed it: then the manager handles new windows.
    bool window_manager_frames_windows(double seconds);
    // A 32-bit number property of the root window (such as the window
    // manager's process id); -1 when it is not there.
    long root_cardinal(const std::string& property);
    // True when the window's parent is a frame rather than the root window.
    bool has_frame(unsigned long window);
    // The children of the root window, bottom to top of the stack.
    std::vector<unsigned long> top_level_windows();
    // The window's children, bottom to top of the stack.
    std::vector<unsigned long> children(unsigned long window);
    // A window whose name (WM_NAME) is exactly `name`, searched from the root.
    unsigned long find_by_name(const std::string& name);
    void sync();

    // Positive signs that another program still serves its window, for tests
    // that must show that something did not end it. Both return false when
    // the window goes away or `seconds` pass first.
    //
    // Marks the pixel (x, y) of the window in a colour it does not hold and
    // waits until the program has drawn over the mark: for a window that is
    // drawn afresh all the time, as the saver's frames are.
    bool wait_until_drawn_over(unsigned long window, int x, int y, double seconds = 10.0);
    // Covers an area of the window with a window of this connection and takes
    // it away again, so that the server asks the program to paint the area
    // anew, and waits until the area shows what it showed before. The area
    // must hold something the program drew, not only its background.
    bool wait_until_repainted(unsigned long window, int x, int y, int width, int height, double seconds = 10.0);

protected:
    // The connection, for tests that ask the server more than this class does.
    void* connection() const { return m_display; }

private:
    void* m_display = nullptr;
};

}  // namespace desktop
