// The desktop window and the device contexts of windows.
#include <cstring>

#include "platform/soft_gdi/window_surface.h"
#include "platform/soft_gdi/window_backend.h"
#include "platform/stand_in/win32_gdi.h"

namespace pelandra::soft_gdi {

// Asks the backend on every call rather than keeping a size in the context, so a resized window
// gives its current bounds. The outputs may already be written when this returns false for a
// negative size.
bool window_bounds(const DeviceContext& dc, int& width, int& height) {
    if (dc.headless) {
        width = kHeadlessWidth;
        height = kHeadlessHeight;
        return true;
    }
    WindowBackend* backend = window_backend();
    return backend != nullptr && backend->client_size(dc.window, width, height) && width >= 0 && height >= 0;
}

bool read_window_rows(const DeviceContext& dc, int x, int y, int width, int height, std::uint32_t* pixels, int stride) {
    if (dc.headless) {
        // Clears only `width` pixels of each row and leaves the gap up to the stride alone: with
        // width 3 and stride 5, pixels 0 to 2 and 5 to 7 become 0 while 3 and 4 keep their values.
        for (int row = 0; row < height; ++row) {
            std::memset(pixels + static_cast<std::ptrdiff_t>(row) * stride, 0,
                        static_cast<std::size_t>(width) * sizeof(std::uint32_t));
        }
        return true;
    }
    WindowBackend* backend = window_backend();
    return backend != nullptr && backend->get_image(dc.window, x, y, width, height, pixels, stride);
}

bool write_window_rows(const DeviceContext& dc, int x, int y, int width, int height, const std::uint32_t* pixels,
                       int stride, WindowBackend::SharedBlock* block) {
    if (dc.headless) {
        return true;
    }
    WindowBackend* backend = window_backend();
    // The headless mark is set once, in GetDC, so a context made with a backend ends up here and
    // fails if that backend has been removed since.
    if (backend == nullptr) {
        return false;
    }
    if (block != nullptr) {
        return backend->put_image_from(dc.window, x, y, width, height, pixels, stride, block);
    }
    return backend->put_image(dc.window, x, y, width, height, pixels, stride);
}

}  // namespace pelandra::soft_gdi

using namespace pelandra::soft_gdi;
using namespace pelandra::soft_gdi;

HWND GetDesktopWindow() {
    if (WindowBackend* backend = window_backend()) {
        return backend->desktop_window();
    }
    return headless_desktop();
}

HDC GetDC(HWND hWnd) {
    DeviceContext dc;
    dc.kind = DcKind::Window;
    WindowBackend* backend = window_backend();
    if (backend == nullptr) {
        // Only the desktop exists while no window system is attached.
        if (hWnd != nullptr && hWnd != headless_desktop()) {
            return nullptr;
        }
        dc.window = headless_desktop();
        dc.headless = true;
    } else {
        // A null handle is resolved to the desktop window now, so the row functions above pass the
        // backend a concrete window.
        dc.window = hWnd != nullptr ? hWnd : backend->desktop_window();
        int width = 0;
        int height = 0;
        // Serves as the existence test; the size itself is dropped, as window_bounds asks again.
        if (!backend->client_size(dc.window, width, height)) {
            return nullptr;
        }
    }
    return reinterpret_cast<HDC>(gdi_state().contexts.insert(std::move(dc)));
}

BOOL IsWindow(HWND hWnd) {
    if (hWnd == nullptr) {
        return FALSE;
    }
    WindowBackend* backend = window_backend();
    if (backend == nullptr) {
        return hWnd == headless_desktop() ? TRUE : FALSE;
    }
    int width = 0;
    int height = 0;
    return backend->client_size(hWnd, width, height) ? TRUE : FALSE;
}

int ReleaseDC(HWND /*hWnd*/, HDC hDC) {
    const DeviceContext* dc = find_context(hDC);
    // The window argument is ignored, as the context handle alone finds the entry. The kind check
    // keeps memory contexts out of this path; releasing one gives 0 and leaves it alive.
    if (dc == nullptr || dc->kind != DcKind::Window) {
        return 0;
    }
    return gdi_state().contexts.erase(handle_value(hDC)) ? 1 : 0;
}
