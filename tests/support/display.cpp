// The private X server, xdotool, the clipboard and the pixels.
// GoogleTest comes before Xlib, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/display.h"
#include "support/program_files.h"

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void pause_briefly() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// Xvfb picks a free display number itself and writes it to the descriptor.
std::string read_display_number(int fd, double seconds) {
    std::string number;
    auto deadline = after(seconds);
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return number;
        number += c;
    }
    throw std::runtime_error("Xvfb did not report its display");
}

}  // namespace

Display::Display(int width, int height, WindowManager window_manager, const std::filesystem::path& work_dir, int dpi,
                 const std::string& xft_dpi)
    : m_work_dir(work_dir) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> server{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",   "0",
                                    screen, "-dpi",       std::to_string(dpi),    "-nolisten", "tcp"};
    // A server resets when its last client leaves, and forgets what its
    // clients set up (the resources that xrdb set, the monitors that xrandr
    // declared); a desktop's server never sees that moment.
    server.push_back("-noreset");
    m_server = std::make_unique<Process>(server, std::vector<std::string>{"PATH=/usr/local/bin:/usr/bin:/bin"},
                                         work_dir / "xvfb.log");
    close(fds[1]);
    m_name = ":" + read_display_number(fds[0], 20.0);
    close(fds[0]);
    // The server names its display as soon as it listens, but under load a
    // connection made at once has been seen to fail; the programs would then
    // start without a display. So the tests wait until a client gets in.
    auto ready = after(20.0);
    for (;;) {
        if (::Display* probe = XOpenDisplay(m_name.c_str())) {
            XCloseDisplay(probe);
            break;
        }
        if (Clock::now() > ready) throw std::runtime_error("Xvfb does not accept connections");
        pause_briefly();
    }
    if (!xft_dpi.empty()) {
        const std::filesystem::path resources = work_dir / "xresources";
        write_file(resources, "Xft.dpi: " + xft_dpi + "\n");
        if (run({"xrdb", "-merge", resources.string()}, environment()).exit_code != 0)
            throw std::runtime_error("xrdb could not set Xft.dpi");
    }
    if (window_manager != WindowManager::none) {
        // A manager announces itself on the root window once it manages
        // windows. One that has not done so after a while is started afresh:
        // on a loaded machine one openbox start in many has been seen never to
        // get there.
        const bool openbox = window_manager == WindowManager::openbox;
        const std::string program = openbox ? "openbox" : window_manager == WindowManager::icewm ? "icewm" : "fluxbox";
        std::vector<std::string> argv{program};
        if (openbox) argv.push_back("--sm-disable");
        auto announced = [&] {
            return run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, environment()).output.find("window id") !=
                   std::string::npos;
        };
        for (int attempt = 0; attempt < 3 && !announced(); ++attempt) {
            m_window_manager.reset();
            m_window_manager = std::make_unique<Process>(argv, environment(), work_dir / (program + ".log"));
            auto deadline = after(10.0);
            while (!announced() && Clock::now() < deadline) pause_briefly();
        }
        if (!announced()) throw std::runtime_error(program + " did not start");
    }
}

Display::~Display() {
    m_window_manager.reset();
    m_server.reset();
}

std::vector<std::string> Display::environment(const std::vector<std::string>& extra) const {
    std::vector<std::string> env{"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + m_work_dir.string(),
                                 "DISPLAY=" + m_name, "LANG=C.UTF-8"};
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

void Display::set_monitors(const std::vector<Rect>& monitors) const {
    // Each as large in millimetres as it would be at 96 dots per inch.
    auto millimetres = [](int pixels) { return std::to_string(pixels * 254 / 960); };
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Rect& m = monitors[i];
        const std::string geometry = std::to_string(m.width) + "/" + millimetres(m.width) + "x" +
                                     std::to_string(m.height) + "/" + millimetres(m.height) + "+" +
                                     std::to_string(m.x) + "+" + std::to_string(m.y);
        CommandResult made =
            run({"xrandr", "--setmonitor", "monitor-" + std::to_string(i + 1), geometry, i == 0 ? "screen" : "none"},
                environment());
        if (made.exit_code != 0) throw std::runtime_error("xrandr --setmonitor failed: " + made.output);
    }
}

CommandResult Display::xdotool(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv, environment());
}

std::vector<std::string> Display::find_windows(const std::string& name, double seconds) const {
    // One client that waits inside the server's events, rather than a new
    // connection every few milliseconds: a program starting up under load
    // has been seen to fail its own connection while the test polled.
    std::istringstream ids(run({"timeout", std::to_string(seconds), "xdotool", "search", "--sync", "--onlyvisible",
                                "--name", "^" + name + "$"},
                               environment())
                               .output);
    std::vector<std::string> found;
    for (std::string id; ids >> id;) found.push_back(id);
    return found;
}

