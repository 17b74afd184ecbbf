// Tells the tests where a window of the programs under test stands: given a
// window class (and a title, where several windows share a class), prints the window's handle and its inner area in
// screen pixels and its outer rectangle, frame and title bar included
// ("HANDLE X Y WIDTH HEIGHT VISIBLE LEFT TOP RIGHT BOTTOM"), or ends with
// status 1 when no window of that class exists.
#include <cstdio>

#include "platform/win32.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    HWND window = FindWindowA(argv[1], argc > 2 ? argv[2] : nullptr);
    if (window == nullptr) return 1;
    RECT inner{};
    GetClientRect(window, &inner);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT outer{};
    GetWindowRect(window, &outer);
    std::printf("%lld %ld %ld %ld %ld %d %ld %ld %ld %ld\n", static_cast<long long>(reinterpret_cast<INT_PTR>(window)),
                origin.x, origin.y, inner.right - inner.left, inner.bottom - inner.top, IsWindowVisible(window) ? 1 : 0,
                outer.left, outer.top, outer.right, outer.bottom);
    return 0;
}
