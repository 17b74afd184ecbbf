// Tells the tests where a window of the programs under test stands: given a
// window class (and a title, where several windows share a class), prints the window's handle and its inner area in
// screen pixels and its outer rectangle, frame and title bar included
// ("HANDLE X Y WIDTH HEIGHT VISIBLE LEFT TOP RIGHT BOTTOM"), or ends with
// status 1 when no window of that class exists. With the switch --children
// first, it then prints a line for each visible control of the window, its
// place in the window's inner area and its text
// ("child CLASS LEFT TOP WIDTH HEIGHT TEXT").
#include <cstdio>
#include <cstring>

#include "platform/win32.h"

namespace {

BOOL CALLBACK print_child(HWND child, LPARAM parent) {
    if (!IsWindowVisible(child)) return TRUE;
    char window_class[64] = {};
    GetClassNameA(child, window_class, sizeof window_class);
    char text[1024] = {};
    GetWindowTextA(child, text, sizeof text);
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, reinterpret_cast<HWND>(parent), reinterpret_cast<POINT*>(&place), 2);
    std::printf("child %s %ld %ld %ld %ld %s\n", window_class, place.left, place.top, place.right - place.left,
                place.bottom - place.top, text);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    const bool children = argc > 1 && std::strcmp(argv[1], "--children") == 0;
    if (children) {
        --argc;
        ++argv;
    }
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
    if (children) EnumChildWindows(window, print_child, reinterpret_cast<LPARAM>(window));
    return 0;
}
