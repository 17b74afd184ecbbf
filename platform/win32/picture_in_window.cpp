// The preview's child window. Its procedure paints the picture fitted to the
// window's inner area, black around it, on every WM_PAINT; a timer looks
// every quarter of a second whether the window it was given is still there,
// for the system destroys that window (and with it this child) from another
// program, and a child of another program's window may be destroyed without
// its own program hearing of it in time.
#include "platform/forms/picture_in_window.h"

#include "platform/win32/message_pump.h"
#include "platform/win32/window_classes.h"

namespace {

constexpr UINT_PTR kParentWatch = 1;
constexpr UINT kParentWatchMilliseconds = 250;

struct ShownPicture {
    HWND parent = nullptr;
    HDC picture = nullptr;
    int width = 0;
    int height = 0;
};

void paint(HWND window, HDC target, const ShownPicture& shown) {
    RECT area{};
    GetClientRect(window, &area);
    const PictureFit fit = FitPictureInWindow(shown.width, shown.height, area.right, area.bottom);
    // The bands beside the picture, then the picture: nothing is painted twice,
    // so a repaint never flickers.
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT bands[] = {{0, 0, area.right, fit.y},
                          {0, fit.y + fit.height, area.right, area.bottom},
                          {0, fit.y, fit.x, fit.y + fit.height},
                          {fit.x + fit.width, fit.y, area.right, fit.y + fit.height}};
    for (const RECT& band : bands) {
        if (band.right > band.left && band.bottom > band.top) FillRect(target, &band, black);
    }
    if (fit.width == shown.width && fit.height == shown.height) {
        BitBlt(target, fit.x, fit.y, fit.width, fit.height, shown.picture, 0, 0, SRCCOPY);
    } else {
        // The picture's few colours stay as they are: each pixel of the
        // preview is one of the picture's.
        SetStretchBltMode(target, COLORONCOLOR);
        StretchBlt(target, fit.x, fit.y, fit.width, fit.height, shown.picture, 0, 0, shown.width, shown.height,
                   SRCCOPY);
    }
}

LRESULT CALLBACK preview_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* shown = reinterpret_cast<ShownPicture*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_NCCREATE: {
            auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
            break;
        }
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            HDC target = BeginPaint(window, &ps);
            if (shown != nullptr) paint(window, target, *shown);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_TIMER:
            if (wparam == kParentWatch && shown != nullptr && !IsWindow(shown->parent)) DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            KillTimer(window, kParentWatch);
            PostQuitMessage(0);
            return 0;
        default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

bool ShowPictureInWindow(HWND hParent, HDC hPicture, int iWidth, int iHeight) {
    if (!IsWindow(hParent)) return false;
    RECT area{};
    GetClientRect(hParent, &area);
    ShownPicture shown{hParent, hPicture, iWidth, iHeight};
    const char* name = pelandra::win32::register_child_class("PelandraPreview", preview_procedure);
    HWND window = CreateWindowExA(0, name, "", WS_CHILD | WS_VISIBLE, 0, 0, area.right, area.bottom, hParent, nullptr,
                                  GetModuleHandleA(nullptr), &shown);
    if (window == nullptr) return false;
    SetTimer(window, kParentWatch, kParentWatchMilliseconds, nullptr);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) pelandra::win32::dispatch(message);
    return true;
}
