// Sends frames from a screen-sized memory surface to a full-screen window:
// the dirty rectangles of one saver frame (62 rectangles of 80 x 100) and,
// for comparison, the whole 1920 x 1080 frame. Each frame ends when the X
// server has executed it. Reported per frame: wall time, this program's CPU
// time and the X server's CPU time, and the ratio of the whole frame to the
// dirty rectangles, for a surface whose pixels the server reads in place
// (MIT-SHM, the surface in shared memory), for one in ordinary memory sent
// through the shared-memory ring, and with the plain image transfer. Last,
// the CPU time of idle frame waits.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/soft_gdi/surface_access.h"
#include "platform/x11/window_backend_x11.h"
#include "platform/x11/window_manager.h"
#include "platform/win32.h"

namespace {

class FrmStage final : public Form {
public:
    FrmStage() {
        SetBorderStyle(BorderStyle::Borderless);
        SetBackColor(0x000000);
    }
    void Form_Load() override {
        SetWidth(Screen.Width());
        SetHeight(Screen.Height());
        SetWindowState(WindowState::Maximized);
    }
};

// The X server's process: the one whose command line names our display.
pid_t find_server() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr) return -1;
    std::string display = name;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return -1;
    pid_t found = -1;
    while (dirent* entry = readdir(proc)) {
        pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0) continue;
        std::ifstream file("/proc/" + std::string(entry->d_name) + "/cmdline", std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        std::stringstream split(all);
        for (std::string arg; std::getline(split, arg, '\0');) args.push_back(arg);
        if (args.empty()) continue;
        std::string program = args[0].substr(args[0].rfind('/') + 1);
        if (program != "Xvfb" && program != "Xorg" && program != "X") continue;
        for (const std::string& arg : args) {
            if (arg == display) found = pid;
        }
    }
    closedir(proc);
    return found;
}

double process_cpu_seconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::stringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0.0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double own_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Figures {
    double wall_ms = 0, client_ms = 0, server_ms = 0;
};

struct Rect {
    int x, y;
};

template <typename Frame>
Figures measure(int frames, pid_t server, Frame&& frame) {
    for (int i = 0; i < 10; ++i) frame(i);
    pelandra::x11::sync_display();
    double client_start = own_cpu_seconds();
    double server_start = server > 0 ? process_cpu_seconds(server) : 0.0;
    auto wall_start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        frame(i);
        pelandra::x11::sync_display();
    }
    auto wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
    Figures f;
    f.wall_ms = wall / frames;
    f.client_ms = (own_cpu_seconds() - client_start) * 1000.0 / frames;
    f.server_ms = server > 0 ? (process_cpu_seconds(server) - server_start) * 1000.0 / frames : 0.0;
    return f;
}

void print(const char* label, const Figures& f, bool server_known) {
    std::printf("  %-30s wall %7.3f ms   client CPU %7.3f ms   ", label, f.wall_ms, f.client_ms);
    if (server_known) {
        std::printf("server CPU %7.3f ms\n", f.server_ms);
    } else {
        std::printf("server CPU unknown\n");
    }
}

}  // namespace

int main() {
    FrmStage stage;
    stage.Show();
    stage.Refresh();
    HDC window = stage.hDC();
    int width = static_cast<int>(stage.ScaleWidth() / Screen.TwipsPerPixelX());
    int height = static_cast<int>(stage.ScaleHeight() / Screen.TwipsPerPixelY());
    if (window == nullptr || width <= 0 || height <= 0) {
        std::fprintf(stderr, "no window to draw on (is DISPLAY set?)\n");
        return 1;
    }
    // The rectangles of one frame: scattered over the screen like rising
    // hearts, moving a little every frame.
    std::vector<Rect> rects;
    for (int i = 0; i < 62; ++i) rects.push_back({(i * 331) % (width - 80), (i * 197) % (height - 100)});

    pid_t server = find_server();
    const int frames = 200;
    auto& backend = pelandra::x11::x11_window_backend();
    std::printf("x11 transfer: %d x %d window, %d frames each, X server pid %d\n", width, height, frames,
                static_cast<int>(server));
    struct Mode {
        const char* name;
        bool shared_surface;  // the surface made while shared memory is allowed
        bool shared_transfer;
    };
    for (const Mode& mode : {Mode{"MIT-SHM, surface in shared memory", true, true},
                             Mode{"MIT-SHM through the ring", false, true}, Mode{"plain XPutImage", false, false}}) {
        backend.set_shared_memory_allowed(true);
        if (mode.shared_transfer && !backend.shared_memory_active()) {
            std::printf("%s: not offered by this server\n", mode.name);
            continue;
        }
        backend.set_shared_memory_allowed(mode.shared_surface);
        HDC memory = CreateCompatibleDC(window);
        HBITMAP bitmap = CreateCompatibleBitmap(window, width, height);
        HGDIOBJ old = SelectObject(memory, bitmap);
        pelandra::soft_gdi::SurfaceView view;
        if (pelandra::soft_gdi::view_context(memory, view) && view.colour != nullptr) {
            for (int y = 0; y < view.height; ++y) {
                for (int x = 0; x < view.width; ++x) {
                    view.colour[static_cast<std::size_t>(y) * view.stride + x] =
                        static_cast<std::uint32_t>((x * 7) ^ (y * 13)) & 0xFFFFFFu;
                }
            }
        }
        backend.set_shared_memory_allowed(mode.shared_transfer);
        const auto before = backend.counts();
        std::printf("%s:\n", mode.name);
        Figures dirty = measure(frames, server, [&](int frame) {
            for (const Rect& r : rects) {
                int y = (r.y + frame * 3) % (height - 100);
                BitBlt(window, r.x, y, 80, 100, memory, r.x, y, SRCCOPY);
            }
        });
        Figures full =
            measure(frames, server, [&](int) { BitBlt(window, 0, 0, width, height, memory, 0, 0, SRCCOPY); });
        print("dirty frame (62 x 80 x 100)", dirty, server > 0);
        print("whole frame", full, server > 0);
        double dirty_cpu = dirty.client_ms + dirty.server_ms;
        double full_cpu = full.client_ms + full.server_ms;
        std::printf("  whole / dirty: wall %.2f, CPU (client + server) %.2f\n", full.wall_ms / dirty.wall_ms,
                    dirty_cpu > 0 ? full_cpu / dirty_cpu : 0.0);
        const auto& after = backend.counts();
        std::printf("  images: %lu from the surface's shared memory, %lu through the ring, %lu plain\n",
                    after.block_puts - before.block_puts, after.shared_puts - before.shared_puts,
                    after.plain_puts - before.plain_puts);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    backend.set_shared_memory_allowed(true);
    // The frame wait sleeps in the toolkit's event wait: 50 waits of 20 ms
    // with no events should cost next to no CPU time.
    double idle_start = own_cpu_seconds();
    auto idle_wall = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) WaitForEvents(0.02);
    std::printf("frame wait: 50 waits of 20 ms took %.1f ms, client CPU %.3f ms\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - idle_wall).count(),
                (own_cpu_seconds() - idle_start) * 1000.0);
    return 0;
}