std::string Display::find_window(const std::string& name, double seconds) const {
    // A window of that name that is on its way out (another program's, just
    // ended) may still be listed beside the one asked for: the search goes on
    // until exactly one is there.
    auto deadline = after(seconds);
    for (;;) {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        std::vector<std::string> found = find_windows(name, std::max(left, 0.1));
        if (found.size() == 1) return found.front();
        if (Clock::now() >= deadline) return {};
        pause_briefly();
    }
}

bool Display::window_gone(const std::string& window, double seconds) const {
    auto deadline = after(seconds);
    while (xdotool({"getwindowname", window}).exit_code == 0) {
        if (Clock::now() > deadline) return false;
        pause_briefly();
    }
    return true;
}

bool Display::wait_until_drawn(const std::string& window, double seconds) const {
    auto deadline = after(seconds);
    const Rect inner = geometry(window);
    const Rect area{0, 0, inner.width, inner.height};
    std::vector<std::uint32_t> previous = pixels(window, area);
    for (;;) {
        // Long enough that a drawing pass is not likely to rest that long
        // halfway, even on a busy machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<std::uint32_t> now = pixels(window, area);
        if (!now.empty() && now == previous) return true;
        if (Clock::now() > deadline) return false;
        previous = std::move(now);
    }
}

Rect Display::geometry(const std::string& window) const {
    std::istringstream lines(xdotool({"getwindowgeometry", "--shell", window}).output);
    Rect rect;
    for (std::string line; std::getline(lines, line);) {
        auto value = [&](const char* key) { return std::stoi(line.substr(std::string(key).size())); };
        if (line.rfind("X=", 0) == 0) rect.x = value("X=");
        if (line.rfind("Y=", 0) == 0) rect.y = value("Y=");
        if (line.rfind("WIDTH=", 0) == 0) rect.width = value("WIDTH=");
        if (line.rfind("HEIGHT=", 0) == 0) rect.height = value("HEIGHT=");
    }
    return rect;
}

void Display::click(const std::string& window, int x, int y) const {
    xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
}

void Display::click_title_bar_close(const std::string& window) const {
    // The inner area's place on the screen, and the frame around it.
    std::string info = run({"xwininfo", "-id", window}, environment()).output;
    auto field = [&](const std::string& key) {
        std::size_t at = info.find(key);
        return at == std::string::npos ? 0 : std::stoi(info.substr(at + key.size()));
    };
    int x = field("Absolute upper-left X:");
    int y = field("Absolute upper-left Y:");
    int width = field("Width:");
    std::string extents = run({"xprop", "-id", window, "_NET_FRAME_EXTENTS"}, environment()).output;
    int left = 0, right = 0, top = 0, bottom = 0;
    std::size_t equals = extents.find('=');
    if (equals != std::string::npos)
        std::sscanf(extents.c_str() + equals + 1, "%d, %d, %d, %d", &left, &right, &top, &bottom);
    // The close button is the last one, about ten pixels in from the right.
    xdotool({"mousemove", std::to_string(x + width - 9), std::to_string(y - top / 2), "click", "1"});
}

void Display::type(const std::string& text) const { xdotool({"type", "--delay", "1", "--", text}); }

void Display::key(const std::string& keys) const {
    std::vector<std::string> args{"key", "--delay", "1"};
    std::istringstream words(keys);
    for (std::string word; words >> word;) args.push_back(word);
    xdotool(args);
}

std::string Display::copy_focused_text() const {
    // A marker on the clipboard first, so the read waits for the box's copy
    // instead of taking whatever the clipboard held before.
    const std::string marker = "<clipboard marker>";
    run({"sh", "-c", "printf '%s' \"$0\" | xclip -i -selection clipboard >/dev/null 2>&1", marker}, environment());
    key("ctrl+a ctrl+c");
    auto deadline = after(10.0);
    for (;;) {
        CommandResult read = run({"timeout", "5", "xclip", "-o", "-selection", "clipboard"}, environment());
        if (read.exit_code == 127) {
            ADD_FAILURE() << "xclip is not installed; the tests read text boxes through the clipboard";
            return read.output;
        }
        if (read.output != marker || Clock::now() > deadline) return read.output;
        pause_briefly();
    }
}

std::string Display::text_at(const std::string& window, int x, int y) const {
    click(window, x, y);
    return copy_focused_text();
}

std::vector<std::uint32_t> Display::pixels(const std::string& window, const Rect& area) const {
    ::Display* connection = XOpenDisplay(m_name.c_str());
    if (connection == nullptr) return {};
    std::vector<std::uint32_t> pixels;
    XImage* image =
        XGetImage(connection, static_cast<Window>(std::stoul(window)), area.x, area.y,
                  static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (image != nullptr) {
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        XDestroyImage(image);
    }
    XCloseDisplay(connection);
    return pixels;
}

}  // namespace desktop
