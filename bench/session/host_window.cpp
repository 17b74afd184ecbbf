// pelandra-bench-window: a window of another program for the saver to draw
// in, as the XScreenSaver settings tool's preview area is one.
//
//   pelandra-bench-window WIDTH HEIGHT
//
// It maps a plain top-level window of that size, prints its id in
// hexadecimal on a line of its own, and keeps the window until it is ended.
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelandra-bench-window WIDTH HEIGHT\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || width <= 0 || height <= 0) {
        std::fprintf(stderr, "pelandra-bench-window: no display, or no size\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, BlackPixel(display, screen), BlackPixel(display, screen));
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);
    // The window lasts as long as the connection: until a signal ends the program.
    for (;;) pause();
}
