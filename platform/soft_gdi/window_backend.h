// The seam between the software drawing services and the window system.
//
// Memory surfaces need no window system at all. Window device contexts do: the
// windowing layer installs a backend when it opens the display, and from then
// on GetDC of a window id, or of 0 for the whole screen, reaches real windows.
// Without a backend the desktop is a headless screen of the default format,
// onto which copies go nowhere.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/stand_in/win32_types.h"

namespace pelandra::soft_gdi {

class WindowBackend {
public:
    // Pixel storage that the window system reads in place when its pixels
    // are copied to a window, so that a copy costs no copy on this side.
    // Each backend defines what it holds.
    struct SharedBlock;

    virtual ~WindowBackend() = default;

    // The window that stands for the whole screen (the X11 root window).
    virtual HWND desktop_window() = 0;

    // The size of the window's drawable area; false when no such window exists.
    virtual bool client_size(HWND window, int& width, int& height) = 0;

    // Sends a rectangle of pixels (0x00RRGGBB, rows `stride` pixels apart) to the
    // window, its top-left corner at (x, y). The rectangle is already clipped to
    // the window. False when the window is gone.
    virtual bool put_image(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels,
                           int stride) = 0;

    // The same, for rows that lie in a block from allocate_shared: the window
    // system may read them in place, after this returns. A backend without
    // such blocks sends them as any other rows.
    virtual bool put_image_from(HWND window, int x, int y, int width, int height, const std::uint32_t* pixels,
                                int stride, SharedBlock* /*block*/) {
        return put_image(window, x, y, width, height, pixels, stride);
    }

    // Storage of `bytes` bytes, all 0, for a surface that is copied to
    // windows often; nullptr when the backend offers none (the caller then
    // allocates ordinary memory). `block` names it in the calls below.
    virtual std::uint32_t* allocate_shared(std::size_t /*bytes*/, SharedBlock*& block) {
        block = nullptr;
        return nullptr;
    }
    virtual void release_shared(SharedBlock* /*block*/) {}

    // Returns once the window system has read every rectangle that it was
    // given from the block: only then may the block's pixels change.
    virtual void before_writing(SharedBlock* /*block*/) {}

    // Reads a clipped rectangle of the window back into `pixels`.
    virtual bool get_image(HWND window, int x, int y, int width, int height, std::uint32_t* pixels, int stride) = 0;
};

// Installs the backend (nullptr removes it). Owned by the caller.
void set_window_backend(WindowBackend* backend);
WindowBackend* window_backend();

}  // namespace pelandra::soft_gdi
